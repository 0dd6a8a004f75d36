// tst_mainwindow.cpp: the main window on a 1920 x 1080 screen: layout, pointers, background, clock, closing.
#include "AppResources.h"
#include "MainWindowTesting.h"
#include "PelvarDialog.h"
#include "PointerTable.h"
#include "StretchedImage.h"

#include <QFontInfo>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

using namespace MainWindowTesting;

namespace {

// Checks the main window by building it, driving it through the UserInput helpers and comparing
// its geometry, pixels, cursors, texts and timers with literal expected values. Most cases fill
// m_window through startShown and stop if that helper has recorded a failure; a few build a window
// of their own. After each case cleanup destroys the shared window and puts back the default
// locale, so a case may change both. GameActive and Board are reached without going through the
// window, so some cases set or read them directly. A case with a _data twin runs once for each row
// that the twin adds.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);

// Builds the expected text independently of the window. HH and mm give two digits on a 24-hour
// clock, so five past nine with "." becomes "09.05".
QString clockFormat(const QTime& time, const QString& separator)
{
    return time.toString(QStringLiteral("HH")) + separator + time.toString(QStringLiteral("mm"));
}

// The largest difference of one colour channel between the two pictures over a 9 x 9 grid of
// sample points that includes the four corners.
int largestDifferenceOnGrid(const QImage& a, const QImage& b)
{
    // Identical pictures give 0. The points are worked out from the first picture alone, so both
    // must have the same size.
    int largest = 0;
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            // Multiplying before dividing makes the last step land exactly on the last pixel: with
            // a width of 1920, i = 1 gives 1919 / 8 = 239 and i = 8 gives 1919.
            const QPoint p((a.width() - 1) * i / 8, (a.height() - 1) * j / 8);
            const QColor ca = a.pixelColor(p);
            const QColor cb = b.pixelColor(p);
            // Alpha is left out. Colours (10, 20, 30) and (12, 20, 25) differ by 5, the largest of
            // the three channel differences.
            largest = std::max({largest, std::abs(ca.red() - cb.red()),
                                std::abs(ca.green() - cb.green()), std::abs(ca.blue() - cb.blue())});
        }
    }
    return largest;
}

} // namespace

// Qt Test runs the private slots as cases in the order they are declared, except initTestCase,
// cleanup and the _data functions, which it calls at their own fixed points.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void designedStateBeforeTheFirstGame();
    void laidOutForTheScreenBeforeItIsShown();
    void buttonsAndClockAlongTheTopRight();
    void labelsRunUnderTheBoardAndButtons();
    void tabOrderFromTheBoardAlongTheButtons();
    void controlsStayOnTheWindowsOwnSurface();
    void pointers_data();
    void pointers();
    void backgroundIsStretchedOverTheWholeWindow_data();
    void backgroundIsStretchedOverTheWholeWindow();
    void backgroundIsScaledOncePerSizeChange();
    void clockShowsHourAndMinuteWithTheLocaleSeparator_data();
    void clockShowsHourAndMinuteWithTheLocaleSeparator();
    void clockHintIsTheLongDateOfEachEntering();
    void systemCloseRequestClosesAtOnce_data();
    void systemCloseRequestClosesAtOnce();

private:
    // Filled by startShown and emptied by cleanup, which also runs when a failed check has
    // returned from a case early.
    std::unique_ptr<TmainFrm> m_window;
    // The default locale found at the start, kept so that cleanup can restore it.
    QLocale m_locale;
};

void TestMainWindow::initTestCase()
{
    // Cases close what may be the last visible window. By default Qt would then ask the
    // application to quit, which could disturb the event loops of later cases.
    QApplication::setQuitOnLastWindowClosed(false);
    m_locale = QLocale();
    // The literal positions in the cases hold only for this screen size. A failure here makes Qt
    // Test skip the cases, so a different screen gives one clear message instead of many.
    QCOMPARE(screenSize(), QSize(1920, 1080));
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    // The default locale belongs to the whole process, so fi_FI left behind by one case would
    // change the clock text in the next.
    QLocale::setDefault(m_locale);
}

