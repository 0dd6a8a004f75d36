// tst_flatbutton.cpp: the flat button's faces, caption, focus rectangle, keys, clicks and focus.
#include "FlatButton.h"
#include "ControlTesting.h"
#include "TextInk.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace {

// Drives TFlatButton through its setters, handlers and simulated input, and checks what a user
// would notice: pixels, handler calls and where the focus goes. A slot ending in _data fills a
// table, and Qt Test runs the slot of the same name once per row. Each test builds its own button,
// so none relies on what another left behind. Where focus or keys matter, the window is first
// shown and awaited as active, and the focus is put on a known widget before anything is measured.
// The helpers supply a black window, a window that records keys, and the inverse colour of the
// dotted focus rectangle.
QRgb inverted(QRgb c)
{
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

// Gives the window a black palette background, which a child button takes over as its face colour
// while ParentColor is on.
void paintBlack(QWidget& window)
{
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
}

// A window that records the keys its children leave to it.
class KeyWindow : public QWidget {
public:
    QList<int> keysReachingWindow;

protected:
    // Qt passes a key event that a child ignores on to its parent, so a key listed here is one the
    // button left alone. The base class is not called, and the event ends here.
    void keyPressEvent(QKeyEvent* event) override { keysReachingWindow << event->key(); }
};

// What the test's OnKeyDown does with the key it is handed. The table carries these as int, so the
// enum needs no metatype registration.
enum KeyDownAction { LeaveKey, ZeroKey, TurnIntoSpace };

} // namespace

// Qt Test finds its tests through the meta-object, as private slots, so a test declared as an
// ordinary method would be skipped without a word.
class TestFlatButton : public QObject {
    Q_OBJECT
private slots:
    void startsEmptyUpAndWithoutClickFocus();
    void faceOutlineAndFocusRectangle_data();
    void faceOutlineAndFocusRectangle();
    void faceFollowsTheParentWhileParentColor();
    void captionIsCentredWithTruncatingHalves_data();
    void captionIsCentredWithTruncatingHalves();
    void repaintsAtOnceOnlyOnChange();
    void keys_data();
    void keys();
    void autoRepeatClicksAgain();
    void clickFocus_data();
    void clickFocus();
    void tabStopDecidesTheTabChain();
    void clickNeverChangesDown_data();
    void clickNeverChangesDown();
    void hiddenButtonTakesNoKeys_data();
    void hiddenButtonTakesNoKeys();
};

void TestFlatButton::startsEmptyUpAndWithoutClickFocus()
{
    TFlatButton button;
    QVERIFY(button.Caption().isEmpty());
    QVERIFY(!button.Down());
    QVERIFY(!button.ClickFocus);
    QVERIFY(!button.TabStop());
    QVERIFY(button.ParentColor());
    QVERIFY(!button.OnClick);
}

void TestFlatButton::faceOutlineAndFocusRectangle_data()
{
    QTest::addColumn<bool>("parentColor");
    // Used only in rows where parentColor is false; the clBlack in the other rows is a filler.
    QTest::addColumn<TColor>("color");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QRgb>("face");
    QTest::addColumn<QRgb>("outline");

    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(102, 102, 102), orange = qRgb(255, 211, 137);
    QTest::newRow("normal on a black window") << true << clBlack << false << false << black << white;
    QTest::newRow("focused") << true << clBlack << false << true << grey << white;
    QTest::newRow("down") << true << clBlack << true << false << orange << black;
    // Down wins over focus for the face: it stays orange instead of turning grey, and the focus
    // shows in the dotted rectangle alone.
    QTest::newRow("down and focused") << true << clBlack << true << true << orange << black;
    // This row and the next pin the point where the outline flips. (128 + 128 + 127) / 3 is
    // 127.67, which counts as 127 and keeps the white outline; one step more of blue gives 128 and
    // a black one. Rounding the average to nearest would fail here.
    QTest::newRow("own colour averaging 127") << false << RGB(128, 128, 127) << false << false
                                              << qRgb(128, 128, 127) << white;
    QTest::newRow("own colour averaging 128") << false << RGB(128, 128, 128) << false << false
                                              << qRgb(128, 128, 128) << black;
}

