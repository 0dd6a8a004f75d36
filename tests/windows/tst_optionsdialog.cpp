// tst_optionsdialog.cpp: the options dialog opens with the six rules and stores them as it closes.
#include "GameState.h"
#include "ModalDriver.h"
#include "RuleDescription.h"
#include "optionsWin.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using UserInput::click;
using UserInput::key;

namespace {

// Holds one complete set of the six rule globals, so a test can set, read back and compare them as
// one value. The literals below rely on the member order: fill, hor, vert, dp, dm, n. The first
// five are all bool, so reordering them would compile and silently change what the data rows mean.
struct Rules {
    bool fill;
    bool hor;
    bool vert;
    bool dp;
    bool dm;
    int n;
    bool operator==(const Rules&) const = default;
};

// Writes the globals that the dialog shows and later stores to. The tests call it before they
// construct ToptionsFrm, so the dialog opens on these values.
void setRules(const Rules& r)
{
    FillDown = r.fill;
    WinHorizontal = r.hor;
    WinVertical = r.vert;
    WinDiagonalPlus = r.dp;
    WinDiagonalMinus = r.dm;
    RowLength = r.n;
}

Rules currentRules()
{
    return {FillDown, WinHorizontal, WinVertical, WinDiagonalPlus, WinDiagonalMinus, RowLength};
}

// Turns a rule set into text for QCOMPARE. A failing comparison then prints both sets in words,
// whereas Qt Test has no printable form for Rules itself.
QString describe(const Rules& r)
{
    return DescribeRules(r.fill, r.hor, r.vert, r.dp, r.dm, r.n);
}

// Gravity off, all four directions on, four in a row. The expected rows further down are written
// out in full from these values, so a change here means editing them too.
const Rules defaults{false, true, true, true, true, 4};

// pixelColor() results are compared with these exactly, so a blended pixel at the edge of a letter
// matches none of them.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor focusGrey(102, 102, 102);
const QColor downOrange(255, 211, 137);

// The face just inside the outline, clear of the focus rectangle and the caption.
QColor faceOf(const QImage& dialogImage, const QWidget* button)
{
    // pos() is relative to the button's parent, so this finds the right pixel only for a button
    // placed directly in the dialog, and only when the grab has one image pixel per widget unit.
    return dialogImage.pixelColor(button->pos() + QPoint(2, 2));
}

QColor outlineOf(const QImage& dialogImage, const QWidget* button)
{
    // The button's top left pixel lies on its one-pixel frame, whose colour flips together with
    // the state: white when up, black when down.
    return dialogImage.pixelColor(button->pos());
}

int whitePixelsIn(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. An area
    // with top 80 and height 10 covers rows 80 to 89.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == white;
    }
    return count;
}

} // namespace

// Lets Rules be the type of a test data column and be fetched with QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Rules)

class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each data row, not just once per test function.
    void init();

    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once for each row. Renaming one means renaming the other.
    void opensShowingTheRules_data();
    void opensShowingTheRules();
    void enterOrSpaceAtOnceClosesWithRulesUnchanged_data();
    void enterOrSpaceAtOnceClosesWithRulesUnchanged();
    void clickedToggleKeepsFocusSoKeysToggleItAgain_data();
    void clickedToggleKeepsFocusSoKeysToggleItAgain();
    void tabOrder_data();
    void tabOrder();
    void nButtonCyclesAndThreeClicksComeBack_data();
    void nButtonCyclesAndThreeClicksComeBack();
    void titleBarCloseStoresTheChanges();
    void allDirectionsOffIsStored();
    void facesShowFocusAndDown();
};

// The rules are globals and outlive each dialog, so they are reset here. Otherwise
// allDirectionsOffIsStored would leave Horisontellt off, and facesShowFocusAndDown, which expects
// that button to be down at opening, would fail.
void TestOptionsDialog::init()
{
    setRules(defaults);
}