// As laid out, before any game: centred, invisible, every control hidden, only the clock ticking.
void TestMainWindow::designedStateBeforeTheFirstGame()
{
    TmainFrm window;
    // Nothing runs between the constructor and this check, so mainFrm has to be set during
    // construction.
    QCOMPARE(mainFrm, &window);
    QCOMPARE(window.objectName(), QString("mainFrm"));
    QCOMPARE(window.windowTitle(), QString("Pelvar"));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.size(), QSize(1017, 661));
    // Both centres are (959, 539), which puts the 1017 x 661 window at (451, 209): 451 + 508 = 959
    // and 209 + 330 = 539.
    QCOMPARE(window.geometry().center(), QRect(QPoint(0, 0), screenSize()).center());
    // The same state on two scales: Opacity() reads 255 for a fully shown window, where Qt's
    // windowOpacity() reads 1.0.
    QCOMPARE(window.Opacity(), 0);
    QCOMPARE(window.windowOpacity(), 0.0);
    QCOMPARE(window.palette().color(QPalette::Window), black);
    // QFontInfo reports the font that was actually matched, not just the one asked for.
    QCOMPARE(QFontInfo(window.font()).pixelSize(), 5);

    QCOMPARE(window.bg->geometry(), QRect(0, 0, 1017, 661));
    // isHidden looks at the widget's own flag. isVisible would be false for every child here,
    // since the window itself has not been shown.
    QVERIFY(!window.bg->isHidden());
    for (QWidget* control : fadedControls(window))
        QVERIFY2(control->isHidden(), qPrintable(control->objectName()));

    QCOMPARE(window.lblPlayer->text(), QString("Ingen spelare"));
    QCOMPARE(window.lblPlayer->pos(), QPoint(16, 16));
    QCOMPARE(QFontInfo(window.lblPlayer->font()).pixelSize(), 43);
    QCOMPARE(window.lblPlayer->palette().color(QPalette::WindowText), black);
    QVERIFY(!window.lblPlayer->autoFillBackground());

    // Still the designed text: the timer needs ten seconds for its first tick, and no new game has
    // refreshed the clock.
    QCOMPARE(window.lblClock->text(), QString("00.00"));
    QCOMPARE(window.lblClock->pos(), QPoint(952, 26));
    QCOMPARE(QFontInfo(window.lblClock->font()).pixelSize(), 16);
    QCOMPARE(window.lblClock->palette().color(QPalette::WindowText), white);
    QVERIFY(!window.lblClock->autoFillBackground());

    // The lower edge, 182 + 523 = 705, lies below the 661-pixel window in this state.
    QCOMPARE(window.playdesk->geometry(), QRect(256, 182, 559, 523));
    QCOMPARE(window.playdesk->palette().color(QPalette::Window), white);

    const QList<QPair<TFlatButton*, QString>> buttons{{window.btnNewGame, "Nytt spel"},
                                                      {window.btnOptions, "Alternativ"},
                                                      {window.btnScenario, "Scenario"},
                                                      {window.btnAbout, "Om..."},
                                                      {window.btnExit, "Avsluta"}};
    // Each step is a width of 100 plus a gap of 12, so the five buttons start at 384, 496, 608,
    // 720 and 832.
    int left = 384;
    for (const auto& [button, caption] : buttons) {
        QCOMPARE(button->Caption(), caption);
        QCOMPARE(button->geometry(), QRect(left, 16, 100, 41));
        QCOMPARE(QFontInfo(button->font()).pixelSize(), 16);
        QVERIFY(button->ClickFocus);
        QVERIFY(!button->Down());
        QVERIFY(!button->TabStop());
        left += 112;
    }

    QCOMPARE(window.OpenTimer->interval(), 10);
    QCOMPARE(window.CloseTimer->interval(), 10);
    QCOMPARE(window.Timer1->interval(), 10000);
    QVERIFY(!window.OpenTimer->isActive());
    QVERIFY(!window.CloseTimer->isActive());
    QVERIFY(window.Timer1->isActive());
}

// Stretching the window over the screen lays it out at once, not only when it is shown.
void TestMainWindow::laidOutForTheScreenBeforeItIsShown()
{
    auto window = MainWindowTesting::newMainWindow();
    runNewGame(*window, "Anna", "Bertil");
    // A failed check inside a helper returns only from the helper. Without this test the case
    // would go on with a window that was never properly started.
    if (QTest::currentTestFailed())
        return;

    QVERIFY(!window->isVisible());
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), screenSize()));
    QCOMPARE(window->bg->geometry(), window->rect());
    // The controls at the top right keep their distance to the right edge. The window has grown by
    // 1920 - 1017 = 903, so 384 becomes 1287, 832 becomes 1735 and the clock's 952 becomes 1855.
    QCOMPARE(window->btnNewGame->pos(), QPoint(1287, 16));
    QCOMPARE(window->btnExit->pos(), QPoint(1735, 16));
    QCOMPARE(window->lblClock->pos(), QPoint(1855, 26));
    for (QWidget* control : fadedControls(*window))
        QVERIFY2(control->isHidden(), qPrintable(control->objectName()));
    QCOMPARE(window->Opacity(), 0);
    QVERIFY(!window->OpenTimer->isActive()); // the fade-in waits for the window to be shown
}