void TestFlatButton::faceOutlineAndFocusRectangle()
{
    QFETCH(bool, parentColor);
    QFETCH(TColor, color);
    QFETCH(bool, down);
    QFETCH(bool, focused);
    QFETCH(QRgb, face);
    QFETCH(QRgb, outline);

    QWidget window;
    paintBlack(window);
    window.resize(300, 200);
    // A second widget to hold the focus, so that the unfocused rows are tested in an active window
    // too.
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 150, 100, 20);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    if (!parentColor)
        button->SetColor(color);
    button->SetDown(down);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    (focused ? static_cast<QWidget*>(button) : other)->setFocus();
    QTRY_COMPARE(button->hasFocus(), focused);

    const QImage image = picture(*button);
    QCOMPARE(image.size(), QSize(100, 41));
    // A QRect made from two points includes both, so right() is 94 and bottom() is 35. In the 100
    // x 41 button that leaves 4 pixels outside the rectangle at the left and top, and 5 at the
    // right and bottom.
    const QRect focusRect(QPoint(4, 4), QPoint(94, 35)); // (4, 4) to (95, 36), exclusive
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 100; ++x) {
            QRgb expected = face;
            if (x == 0 || y == 0 || x == 99 || y == 40)
                expected = outline;
            const bool onFocusOutline = focusRect.contains(x, y)
                && (x == focusRect.left() || x == focusRect.right() || y == focusRect.top()
                    || y == focusRect.bottom());
            // The rectangle is dotted: a pixel on it is inverted where x + y is even. At (4, 4)
            // the sum is 8, so a grey 102 face shows 153; at (5, 4) the sum is 9 and the face
            // stays.
            if (focused && onFocusOutline && (x + y) % 2 == 0)
                expected = inverted(face);
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(describe(image.pixel(x, y)), describe(expected))));
        }
    }
    if (focused) {
        // The look follows the focus away again.
        other->setFocus();
        QTRY_VERIFY(!button->hasFocus());
        // The corner (4, 4) is one of the inverted dots while focused, so it tells whether the
        // rectangle is gone. A button that is up goes back from grey to the window's black, hence
        // not `face`; one that is down stays orange.
        QCOMPARE(picture(*button).pixel(4, 4), down ? face : qRgb(0, 0, 0));
    }
}

void TestFlatButton::faceFollowsTheParentWhileParentColor()
{
    QWidget window;
    paintBlack(window);
    window.resize(200, 100);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    QCOMPARE(button->Color(), clBlack);
    QCOMPARE(picture(*button).pixel(50, 20), qRgb(0, 0, 0));

    QPalette light = window.palette();
    light.setColor(QPalette::Window, QColor(200, 200, 200));
    window.setPalette(light);
    // Nothing was called on the button since the palette changed: the colour must be looked up or
    // passed on by itself.
    QCOMPARE(button->Color(), RGB(200, 200, 200));
    QImage image = picture(*button);
    QCOMPARE(image.pixel(50, 20), qRgb(200, 200, 200));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0)); // a light face gets a black outline

    // Giving the button a colour of its own ends following the parent.
    button->SetColor(RGB(10, 20, 30));
    QVERIFY(!button->ParentColor());
    window.setPalette(QPalette(Qt::black));
    QCOMPARE(picture(*button).pixel(50, 20), qRgb(10, 20, 30));

    button->SetParentColor(true);
    // The expected colour is read back from the window, as QPalette(Qt::black) derives its whole
    // set of colours from one button colour.
    QCOMPARE(picture(*button).pixel(50, 20), window.palette().color(QPalette::Window).rgb());
}

void TestFlatButton::captionIsCentredWithTruncatingHalves_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("halvesMatter"); // W / 2 - tw / 2 differs from (W - tw) / 2 here

    // DejaVu Sans at 16 pixels: "OK" is 23 x 19, odd both ways, so an even button shows
    // where each half is truncated on its own.
    QTest::newRow("even 100 x 40, odd text") << QSize(100, 40) << 16 << "OK" << true;
    // Across, 92 / 2 - 23 / 2 is 46 - 11 = 35, while (92 - 23) / 2 is 34. Down, 34 / 2 - 19 / 2 is
    // 17 - 9 = 8, while (34 - 19) / 2 is 7.
    QTest::newRow("even 92 x 34, odd text") << QSize(92, 34) << 16 << "OK" << true;
    // With both sizes odd the two formulas agree: 50 - 11 and 78 / 2 are both 39, 20 - 9 and 22 /
    // 2 are both 11.
    QTest::newRow("odd 101 x 41") << QSize(101, 41) << 16 << "OK" << false;
    QTest::newRow("the options dialog's 113 x 41") << QSize(113, 41) << 16 << "Fyll nedåt" << false;
    // The origin turns negative here, where C++ division rounds toward zero and not down. False in
    // the last column means just that the row need not tell the two formulas apart.
    QTest::newRow("wider than the button truncates toward zero") << QSize(100, 40) << 20 << "Horisontellt" << false;
}

