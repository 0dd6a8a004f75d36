// tst_accessibility.cpp: what a screen reader learns through Qt's accessibility layer: roles,
// Swedish names and states. The events that announce changes need a live bridge to a screen
// reader, which the offscreen platform lacks: the end-to-end AT-SPI and Orca tests hear those.
#include "Beep.h"
#include "Hyperlink.h"
#include "LocaleTime.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "PelvarAccessible.h"
#include "SharedMainWindow.h"
#include "StatusAnnouncement.h"
#include "aboutWin.h"

#include <QAccessible>
#include <QDate>

using namespace MainWindowTesting;

namespace {

// Qt caches the interface and owns it: callers must not delete it, nor use it after its object is
// gone. The same object gives the same pointer, which is why the tests can compare interfaces with
// QCOMPARE.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Asks afresh on each call, so it gives the name as it is now. The interface is not checked for
// null: use it on objects that are known to have one.
QString nameOf(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

// Sends the key to the window and not to a chosen widget, so it reaches whichever control holds
// the focus, as a real key press would.
void press(TmainFrm& window, int key)
{
    QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key));
}

} // namespace

// Asks Qt's accessibility interfaces directly for what they say of the main window and its
// dialogs, and compares that with the widgets and the game. Each test function, and each row of a
// data-driven one, gets its own started window from init() and gives it back in cleanup(). Tests
// of the board act by clicks, keys or accessible actions and then read names and states again. The
// dialogs are either built on their own and queried, or opened by the window's own calls and
// answered by a ModalDriver.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boardIsATableOfEightyOneCells();
    void cellsSayRowColumnAndPiece_data();
    void cellsSayRowColumnAndPiece();
    void cellsAndTheStatusLineFollowTheMoves();
    void keyboardCursorCellIsTheFocusedCell();
    void aNewGameAnnouncesWhoseTurnItIs();
    void pressingACellClaimsItAsAClickWould();
    void mainButtonsArePushButtonsNamedByTheirCaptions();
    void clockIsTextWithTheLongDateAsItsDescription();
    void optionsTogglesAreCheckableAndTheRunLengthNamesItsValue();
    void promptsNameTheirFieldAndDescribeTheirQuestion();
    void aboutBoxLinkIsALink();

private:
    // Every test function plays on one window, from a new game.
    SharedMainWindow m_shown{SharedMainWindow::PerTest};
    // Refers to the pointer inside m_shown and not to a window, so it follows each new window that
    // start() puts there. It must stay declared after m_shown, which has to be constructed first.
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

// Runs once, before the first window exists. The order matters for the accessibility: Qt keeps the
// first interface it makes for an object, so the program's own must be installed before anything
// is queried. Without the first call, closing one test's last window could ask the application to
// quit while other tests remain.
void TestAccessibility::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
    InstallPelvarAccessibility();
}

// Qt Test calls this before each test function and each data row, so no test sees the moves of an
// earlier one.
void TestAccessibility::init()
{
    m_shown.start();
}

// Called after a failed test too, so the window is given back either way.
void TestAccessibility::cleanup()
{
    m_shown.finish();
}

void TestAccessibility::boardIsATableOfEightyOneCells()
{
    QAccessibleInterface* board = accessible(m_window->playdesk);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::Table);
    QCOMPARE(board->text(QAccessible::Name), QString("Spelplan"));
    QCOMPARE(board->childCount(), 81);
    QAccessibleTableInterface* table = board->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(table->columnCount(), 9);
    // The game counts rows and columns from 1, the accessible table from 0, hence the - 1
    // throughout.
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            QAccessibleInterface* c = table->cellAt(row - 1, column - 1);
            QVERIFY(c);
            QCOMPARE(c->object(), static_cast<QObject*>(cell(*m_window, row, column)));
            QCOMPARE(c->role(), QAccessible::Cell);
            QCOMPARE(c->tableCellInterface()->rowIndex(), row - 1);
            QCOMPARE(c->tableCellInterface()->columnIndex(), column - 1);
            QCOMPARE(c->tableCellInterface()->table(), board);
            // Children run row by row: row 2, column 7 is child (2 - 1) * 9 + 7 - 1 = 15, and row
            // 9, column 9 is child 80.
            const int index = (row - 1) * 9 + column - 1;
            // The index and the child must lead to each other, and the parent back to the board,
            // since a screen reader walks the tree both ways.
            QCOMPARE(board->child(index), c);
            QCOMPARE(board->indexOfChild(c), index);
            QCOMPARE(c->parent(), board);
        }
    }
    // The first index past the end, 81, and the first row past the end, 9 counted from 0, must
    // give null and not some cell.
    QVERIFY(!board->child(81));
    QVERIFY(!table->cellAt(9, 0));
}