void TestMainWindow::buttonsAndClockAlongTheTopRight()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    QCOMPARE(w.geometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(w.bg->geometry(), QRect(0, 0, 1920, 1080));

    const QList<QPair<QWidget*, QPoint>> placed{
        {w.btnNewGame, {1287, 16}}, {w.btnOptions, {1399, 16}}, {w.btnScenario, {1511, 16}},
        {w.btnAbout, {1623, 16}},   {w.btnExit, {1735, 16}},    {w.lblClock, {1855, 26}},
        {w.lblPlayer, {16, 16}}};
    for (const auto& [control, topLeft] : placed)
        QCOMPARE(control->pos(), topLeft);
    // right() is the last pixel inside the button, 1735 + 100 - 1 = 1834. The 85 pixels to its
    // right are those of the designed width: 1017 - 932.
    QCOMPARE(w.btnExit->geometry().right(), 1920 - 85 - 1);
    // The clock is sized to its text, on one line.
    QVERIFY(w.lblClock->width() >= w.lblClock->fontMetrics().horizontalAdvance(w.lblClock->text()));
    // Two lines of the 16-pixel font would not fit in this height.
    QVERIFY(w.lblClock->height() <= 25);

    // The faces as drawn: black with a white outline, in a row with black gaps between.
    const QImage shown = w.grab().toImage();
    for (QWidget* button : {w.btnNewGame, w.btnOptions, w.btnScenario, w.btnAbout, w.btnExit}) {
        // The corner pixel belongs to the outline and the pixel two steps in already belongs to
        // the face, so the outline can be at most two pixels wide there.
        QCOMPARE(shown.pixelColor(button->pos()), white);
        QCOMPARE(shown.pixelColor(button->pos() + QPoint(2, 2)), black);
    }
}

// The picture and the labels lie beneath the board and the buttons: a long name runs under them.
void TestMainWindow::labelsRunUnderTheBoardAndButtons()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    w.lblPlayer->setText(QString(60, QChar('W')));
    w.lblPlayer->adjustSize();
    // Checks the setup: starting at x = 16, the 60 letters must reach past x = 1834, or the
    // stacking checks below would prove nothing.
    QVERIFY(w.lblPlayer->geometry().right() > w.btnExit->geometry().right());

    // childAt returns the topmost child at a point. This one lies on the name, to the left of the
    // first button.
    QCOMPARE(w.childAt(QPoint(100, 40)), w.lblPlayer);
    QCOMPARE(w.childAt(w.lblClock->geometry().center()), w.lblClock);
    QCOMPARE(w.childAt(QPoint(1919, 1079)), w.bg);
    const QImage shown = w.grab().toImage();
    for (TFlatButton* button : {w.btnNewGame, w.btnOptions, w.btnScenario, w.btnAbout, w.btnExit}) {
        QCOMPARE(w.childAt(button->geometry().center()), button);
        QCOMPARE(shown.pixelColor(button->pos() + QPoint(2, 2)), black); // no black text on it
    }
    // The board's corner pixel is not covered by a cell, so childAt gives the board itself.
    const QPoint onBoard = w.playdesk->geometry().topLeft();
    QCOMPARE(w.childAt(onBoard), w.playdesk);
}

void TestMainWindow::tabOrderFromTheBoardAlongTheButtons()
{
    TmainFrm w;
    // The window's own children in the focus chain, from the board on; the cells are inside it.
    QStringList order;
    QWidget* next = w.playdesk;
    while (order.size() < 6 && order.size() < 200) {
        if (next->parentWidget() == &w)
            order << next->objectName();
        // The chain is a ring through all widgets of the window, nested ones included, whatever
        // their focus policy. Starting at the board therefore puts it first, and the parent test
        // drops its cells.
        next = next->nextInFocusChain();
    }
    QCOMPARE(order, QStringList({"playdesk", "btnNewGame", "btnOptions", "btnScenario", "btnAbout",
                                 "btnExit"}));
}