// Written from the layout rule: every half truncated on its own, toward zero.
void TestFlatButton::captionIsCentredWithTruncatingHalves()
{
    QFETCH(QSize, size);
    QFETCH(int, pixelSize);
    QFETCH(QString, caption);
    QFETCH(bool, halvesMatter);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    // Without antialiasing a text pixel is either fully the text colour or not drawn at all, which
    // the black-or-white check below depends on.
    font.setStyleStrategy(QFont::NoAntialias);
    // Qt quietly substitutes another font for a missing one, and the text sizes the rows count on
    // would then be different.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans")); // installed by scripts/setup.sh
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(caption);
    const int th = metrics.height();
    const QPoint origin(size.width() / 2 - tw / 2, size.height() / 2 - th / 2);
    // A check on the row, not on the button: if the font's metrics changed so that both formulas
    // gave the same origin, the test would pass whichever one the button used.
    if (halvesMatter)
        QVERIFY2(origin != QPoint((size.width() - tw) / 2, (size.height() - th) / 2),
                 "this row no longer tells the two roundings apart");

    TFlatButton button;
    button.resize(size);
    button.setFont(font);
    button.SetColor(clBlack);
    button.SetCaption(caption);
    const QImage image = picture(button);

    const QColor black(0, 0, 0), white(255, 255, 255);
    // Leaves out the one-pixel outline, which is white like the text and would otherwise be
    // measured as ink.
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    // Cut to the inside as well, so that a caption wider than the button is compared by its
    // visible part.
    const QRect expected = TextInk(font, caption, origin, white, black) & inside;
    // Without this, a button that drew no text could match an empty expectation.
    QVERIFY(!expected.isEmpty());
    const QRect ink = InkBounds(image, inside, black);
    QCOMPARE(ink, expected);
    // The text is white on the black face.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            QVERIFY(image.pixel(x, y) == black.rgb() || image.pixel(x, y) == white.rgb());
    // A wider caption may run across the outline at the sides, so the outline is checked only for
    // captions that fit.
    if (tw < inside.width()) {
        // A caption that fits leaves the outline whole.
        const QRgb outline = white.rgb();
        for (int x = 0; x < size.width(); ++x)
            QVERIFY(image.pixel(x, 0) == outline && image.pixel(x, size.height() - 1) == outline);
        for (int y = 0; y < size.height(); ++y)
            QVERIFY(image.pixel(0, y) == outline && image.pixel(size.width() - 1, y) == outline);
    }
}

void TestFlatButton::repaintsAtOnceOnlyOnChange()
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    button->SetCaption(QStringLiteral("OK"));
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 60, 100, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // Lets the paints still pending from the showing and the focus change happen before counting
    // starts.
    QCoreApplication::processEvents();
    PaintCounter counter;
    counter.watch(button);

    // Both setters are given the value the button already has, and ClickFocus does not affect the
    // look, so none of the three may cause a paint.
    button->SetDown(false);
    button->SetCaption(QStringLiteral("OK"));
    button->ClickFocus = true;
    QCOMPARE(counter.paints(), 0);
    button->SetDown(true); // painted before the setter returns
    // No event loop runs between the setter and this count, so a paint merely scheduled would not
    // be counted yet. The counts add up from here to the end.
    QCOMPARE(counter.paints(), 1);
    button->SetCaption(QStringLiteral("Ja"));
    QCOMPARE(counter.paints(), 2);
    QCOMPARE(button->Caption(), QStringLiteral("Ja"));

    // The focus look follows the focus at once, both ways.
    button->setFocus();
    QVERIFY(button->hasFocus());
    QCOMPARE(counter.paints(), 3);
    other->setFocus();
    QCOMPARE(counter.paints(), 4);
}

void TestFlatButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("withOnClick");
    QTest::addColumn<int>("keyDown");
    // The handlers expected to run, in order: OnKeyDown sees a key before any click comes of it.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("reachesWindow");

    const QStringList downThenClick = {"down", "click"};
    const QStringList downOnly = {"down"};
    QTest::newRow("Space clicks") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true
                                  << int(LeaveKey) << downThenClick << false;
    QTest::newRow("Enter clicks") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true
                                  << int(LeaveKey) << downThenClick << false;
    QTest::newRow("keypad Enter clicks") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << true << int(LeaveKey) << downThenClick << false;
    QTest::newRow("another key is the window's") << int(Qt::Key_A) << Qt::KeyboardModifiers() << true
                                                 << int(LeaveKey) << downOnly << true;
    QTest::newRow("Escape is the window's") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true
                                            << int(LeaveKey) << downOnly << true;
    // With nothing to click, Space is not swallowed: it goes on to the window like a key the
    // button has no use for.
    QTest::newRow("Space without a handler does nothing") << int(Qt::Key_Space) << Qt::KeyboardModifiers()
                                                          << false << int(LeaveKey) << downOnly << true;
    // A zeroed key is used up: it neither clicks nor reaches the window.
    QTest::newRow("OnKeyDown zeroing the key stops the click")
        << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << int(ZeroKey) << downOnly << false;
    // The button acts on the key as the handler left it, so B clicks as Space would, and the
    // window never sees B.
    QTest::newRow("OnKeyDown turning a key into Space clicks")
        << int(Qt::Key_B) << Qt::KeyboardModifiers() << true << int(TurnIntoSpace) << downThenClick << false;
}

void TestFlatButton::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, withOnClick);
    QFETCH(int, keyDown);
    QFETCH(QStringList, log);
    QFETCH(bool, reachesWindow);

    KeyWindow window;
    window.resize(200, 100);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    button->SetTabStop(true);
    QStringList seen;
    // The key comes by reference, and what the handler writes into it decides what the button does
    // next. The sender is compared too, so a call made on behalf of another object shows up in the
    // log.
    button->OnKeyDown = [&](QObject* sender, int& k, Qt::KeyboardModifiers) {
        seen << (sender == button ? "down" : "down from elsewhere");
        if (keyDown == ZeroKey)
            k = 0;
        else if (keyDown == TurnIntoSpace)
            k = Qt::Key_Space;
    };
    if (withOnClick)
        button->OnClick = [&](QObject* sender) { seen << (sender == button ? "click" : "click from elsewhere"); };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());

    UserInput::windowKey(&window, Qt::Key(key), modifiers);
    QCOMPARE(seen, log);
    // Looks for the key as it was pressed, not for what OnKeyDown turned it into.
    QCOMPARE(window.keysReachingWindow.contains(key), reachesWindow);
    QVERIFY(!button->Down());
}

void TestFlatButton::autoRepeatClicksAgain()
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    button->SetTabStop(true);
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());

    // A held key: one press, then repeated presses marked as auto-repeat, then one release.
    QTest::simulateEvent(button, true, Qt::Key_Space, {}, QStringLiteral(" "), false);
    for (int i = 0; i < 3; ++i)
        QTest::simulateEvent(button, true, Qt::Key_Space, {}, QStringLiteral(" "), true);
    QTest::simulateEvent(button, false, Qt::Key_Space, {}, QStringLiteral(" "), false);
    // One click for the first press and one for each of the three repeats. The release adds none,
    // so keys click on the press.
    QCOMPARE(clicks, 4);
}

void TestFlatButton::clickFocus_data()
{
    QTest::addColumn<bool>("clickFocus");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("takesFocus");

    QTest::newRow("neither") << false << false << Qt::LeftButton << false;
    // Being a stop for Tab does not make a button take the focus from the mouse; ClickFocus alone
    // decides that.
    QTest::newRow("tab stop alone") << false << true << Qt::LeftButton << false;
    QTest::newRow("click focus, no tab stop") << true << false << Qt::LeftButton << true;
    QTest::newRow("click focus and tab stop") << true << true << Qt::LeftButton << true;
    // The right button moves the focus as well, although it never clicks.
    QTest::newRow("click focus, right button") << true << false << Qt::RightButton << true;
}

void TestFlatButton::clickFocus()
{
    QFETCH(bool, clickFocus);
    QFETCH(bool, tabStop);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, takesFocus);

    QWidget window;
    window.resize(300, 200);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 150, 100, 20);
    auto* flat = new TFlatButton(&window);
    flat->setGeometry(10, 10, 100, 41);
    flat->ClickFocus = clickFocus;
    flat->SetTabStop(tabStop);
    QList<Qt::MouseButton> downs;
    flat->OnMouseDown = [&](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { downs << b; };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    UserInput::press(flat, {50, 20}, button);
    // Checked between press and release: the focus moves as the mouse button goes down.
    QCOMPARE(flat->hasFocus(), takesFocus);
    QCOMPARE(edit->hasFocus(), !takesFocus);
    // OnMouseDown runs once for the press, with the button that was pressed, whether or not the
    // focus moved.
    QCOMPARE(downs, QList<Qt::MouseButton>{button});
    UserInput::release(flat, {50, 20}, button);

    if (takesFocus) {
        // Tab moves on from a button that the mouse focused.
        UserInput::windowKey(&window, Qt::Key_Tab);
        // The line edit is the other widget in the window, so Tab comes round to it. This holds
        // for the row without a tab stop too.
        QVERIFY(edit->hasFocus());
    }
}