void TestOptionsDialog::opensShowingTheRules_data()
{
    QTest::addColumn<Rules>("rules");
    QTest::newRow("defaults") << defaults;
    // This row and the two after it differ from the defaults, so a dialog that always opened in
    // one fixed state could not pass them all.
    QTest::newRow("gravity, 6 in a row, no diagonals") << Rules{true, true, true, false, false, 6};
    QTest::newRow("5 in a row, vertical only") << Rules{false, false, true, false, false, 5};
    QTest::newRow("everything off") << Rules{false, false, false, false, false, 4};
}

// Whatever the layout says, the dialog opens with the rules as they are, in state and in pixels.
void TestOptionsDialog::opensShowingTheRules()
{
    QFETCH(Rules, rules);
    setRules(rules);

    ToptionsFrm dialog;
    QCOMPARE(dialog.windowTitle(), QString("Alternativ"));
    // Pairs each toggle with the rule it must mirror. btnN is checked separately because it steps
    // through values and never stays down.
    const QList<QPair<TFlatButton*, bool>> toggles{{dialog.btnFill, rules.fill},
                                                  {dialog.btnHor, rules.hor},
                                                  {dialog.btnVert, rules.vert},
                                                  {dialog.btnDP, rules.dp},
                                                  {dialog.btnDM, rules.dm}};
    // grab() renders the dialog without showing it, so this test needs no modal loop and no
    // driver.
    const QImage image = dialog.grab().toImage();
    for (const auto& [button, down] : toggles) {
        QCOMPARE(button->Down(), down);
        QCOMPARE(faceOf(image, button), down ? downOrange : black);
        QCOMPARE(outlineOf(image, button), down ? black : white);
    }
    // The row length is kept twice, as a number in Tag and as text in the caption: 6 gives Tag 6
    // and "6 i rad".
    QCOMPARE(dialog.btnN->Tag, rules.n);
    QCOMPARE(dialog.btnN->Caption(), QString("%1 i rad").arg(rules.n));
    QVERIFY(!dialog.btnN->Down());
    QCOMPARE(faceOf(image, dialog.btnN), black);
}