// The cells are chosen so that swapping row and column would show: 9,1 is blue but 1,9 red, and
// 2,7 is red but 7,2 empty.
void TestAccessibility::cellsSayRowColumnAndPiece_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("blue, bottom left") << 9 << 1 << "Rad 9, kolumn 1: blå";
    QTest::newRow("red, top right") << 1 << 9 << "Rad 1, kolumn 9: röd";
    QTest::newRow("empty, the centre") << 5 << 5 << "Rad 5, kolumn 5: tom";
    QTest::newRow("red, row 2 column 7") << 2 << 7 << "Rad 2, kolumn 7: röd";
}

void TestAccessibility::cellsSayRowColumnAndPiece()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    // The literals join into one string of 81 characters, nine to a row with the top row first: B
    // is blue, R red and a dot empty. The R in the second literal is its seventh character, so it
    // lands on row 2, column 7.
    m_window->ReadMatrix(ParseBoard("........R"
                                    "......R.."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "B........"));
    QCOMPARE(nameOf(cell(*m_window, row, column)), name);
}

// The cell names its piece and the status line the next player, then the winner.
void TestAccessibility::cellsAndTheStatusLineFollowTheMoves()
{
    // The interface is fetched once and its text asked for again after each move, so a name stored
    // at creation would fail here.
    QAccessibleInterface* status = accessible(m_window->lblPlayer);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QString("Anna"));

    // Blue begins, and Anna plays blue, so the name passes to Bertil.
    UserInput::click(cell(*m_window, 9, 1));
    QCOMPARE(nameOf(cell(*m_window, 9, 1)), QString("Rad 9, kolumn 1: blå"));
    QCOMPARE(status->text(QAccessible::Name), QString("Bertil"));

    playBlueWin(*m_window); // the first click, on 9,1 again, is refused
    QCOMPARE(status->text(QAccessible::Name), QString("Vinnare: Anna (blå)"));
    QCOMPARE(nameOf(cell(*m_window, 8, 3)), QString("Rad 8, kolumn 3: röd"));
    QCOMPARE(nameOf(cell(*m_window, 9, 4)), QString("Rad 9, kolumn 4: blå"));
    QCOMPARE(nameOf(cell(*m_window, 8, 4)), QString("Rad 8, kolumn 4: tom"));
}

void TestAccessibility::keyboardCursorCellIsTheFocusedCell()
{
    QAccessibleInterface* board = accessible(m_window->playdesk);
    // The board holds the focus from the end of the fade-in, on the centre cell.
    QTRY_VERIFY(m_window->playdesk->hasFocus());
    // The cells are not the widgets with the keyboard focus; the board is, and it names its
    // cursor's cell as the focused child.
    QCOMPARE(board->focusChild(), accessible(cell(*m_window, 5, 5)));

    // Rows count from the top, so Up goes from 5,5 to 4,5.
    press(*m_window, Qt::Key_Up);
    QAccessibleInterface* cursorCell = accessible(cell(*m_window, 4, 5));
    QCOMPARE(board->focusChild(), cursorCell);
    QVERIFY(cursorCell->state().focused);
    QVERIFY(cursorCell->state().focusable);
    QVERIFY(!accessible(cell(*m_window, 5, 5))->state().focused);

    // A cell is focused only while the board itself has the keyboard focus. Once that is gone,
    // both the cell's state and the board's focusChild() must say so, or a screen reader would go
    // on reading a cell that keys no longer reach.
    m_window->playdesk->clearFocus();
    QVERIFY(!cursorCell->state().focused);
    QVERIFY(!board->focusChild());
}