void TestFlatButton::tabStopDecidesTheTabChain()
{
    QWidget window;
    window.resize(300, 200);
    // Creation order is the tab order in Qt unless it is changed, so the chain runs first, stop,
    // skipped, last.
    auto* first = new QLineEdit(&window);
    auto* stop = new TFlatButton(&window);
    auto* skipped = new TFlatButton(&window);
    auto* last = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 20);
    stop->setGeometry(10, 40, 100, 41);
    skipped->setGeometry(10, 90, 100, 41);
    last->setGeometry(10, 140, 100, 20);
    stop->SetTabStop(true);
    QVERIFY(stop->TabStop() && !skipped->TabStop());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    UserInput::windowKey(&window, Qt::Key_Tab);
    QVERIFY(stop->hasFocus());
    UserInput::windowKey(&window, Qt::Key_Tab);
    QVERIFY(last->hasFocus());
    // Going backwards passes over the skipped button as well.
    UserInput::windowKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(stop->hasFocus());

    // Switched off while the window is showing, so the chain must follow at once: Tab now goes
    // from the first edit past both buttons to the last.
    stop->SetTabStop(false);
    first->setFocus();
    UserInput::windowKey(&window, Qt::Key_Tab);
    QVERIFY(last->hasFocus());
}

void TestFlatButton::clickNeverChangesDown_data()
{
    QTest::addColumn<bool>("down");
    QTest::newRow("up") << false;
    QTest::newRow("down") << true;
}

// Down is a state the owner sets, not a sign of being pressed, so a click must run OnClick and
// leave it as it was.
void TestFlatButton::clickNeverChangesDown()
{
    QFETCH(bool, down);

    QWidget window;
    window.resize(300, 200);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    button->SetDown(down);
    QList<QObject*> clicks;
    button->OnClick = [&](QObject* sender) { clicks << sender; };
    window.show();
    // Being on screen is enough here, as mouse events sent to a widget do not depend on the active
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserInput::click(button, {50, 20});
    QCOMPARE(clicks, QList<QObject*>{button});
    QCOMPARE(button->Down(), down);

    UserInput::doubleClick(button, {50, 20}); // the second press is no second click
    QCOMPARE(clicks.size(), 2);

    // Neither of these is a click: x = 150 lies outside the 100 pixel wide button, and the right
    // button does not count. The total therefore stays at 2, one from the click and one from the
    // double click.
    UserInput::press(button, {50, 20});
    UserInput::release(button, {150, 20}); // let go outside
    UserInput::click(button, {50, 20}, Qt::RightButton);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(button->Down(), down);
}

void TestFlatButton::hiddenButtonTakesNoKeys_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::newRow("window active") << true;
    // Qt moves the focus off a hidden widget only in the active window.
    QTest::newRow("window inactive") << false;
}

// A button hidden while it holds its window's focus keeps neither the focus nor its keys:
// Space or Enter sent to the window afterwards click nothing.
void TestFlatButton::hiddenButtonTakesNoKeys()
{
    QFETCH(bool, windowActive);

    QWidget window;
    window.resize(300, 200);
    auto* button = new TFlatButton(&window);
    button->setGeometry(10, 10, 100, 41);
    button->ClickFocus = true;
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    UserInput::click(button, {50, 20});
    QCOMPARE(clicks, 1);
    // focusWidget() is the focus the window remembers, which it keeps while inactive. hasFocus()
    // would be false then and could not serve both rows.
    QCOMPARE(window.focusWidget(), button);

    // Declared outside the block so that it stays open to the end of the test; destroyed earlier,
    // it could hand the activation back to the window.
    QWidget elsewhere;
    if (!windowActive) {
        elsewhere.resize(100, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!window.isActiveWindow());
    }
    button->hide();
    // Both keys would click a button that still held the focus, so the count staying at 1 shows
    // that neither got through.
    UserInput::windowKey(&window, Qt::Key_Space);
    UserInput::windowKey(&window, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    // Where the focus went is left open, null included; it just may not be the hidden button.
    QVERIFY(window.focusWidget() != button);
}

// Supplies main() with a QApplication, which widgets need. The .moc include follows because the
// Q_OBJECT class is defined in this source file, and the generated code has to come after that
// definition.
QTEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