// Dialogs come and go, owned by the window; its controls stay drawn on the window itself.
void TestMainWindow::controlsStayOnTheWindowsOwnSurface()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    // The dialogs are queued before the click, in the order they open, because they have been
    // answered by the time the click returns.
    ModalDriver driver;
    expectQuestion(driver, "Nytt spel", Answer::Yes);
    expectNewGame(driver, m_window.get(), "", "");
    UserInput::click(m_window->btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    // internalWinId only reports a native handle, where winId would create one and so bring about
    // the very thing this case rules out for the children.
    QVERIFY(m_window->internalWinId());
    for (QWidget* child : m_window->findChildren<QWidget*>()) {
        QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow) && !child->internalWinId(),
                 qPrintable(child->objectName()));
    }
}

// For "window", "bg", "playdesk" and "grid" pointers() picks the spot itself. Any other place is
// the object name of a child, which is tried at its centre.
void TestMainWindow::pointers_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("slot"); // 0: the system's standard arrow
    QTest::newRow("window") << "window" << crGameDefault;
    QTest::newRow("background, bottom right") << "bg" << crGameDefault;
    QTest::newRow("player label") << "lblPlayer" << crGameDefault;
    QTest::newRow("clock") << "lblClock" << crGameDefault;
    QTest::newRow("board margin") << "playdesk" << crGameBoard;
    QTest::newRow("grid line between s11 and s12") << "grid" << crGameBoard;
    QTest::newRow("cell s11") << "s11" << crGameBoard;
    QTest::newRow("cell s55") << "s55" << crGameBoard;
    QTest::newRow("cell s99") << "s99" << crGameBoard;
    QTest::newRow("Nytt spel") << "btnNewGame" << 0;
    QTest::newRow("Alternativ") << "btnOptions" << 0;
    QTest::newRow("Scenario") << "btnScenario" << 0;
    QTest::newRow("Om...") << "btnAbout" << 0;
    QTest::newRow("Avsluta") << "btnExit" << 0;
}

// The pointer shown at a spot is that of the widget under it, or inherited from its parents.
void TestMainWindow::pointers()
{
    QFETCH(QString, place);
    QFETCH(int, slot);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    // Checks the setup: were the two pointers missing or alike, the rows could not tell the board
    // from the background.
    QCOMPARE(Pointer(crGameDefault).shape(), Qt::BitmapCursor);
    QCOMPARE(Pointer(crGameBoard).shape(), Qt::BitmapCursor);
    QVERIFY(!samePointer(Pointer(crGameDefault), Pointer(crGameBoard)));

    QWidget* under = nullptr;
    // The background covers the whole window, so childAt would never give the window itself; its
    // cursor is asked for directly.
    if (place == "window") {
        under = &w;
    } else {
        QPoint spot;
        QWidget* expected = nullptr;
        if (place == "bg") {
            spot = QPoint(w.width() - 1, w.height() - 1);
            expected = w.bg;
        } else if (place == "playdesk") {
            // The corner is used because the board's centre would hit a cell.
            spot = w.playdesk->mapTo(&w, QPoint(0, 0));
            expected = w.playdesk;
        } else if (place == "grid") {
            spot = w.playdesk->mapTo(&w, QPoint(62, 30));
            expected = w.playdesk;
        } else {
            // The search goes down through all levels, so it also finds the cells inside the
            // board.
            expected = w.findChild<QWidget*>(place);
            QVERIFY(expected);
            spot = expected->mapTo(&w, expected->rect().center());
        }
        under = w.childAt(spot);
        // Makes sure that nothing else covers the spot, since the cursor check would otherwise be
        // about another widget.
        QCOMPARE(under, expected);
    }
    // 0 is taken by the arrow, so the game's own pointer slots must be other numbers.
    const QCursor wanted = slot ? Pointer(slot) : QCursor(Qt::ArrowCursor);
    QVERIFY2(samePointer(under->cursor(), wanted),
             qPrintable(QString("shape %1").arg(under->cursor().shape())));
}