// The status line's notification holds whose turn it is once a game starts; it is the
// status line's child, so that Orca speaks it without calling it a notification.
void TestAccessibility::aNewGameAnnouncesWhoseTurnItIs()
{
    // Said once the board has the focus, at the end of the fade-in.
    QTRY_VERIFY(TStatusAnnouncement::Find(*m_window->lblPlayer));
    // Waited for separately from the announcement itself, so the test does not depend on the text
    // being there the moment the object is.
    QTRY_COMPARE(TStatusAnnouncement::Find(*m_window->lblPlayer)->Text(), QString("Anna"));
    QAccessibleInterface* status = accessible(m_window->lblPlayer);
    // The announcement must be the only child, as everything below reads it as child 0.
    QCOMPARE(status->childCount(), 1);
    QCOMPARE(status->child(0)->role(), QAccessible::Notification);
    QCOMPARE(status->child(0)->text(QAccessible::Name), QString("Anna"));
    QCOMPARE(status->child(0)->parent(), status);
    QCOMPARE(status->indexOfChild(status->child(0)), 0);
    // A claim leaves the claimed cell and the next player there.
    UserInput::click(cell(*m_window, 9, 1));
    // Read without waiting, so the new text has to be in place by the time the click returns.
    QCOMPARE(status->child(0)->text(QAccessible::Name), QString("Rad 9, kolumn 1: blå. Bertil"));
    // The same cell is now taken. The refusal says which piece stands there and names no next
    // player, as the turn has not passed.
    UserInput::click(cell(*m_window, 9, 1));
    QCOMPARE(status->child(0)->text(QAccessible::Name), QString("Ogiltigt drag. Rad 9, kolumn 1: blå"));
}

// The action must go through the same rules as a click: the first press places a piece and passes
// the turn, the second on the same cell is refused with a beep.
void TestAccessibility::pressingACellClaimsItAsAClickWould()
{
    QAccessibleInterface* c = accessible(cell(*m_window, 9, 3));
    QVERIFY(c->actionInterface());
    // A screen reader finds actions by the names listed here, so doAction() alone would not be
    // enough.
    QVERIFY(c->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    c->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Board(9, 3), BluePiece);
    QCOMPARE(c->text(QAccessible::Name), QString("Rad 9, kolumn 3: blå"));
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
    // The count runs on from earlier beeps, so only the difference across the second press tells
    // anything.
    const int beeps = BeepCount();
    c->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(BeepCount(), beeps + 1); // taken
}

void TestAccessibility::mainButtonsArePushButtonsNamedByTheirCaptions()
{
    const QList<QPair<TFlatButton*, QString>> buttons{{m_window->btnNewGame, "Nytt spel"},
                                                      {m_window->btnOptions, "Alternativ"},
                                                      {m_window->btnScenario, "Scenario"},
                                                      {m_window->btnAbout, "Om..."},
                                                      {m_window->btnExit, "Avsluta"}};
    for (const auto& [button, caption] : buttons) {
        QAccessibleInterface* iface = accessible(button);
        QCOMPARE(iface->role(), QAccessible::PushButton);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        // The toggles in the options dialog are TFlatButtons too; these must not be announced as
        // something that can be on or off.
        QVERIFY(!iface->state().checkable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The main window's children as a screen reader lists them, board and buttons included.
    QAccessibleInterface* window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Pelvar"));
    // Kept as text so that QStringList can search and count the roles.
    QStringList roles;
    for (int i = 0; i < window->childCount(); ++i)
        roles << QString::number(window->child(i)->role());
    QVERIFY(roles.contains(QString::number(QAccessible::Table)));
    // An exact count, which fails both when a button is missing from the tree and when one is
    // listed twice. It has to change along with the list of buttons above.
    QCOMPARE(roles.count(QString::number(QAccessible::PushButton)), 5);
    QVERIFY(roles.contains(QString::number(QAccessible::StatusBar)));
}

void TestAccessibility::clockIsTextWithTheLongDateAsItsDescription()
{
    QAccessibleInterface* clock = accessible(m_window->lblClock);
    QCOMPARE(clock->role(), QAccessible::StaticText);
    // Compared with the label and not with a fixed time, as the text changes while the program
    // runs.
    QCOMPARE(clock->text(QAccessible::Name), m_window->lblClock->text());
    // The expected date is built here from today's date and the default locale, so the test does
    // not depend on the day or the language it runs in.
    QCOMPARE(clock->text(QAccessible::Description), LongDateText(QDate::currentDate(), QLocale()));
}

void TestAccessibility::optionsTogglesAreCheckableAndTheRunLengthNamesItsValue()
{
    // The dialog is built but not run, and its roles, names and states can be asked for before it
    // is shown.
    ScopedDialog<ToptionsFrm> options(m_window.get());
    QAccessibleInterface* dialog = accessible(options.get());
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QString("Alternativ"));

    const QList<QPair<TFlatButton*, QString>> toggles{{options->btnFill, "Fyll nedåt"},
                                                      {options->btnHor, "Horisontellt"},
                                                      {options->btnVert, "Vertikalt"},
                                                      {options->btnDP, "Diagonalt (+)"},
                                                      {options->btnDM, "Diagonalt (-)"}};
    for (const auto& [button, caption] : toggles) {
        QAccessibleInterface* iface = accessible(button);
        QCOMPARE(iface->role(), QAccessible::PushButton);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QVERIFY2(iface->state().checkable, qPrintable(caption));
        // The state's flags are one-bit fields of an integer, and QCOMPARE wants the same type on
        // both sides, hence the cast. Comparing with Down() leaves the test free of what each
        // setting starts as.
        QCOMPARE(bool(iface->state().checked), button->Down());
    }
    // Neither of these is a toggle: OK closes the dialog, and the run-length button moves to
    // another value when pressed.
    QVERIFY(!accessible(options->btnOK)->state().checkable);
    QVERIFY(!accessible(options->btnN)->state().checkable);

    // Toggled through the screen reader's action, as a click would: Down and checked follow.
    // Like a click, the action needs the dialog on screen.
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options.get()));
    QAccessibleInterface* fill = accessible(options->btnFill);
    fill->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // One toggle from the starting state must leave the button down, so this relies on filling
    // being off in a new window.
    QVERIFY(options->btnFill->Down());
    QVERIFY(fill->state().checked);

    QAccessibleInterface* run = accessible(options->btnN);
    QCOMPARE(run->text(QAccessible::Name), QString("4 i rad"));
    // The name is the caption, so a press that steps the run length from 4 to 5 also renames the
    // button.
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(run->text(QAccessible::Name), QString("5 i rad"));
}