void TestOptionsDialog::enterOrSpaceAtOnceClosesWithRulesUnchanged_data()
{
    QTest::addColumn<int>("confirmKey");
    // The cast is needed because a value streamed into a row must have exactly the type of its
    // column, here int and not Qt::Key.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestOptionsDialog::enterOrSpaceAtOnceClosesWithRulesUnchanged()
{
    QFETCH(int, confirmKey);
    // Differs from the defaults in fill, hor, dp and n, so writing the defaults back on closing
    // would not pass as unchanged.
    const Rules rules{true, false, true, false, true, 5};
    setRules(rules);

    // What the handler sees is kept in locals and checked after ShowModal() has returned. A
    // failing QCOMPARE only returns from the function it stands in, so inside the lambda it would
    // skip the key that closes the dialog.
    QString focusAtOpening;
    ModalDriver driver;
    // Registered before ShowModal(), which returns only when the dialog has closed. The handler
    // must therefore end by closing it.
    driver.expect<ToptionsFrm>(
        [&](ToptionsFrm*) {
            focusAtOpening = QApplication::focusWidget()->objectName();
            key(confirmKey);
        },
        "Alternativ");
    ToptionsFrm dialog;
    const TModalResult result = dialog.ShowModal();

    // Checked first, because if the handler did not run as planned, the locals below still hold
    // their initial values and their failures would mislead.
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(focusAtOpening, QString("btnOK"));
    QCOMPARE(result, mrOK);
    QCOMPARE(describe(currentRules()), describe(rules));
}

void TestOptionsDialog::clickedToggleKeepsFocusSoKeysToggleItAgain_data()
{
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<int>("toggleKey");
    QTest::addColumn<Rules>("stored"); // after one click and two keys: flipped once

    // Each row flips one rule of the defaults. Here fill starts false and goes true with the
    // click, false with the first key and true with the second, so true is stored.
    QTest::newRow("Fyll nedåt, Enter") << "btnFill" << int(Qt::Key_Return)
                                       << Rules{true, true, true, true, true, 4};
    QTest::newRow("Horisontellt, Space") << "btnHor" << int(Qt::Key_Space)
                                         << Rules{false, false, true, true, true, 4};
    QTest::newRow("Vertikalt, Enter") << "btnVert" << int(Qt::Key_Return)
                                      << Rules{false, true, false, true, true, 4};
    QTest::newRow("Diagonalt (+), Space") << "btnDP" << int(Qt::Key_Space)
                                          << Rules{false, true, true, false, true, 4};
    // Qt::Key_Enter is the Enter key on the keypad; the main one is Qt::Key_Return.
    QTest::newRow("Diagonalt (-), keypad Enter") << "btnDM" << int(Qt::Key_Enter)
                                                 << Rules{false, true, true, true, false, 4};
}

void TestOptionsDialog::clickedToggleKeepsFocusSoKeysToggleItAgain()
{
    QFETCH(QString, toggle);
    QFETCH(int, toggleKey);
    QFETCH(Rules, stored);

    QList<bool> downSeen;
    bool focusedAfterClick = false;
    bool openAfterKeys = false;
    Rules rulesWhileOpen{};
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm* dialog) {
        auto* button = dialog->findChild<TFlatButton*>(toggle);
        downSeen << button->Down();
        click(button);
        focusedAfterClick = QApplication::focusWidget() == button;
        downSeen << button->Down();
        key(toggleKey);
        downSeen << button->Down();
        key(toggleKey);
        downSeen << button->Down();
        // Gives a close requested by one of the keys the chance to happen, so that isVisible()
        // really shows whether the dialog stayed open.
        QCoreApplication::processEvents();
        openAfterKeys = dialog->isVisible();
        rulesWhileOpen = currentRules();
        click(dialog->btnOK);
    });
    ToptionsFrm dialog;
    const TModalResult result = dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(focusedAfterClick);
    // Has to come before downSeen[0], which must not be read from an empty list.
    QCOMPARE(downSeen.size(), 4);
    const bool atOpening = downSeen[0];
    // For btnFill this is up, down, up, down; for the other four toggles, which start down, it is
    // the reverse.
    QCOMPARE(downSeen, QList<bool>({atOpening, !atOpening, atOpening, !atOpening}));
    QVERIFY(openAfterKeys);
    QCOMPARE(describe(rulesWhileOpen), describe(defaults)); // stored only on closing
    QCOMPARE(result, mrOK);
    QCOMPARE(describe(currentRules()), describe(stored));
}

void TestOptionsDialog::tabOrder_data()
{
    QTest::addColumn<int>("tabKey");
    QTest::addColumn<QStringList>("order");
    // Focus starts on btnOK, so seven presses visit all seven buttons and end where they began.
    QTest::newRow("Tab")
        << int(Qt::Key_Tab)
        << QStringList{"btnFill", "btnN", "btnHor", "btnVert", "btnDP", "btnDM", "btnOK"};
    QTest::newRow("Shift+Tab")
        << int(Qt::Key_Backtab)
        << QStringList{"btnDM", "btnDP", "btnVert", "btnHor", "btnN", "btnFill", "btnOK"};
}

void TestOptionsDialog::tabOrder()
{
    QFETCH(int, tabKey);
    QFETCH(QStringList, order);

    QStringList seen;
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm*) {
        for (int i = 0; i < order.size(); ++i) {
            key(tabKey);
            seen << QApplication::focusWidget()->objectName();
        }
        // Closes the dialog only because the focus is back on btnOK; on a toggle, Enter would flip
        // a rule instead.
        key(Qt::Key_Return);
    });
    ToptionsFrm dialog;
    dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(seen, order);
    QCOMPARE(describe(currentRules()), describe(defaults));
}

void TestOptionsDialog::nButtonCyclesAndThreeClicksComeBack_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("captions");
    // The cycle is 4, 5, 6 and back to 4, so three clicks return to the start whatever it was.
    QTest::newRow("from 4") << 4 << QStringList{"5 i rad", "6 i rad", "4 i rad"};
    QTest::newRow("from 5") << 5 << QStringList{"6 i rad", "4 i rad", "5 i rad"};
    QTest::newRow("from 6") << 6 << QStringList{"4 i rad", "5 i rad", "6 i rad"};
}