void TestMainWindow::backgroundIsStretchedOverTheWholeWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("otherProportions");
    // A default QSize is invalid, which tells the case to leave the window at the size of the
    // screen.
    QTest::newRow("the 16:9 screen") << QSize() << true;
    // 1024 x 768 has the proportions of the 1600 x 1200 picture. Stretching and cropping then give
    // the same result, so the comparison with a cropped picture is left out.
    QTest::newRow("4:3, the picture's own") << QSize(1024, 768) << false;
    QTest::newRow("taller than wide") << QSize(600, 1000) << true;
}

// Every part of the picture shows, squeezed or stretched: nothing cut off, no bars.
void TestMainWindow::backgroundIsStretchedOverTheWholeWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, otherProportions);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    if (size.isValid())
        w.resize(size);
    else
        size = screenSize();
    QTRY_COMPARE(w.bg->geometry(), QRect(QPoint(0, 0), size));

    const QImage shown = w.bg->grab().toImage();
    QCOMPARE(shown.size(), size);
    const QImage picture = BackgroundPicture();
    QCOMPARE(picture.size(), QSize(1600, 1200));
    const QImage stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int difference = largestDifferenceOnGrid(shown, stretched);
    // The expected picture is scaled here by Qt, separately from the widget's own drawing, so
    // small differences in rounding are allowed: up to 4 of 255 in a channel.
    QVERIFY2(difference <= 4, qPrintable(QString("differs by %1").arg(difference)));
    if (!otherProportions)
        return;
    // The same samples from the picture kept in proportion and cut to size do not match.
    const QImage cropped = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                               .copy(QRect(QPoint(0, 0), size));
    // On the 1920 x 1080 screen the cropped picture is scaled to 1920 x 1440 and loses its lower
    // 360 rows. One sample differing by more than 20 is enough, which shows that the grid can tell
    // the two ways of scaling apart.
    QVERIFY(largestDifferenceOnGrid(shown, cropped) > 20);
}

void TestMainWindow::backgroundIsScaledOncePerSizeChange()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    const int atStart = w.bg->ScaleCount();
    // How many scalings the start takes is left open; the rest of the case counts from this
    // number.
    QVERIFY(atStart >= 1);

    for (int i = 0; i < 3; ++i)
        w.repaint();
    (void)w.grab();
    QCOMPARE(w.bg->ScaleCount(), atStart);

    // A new game stretches the window over the screen again: the same size, no scaling.
    GameActive = false;
    {
        // With GameActive false the click raises no question, so only the new-game dialogs are
        // queued.
        ModalDriver driver;
        expectNewGame(driver, &w, "", "");
        UserInput::click(w.btnNewGame);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QCOMPARE(w.bg->ScaleCount(), atStart);

    // Each size is paired with the number of scalings it should add. The total goes to atStart +
    // 1, stays there for the repeated 1280 x 720, then goes to + 2 and + 3.
    const QList<QPair<QSize, int>> steps{
        {QSize(1280, 720), 1}, {QSize(1280, 720), 0}, {QSize(1000, 1000), 1}, {screenSize(), 1}};
    int expected = atStart;
    for (const auto& [size, scalings] : steps) {
        w.resize(size);
        QTRY_COMPARE(w.bg->size(), size);
        // repaint draws before it returns. If the first one does the scaling, the second must
        // reuse the result, or the count ends up too high.
        w.repaint();
        w.repaint();
        expected += scalings;
        QCOMPARE(w.bg->ScaleCount(), expected);
    }
}

void TestMainWindow::clockShowsHourAndMinuteWithTheLocaleSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("byNewGame"); // else by a tick of the clock's timer

    // Swedish and Finnish use different separators, so a clock with a fixed one would fail in one
    // of them.
    QTest::newRow("Swedish, new game") << "sv_SE" << ":" << true;
    QTest::newRow("Finnish, new game") << "fi_FI" << "." << true;
    QTest::newRow("Swedish, tick") << "sv_SE" << ":" << false;
    QTest::newRow("Finnish, tick") << "fi_FI" << "." << false;
    // US English normally writes the time with AM or PM; here 14:05 is expected rather than 2:05
    // PM.
    QTest::newRow("US English, 24 hours all the same, tick") << "en_US" << ":" << false;
}