void TestAccessibility::promptsNameTheirFieldAndDescribeTheirQuestion()
{
    // The boxes have closed by the time of the comparisons, so the handlers copy what they read
    // into these. Roles are kept as text: one that was never read stays empty and equals no role's
    // number.
    QString fieldName;
    QString fieldRole;
    QString promptCaption;
    QString questionDescription;
    QString questionCaption;
    QString questionRole;
    ModalDriver driver;
    // Both expectations are set before either box opens, since each call below waits for its
    // answer. They stand in the order of the calls: first the name prompt, then the question.
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        QAccessibleInterface* field = accessible(dialog->edit);
        fieldName = field->text(QAccessible::Name);
        fieldRole = QString::number(field->role());
        promptCaption = accessible(dialog)->text(QAccessible::Name);
        // Accepts the suggested name as it is, which closes the prompt and lets the first call
        // return.
        UserInput::key(Qt::Key_Return);
    });
    driver.expect<TpqbFrm>([&](TpqbFrm* dialog) {
        QAccessibleInterface* box = accessible(dialog);
        questionDescription = box->text(QAccessible::Description);
        questionCaption = box->text(QAccessible::Name);
        questionRole = QString::number(box->role());
        // The answer itself is not checked here; the click only closes the box so that the second
        // call returns.
        UserInput::click(dialog->btnNo);
    });
    QString answer;
    m_window->pelvarInputBox("Nytt spel", "Ange namnet på den blåa spelaren:", "Anna", answer);
    m_window->pelvarQuestBox("Vill du avbryta aktuell omgång?", "Avsluta");
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    // An edit field has no caption of its own, so the prompt's question must serve as its name. In
    // the question box the same kind of text is the dialog's description, and the window caption
    // its name.
    QCOMPARE(fieldName, QString("Ange namnet på den blåa spelaren:"));
    QCOMPARE(fieldRole, QString::number(QAccessible::EditableText));
    QCOMPARE(promptCaption, QString("Nytt spel"));
    QCOMPARE(questionDescription, QString("Vill du avbryta aktuell omgång?"));
    QCOMPARE(questionCaption, QString("Avsluta"));
    QCOMPARE(questionRole, QString::number(QAccessible::Dialog));
}

void TestAccessibility::aboutBoxLinkIsALink()
{
    ScopedDialog<TaboutFrm> about(m_window.get());
    QCOMPARE(accessible(about.get())->text(QAccessible::Name), QString("Om Pelvar"));
    QAccessibleInterface* link = accessible(about->Hyperlink1);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), about->Hyperlink1->Caption());
    // The name is what the box displays and the value is where the link leads, so a screen reader
    // can tell both.
    QVERIFY(link->text(QAccessible::Name).startsWith("http"));
    QCOMPARE(link->text(QAccessible::Value), about->Hyperlink1->URL);
    QCOMPARE(accessible(about->btnOK)->text(QAccessible::Name), QString("OK"));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