void TestOptionsDialog::nButtonCyclesAndThreeClicksComeBack()
{
    QFETCH(int, start);
    QFETCH(QStringList, captions);
    RowLength = start;

    QStringList seen;
    QList<int> tags;
    bool everDown = false;
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm* dialog) {
        for (int i = 0; i < 3; ++i) {
            click(dialog->btnN);
            seen << dialog->btnN->Caption();
            tags << dialog->btnN->Tag;
            // Collected over all three clicks, since a button that stayed down after just one of
            // them would otherwise go unnoticed.
            everDown = everDown || dialog->btnN->Down();
        }
        click(dialog->btnOK);
    });
    ToptionsFrm dialog;
    dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(seen, captions);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QString("%1 i rad").arg(tags[i]), captions[i]);
    QVERIFY(!everDown);
    QCOMPARE(RowLength, start);
}

void TestOptionsDialog::titleBarCloseStoresTheChanges()
{
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm* dialog) {
        click(dialog->btnFill);
        click(dialog->btnVert);
        // Two clicks take the row length from 4 by way of 5 to 6, the value expected in the stored
        // rules.
        click(dialog->btnN);
        click(dialog->btnN);
        dialog->close(); // as the window manager's close button does
    });
    ToptionsFrm dialog;
    const TModalResult result = dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    // mrCancel does not mean the changes were dropped: the next check finds them stored all the
    // same.
    QCOMPARE(result, mrCancel);
    QCOMPARE(describe(currentRules()), describe(Rules{true, true, false, true, true, 6}));
}

void TestOptionsDialog::allDirectionsOffIsStored()
{
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm* dialog) {
        // No direction is protected: even the last one still on can be switched off, and the
        // dialog accepts that.
        for (TFlatButton* direction : {dialog->btnHor, dialog->btnVert, dialog->btnDP, dialog->btnDM})
            click(direction);
        click(dialog->btnOK);
    });
    ToptionsFrm dialog;
    const TModalResult result = dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(result, mrOK);
    QCOMPARE(describe(currentRules()), describe(Rules{false, false, false, false, false, 4}));
}

void TestOptionsDialog::facesShowFocusAndDown()
{
    QImage atOpening;
    QImage afterClickOnFill;
    QRect label;
    ModalDriver driver;
    driver.expect<ToptionsFrm>([&](ToptionsFrm* dialog) {
        // Taken before the click, while btnOK still has the focus and btnFill is up.
        atOpening = dialog->grab().toImage();
        label = dialog->Label1->geometry();
        click(dialog->btnFill);
        afterClickOnFill = dialog->grab().toImage();
        click(dialog->btnOK);
    });
    ToptionsFrm dialog;
    dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(atOpening.pixelColor(5, 5), black);
    // Grey marks a button that is focused but not down. The white outline stays as it is on an
    // unfocused button.
    QCOMPARE(faceOf(atOpening, dialog.btnOK), focusGrey);
    QCOMPARE(outlineOf(atOpening, dialog.btnOK), white);
    QCOMPARE(faceOf(atOpening, dialog.btnFill), black);
    QCOMPARE(outlineOf(atOpening, dialog.btnFill), white);
    QCOMPARE(faceOf(atOpening, dialog.btnHor), downOrange);
    QCOMPARE(outlineOf(atOpening, dialog.btnHor), black);
    // Focused and down: the orange face wins, OK is back to black.
    QCOMPARE(faceOf(afterClickOnFill, dialog.btnFill), downOrange);
    QCOMPARE(faceOf(afterClickOnFill, dialog.btnOK), black);

    QCOMPARE(label.topLeft(), QPoint(16, 80));
    QVERIFY(whitePixelsIn(atOpening, label) > 30);
    // Shrinks the button's area by 6 pixels on each side to leave out its white outline, which
    // would otherwise be counted as caption text.
    const QRect fillCaption = dialog.btnFill->geometry().adjusted(6, 6, -6, -6);
    QVERIFY(whitePixelsIn(atOpening, fillCaption) > 30);
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