void TestMainWindow::clockShowsHourAndMinuteWithTheLocaleSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(bool, byNewGame);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    // Changed after the window was started, so the clock has to look up the locale at each
    // refresh.
    QLocale::setDefault(QLocale(locale));
    // A text that no refresh produces. Without it, a correct time left from the start could pass
    // for a new one.
    w.lblClock->setText("--");

    NewGameSeen seen;
    // The minute may turn during the refresh, so the time is read on both sides and either text is
    // accepted: "10:59" or "11:00" around eleven o'clock.
    const QTime before = QTime::currentTime();
    if (byNewGame) {
        GameActive = false;
        ModalDriver driver;
        expectNewGame(driver, &w, "", "", &seen);
        UserInput::click(w.btnNewGame);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    } else {
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 10000);
        // Emits the signal at once, which spares the case the ten-second wait.
        QVERIFY(QMetaObject::invokeMethod(w.Timer1, "timeout")); // one tick, through its wiring
    }
    const QTime after = QTime::currentTime();

    const QString text = w.lblClock->text();
    QVERIFY2(text == clockFormat(before, separator) || text == clockFormat(after, separator),
             qPrintable(text));
    QVERIFY(w.lblClock->width() >= w.lblClock->fontMetrics().horizontalAdvance(text));
    // value(0) gives an empty string when nothing was recorded, so a missing entry fails the
    // comparison instead of reading outside the list.
    if (byNewGame) // refreshed before the names are asked
        QVERIFY2(seen.clockText.value(0) == clockFormat(before, separator)
                     || seen.clockText.value(0) == clockFormat(after, separator),
                 qPrintable(seen.clockText.value(0)));
}

// The hint is set as the mouse enters, from the date and the locale of that moment.
void TestMainWindow::clockHintIsTheLongDateOfEachEntering()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    const QPoint onClock = w.lblClock->geometry().center();
    // The clock is at most 25 pixels high, so 100 pixels below its centre is well outside it.
    const QPoint away = w.lblClock->geometry().center() + QPoint(0, 100);
    const QDate today = QDate::currentDate();

    QLocale::setDefault(QLocale("sv_SE"));
    // The mouse starts outside, so that the next move counts as entering the clock.
    UserInput::move(&w, away);
    QVERIFY(w.lblClock->toolTip().isEmpty());
    UserInput::move(&w, onClock);
    const QString swedish = QLocale("sv_SE").toString(QDate::currentDate(), QLocale::LongFormat);
    QTRY_COMPARE(w.lblClock->toolTip(), swedish);
    // The month's name and the full year tell the long form from a short, numeric date.
    QVERIFY(swedish.contains(QLocale("sv_SE").monthName(today.month())));
    QVERIFY(swedish.contains(QString::number(today.year())));
    // Shown after the usual hover delay.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), swedish);

    // Changed while the mouse rests on the clock, so the next move shows whether the hint is
    // renewed by moving or only by entering.
    QLocale::setDefault(QLocale("fi_FI"));
    UserInput::move(&w, onClock + QPoint(1, 0));
    QCOMPARE(w.lblClock->toolTip(), swedish); // moving inside is no entering
    UserInput::move(&w, away);
    UserInput::move(&w, onClock);
    QTRY_COMPARE(w.lblClock->toolTip(), QLocale("fi_FI").toString(QDate::currentDate(), QLocale::LongFormat));
    // Confirms that the two locales really give different texts; otherwise the check on renewal
    // would say nothing.
    QVERIFY(w.lblClock->toolTip() != swedish);
}

void TestMainWindow::systemCloseRequestClosesAtOnce_data()
{
    QTest::addColumn<bool>("won");
    QTest::newRow("during a game") << false;
    QTest::newRow("after a win") << true;
}

// Not through "Avsluta": no question, no fade, the window is gone at once.
void TestMainWindow::systemCloseRequestClosesAtOnce()
{
    QFETCH(bool, won);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    if (won)
        playBlueWin(w);
    else
        UserInput::click(cell(w, 9, 5));
    // Confirms the setup: a win has ended the game, a single move has not.
    QCOMPARE(GameActive, !won);
    // Kept from before the close, to show at the end that closing leaves the position alone.
    const TMatrix board = Board;

    ModalDriver driver(1000); // nothing is expected: any dialog is a fault
    // The request goes to the native window's handle, which exists because the window has been
    // shown.
    w.windowHandle()->close();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(!w.isVisible());
    QVERIFY(!w.CloseTimer->isActive());
    // A fade would run on CloseTimer and lower this value, so 255 on a hidden window means that it
    // went without one.
    QCOMPARE(w.Opacity(), 255);
    QCOMPARE(Board, board);
}

// Supplies main() with an application object. The moc output is included below because a Q_OBJECT
// class declared in a .cpp file needs it there.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
