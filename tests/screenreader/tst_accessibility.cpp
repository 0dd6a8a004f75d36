// tst_accessibility.cpp: what a screen reader learns through Qt's accessibility layer: roles,
// Swedish names, states, and the events that announce changes, recorded as a screen reader's
// bridge would send them. The end-to-end AT-SPI and Orca tests hear them through a real one.
#include "AccessibleEvents.h"
#include "Beep.h"
#include "Hyperlink.h"
#include "LocaleTime.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "PelvarAccessible.h"
#include "SharedMainWindow.h"
#include "aboutWin.h"

#include <QAccessible>
#include <QDate>
#include <QLineEdit>

#include <functional>

using namespace MainWindowTesting;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

// Whether a screen reader was told that `object` has the focus.
bool heardFocusOn(QObject* object)
{
    for (const HeardEvent& event : AccessibleEvents::Heard())
        if (event.type == QAccessible::Focus && event.object == object)
            return true;
    return false;
}

} // namespace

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
    void theStatusLineHoldsTheAnnouncement();
    void movesAreAnnouncedCellFirst_data();
    void movesAreAnnouncedCellFirst();
    void aNewGameSaysWhoseTurnItIs();
    void anOfferedNameIsSelectedAsTheFieldTakesTheFocus();
    void aClosingWindowIsNotActive();
    void pressingACellClaimsItAsAClickWould();
    void mainButtonsArePushButtonsNamedByTheirCaptions();
    void clockIsTextWithTheLongDateAsItsDescription();
    void optionsTogglesAreCheckableAndTheRunLengthNamesItsValue();
    void promptsNameTheirFieldAndDescribeTheirQuestion();
    void aboutBoxLinkIsALink();

private:
    // Every test function plays on one window, from a new game.
    SharedMainWindow m_shown{SharedMainWindow::PerTest};
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

void TestAccessibility::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
    InstallPelvarAccessibility();
    QVERIFY2(AccessibleEvents::SwitchOn(), "accessibility stays off"); // as under a screen reader
}

void TestAccessibility::init()
{
    m_shown.start();
}

void TestAccessibility::cleanup()
{
    m_shown.finish();
}

// A table of 81 cells, row by row, without the table interfaces of a data table: Orca would
// read a whole row of one at each Up or Down.
void TestAccessibility::boardIsATableOfEightyOneCells()
{
    QAccessibleInterface* board = accessible(m_window->playdesk);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::Table);
    QCOMPARE(board->text(QAccessible::Name), QString("Spelplan"));
    QCOMPARE(board->text(QAccessible::Description), QString("9 rader, 9 kolumner"));
    QVERIFY(!board->tableInterface());
    QCOMPARE(board->childCount(), 81);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int index = (row - 1) * 9 + column - 1;
            QAccessibleInterface* c = board->child(index);
            QVERIFY(c);
            QCOMPARE(c->object(), static_cast<QObject*>(cell(*m_window, row, column)));
            QCOMPARE(c->role(), QAccessible::Cell);
            QVERIFY(!c->tableCellInterface());
            QCOMPARE(board->indexOfChild(c), index);
            QCOMPARE(c->parent(), board);
        }
    }
    QVERIFY(!board->child(81));
    QVERIFY(!board->child(-1));
}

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
    QAccessibleInterface* status = accessible(m_window->lblPlayer);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QString("Anna"));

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
    QCOMPARE(board->focusChild(), accessible(cell(*m_window, 5, 5)));

    UserInput::windowKey(m_window.get(), Qt::Key_Up);
    QAccessibleInterface* cursorCell = accessible(cell(*m_window, 4, 5));
    QCOMPARE(board->focusChild(), cursorCell);
    QVERIFY(cursorCell->state().focused);
    QVERIFY(cursorCell->state().focusable);
    QVERIFY(!accessible(cell(*m_window, 5, 5))->state().focused);

    m_window->playdesk->clearFocus();
    QVERIFY(!cursorCell->state().focused);
    QVERIFY(!board->focusChild());
}

// The status line's notification is its one child, so that Orca speaks it without calling
// it a notification; a screen reader hears it each time it is shown.
void TestAccessibility::theStatusLineHoldsTheAnnouncement()
{
    QAccessibleInterface* status = accessible(m_window->lblPlayer);
    QCOMPARE(status->childCount(), 1);
    QAccessibleInterface* announcement = status->child(0);
    QVERIFY(announcement);
    QCOMPARE(announcement->role(), QAccessible::Notification);
    QCOMPARE(announcement->parent(), status);
    QCOMPARE(status->indexOfChild(announcement), 0);
    AccessibleEvents::Clear();
    UserInput::click(cell(*m_window, 9, 1));
    QCOMPARE(announcement->text(QAccessible::Name), QString("Rad 9, kolumn 1: blå. Bertil"));
    QCOMPARE(AccessibleEvents::Announcements(), QStringList{"Rad 9, kolumn 1: blå. Bertil"});
}

// What a move makes a screen reader say: the cell claimed and its colour, then whose turn it
// is or who won and where the winning run lies; a refused move is said to be refused.
void TestAccessibility::movesAreAnnouncedCellFirst_data()
{
    QTest::addColumn<std::function<void(TmainFrm&)>>("play");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("a click claims") << std::function<void(TmainFrm&)>([](TmainFrm& w) {
        UserInput::click(cell(w, 9, 2));
    }) << QStringList{"Rad 9, kolumn 2: blå. Bertil"};
    QTest::newRow("Space claims the cursor's cell") << std::function<void(TmainFrm&)>([](TmainFrm& w) {
        UserInput::windowKey(&w, Qt::Key_Space);
    }) << QStringList{"Rad 5, kolumn 5: blå. Bertil"};
    QTest::newRow("a taken cell is refused") << std::function<void(TmainFrm&)>([](TmainFrm& w) {
        UserInput::click(cell(w, 9, 2));
        UserInput::click(cell(w, 9, 2));
    }) << QStringList{"Rad 9, kolumn 2: blå. Bertil", "Ogiltigt drag. Rad 9, kolumn 2: blå"};
    QTest::newRow("the fourth in a row wins") << std::function<void(TmainFrm&)>([](TmainFrm& w) {
        playBlueWin(w);
    }) << QStringList{"Rad 9, kolumn 1: blå. Bertil", "Rad 8, kolumn 1: röd. Anna", "Rad 9, kolumn 2: blå. Bertil",
                      "Rad 8, kolumn 2: röd. Anna", "Rad 9, kolumn 3: blå. Bertil", "Rad 8, kolumn 3: röd. Anna",
                      "Rad 9, kolumn 4: blå. Vinnare: Anna (blå), rad 9, kolumn 1–4"};
}

void TestAccessibility::movesAreAnnouncedCellFirst()
{
    QFETCH(std::function<void(TmainFrm&)>, play);
    QFETCH(QStringList, said);
    AccessibleEvents::Clear();
    play(*m_window);
    QCOMPARE(AccessibleEvents::Announcements(), said);
}

// At the start of a game the board has the focus, on the centre cell, and whose turn it is
// is said.
void TestAccessibility::aNewGameSaysWhoseTurnItIs()
{
    AccessibleEvents::Clear();
    {
        ModalDriver driver;
        expectQuestion(driver, "Nytt spel", Answer::Yes);
        expectNewGame(driver, m_window.get(), "Cecilia", "David");
        UserInput::click(m_window->btnNewGame);
        QTRY_COMPARE(driver.answered(), 4);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QTRY_COMPARE(AccessibleEvents::Announcements(), QStringList{"Cecilia"});
    // Offscreen, no window manager hands the activation back once the dialogs close.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_window->playdesk->hasFocus());
    QCOMPARE(accessible(m_window->playdesk)->focusChild(), accessible(cell(*m_window, 5, 5)));
    QTRY_VERIFY(heardFocusOn(cell(*m_window, 5, 5)));
}

// The name offered again is selected once the field has the focus: a screen reader reads the
// field with its selection then, and not ahead of the dialog as a selection of its own.
void TestAccessibility::anOfferedNameIsSelectedAsTheFieldTakesTheFocus()
{
    QList<HeardEvent> heard;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        QCOMPARE(dialog->edit->selectedText(), QString("Anna"));
        heard = AccessibleEvents::Heard();
        UserInput::key(Qt::Key_Return);
    });
    AccessibleEvents::Clear();
    QString answer;
    m_window->pelvarInputBox("Nytt spel", "Ange namnet på den blåa spelaren:", "Anna", answer);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(answer, QString("Anna"));

    qsizetype focused = -1;
    qsizetype selected = -1;
    for (qsizetype i = 0; i < heard.size(); ++i) {
        const bool onField = heard[i].className == "QLineEdit" && heard[i].name.startsWith("Ange");
        if (onField && heard[i].type == QAccessible::Focus && focused < 0)
            focused = i;
        if (onField && heard[i].type == QAccessible::TextSelectionChanged && heard[i].selection == "Anna" && selected < 0)
            selected = i;
    }
    QVERIFY2(focused >= 0, "the field was never reported focused");
    QVERIFY2(selected > focused, "the name was selected before the field had the focus");
}

// Fading out after "Avsluta", the window is no longer the active one for a screen reader,
// which then says nothing of it as the question closes.
void TestAccessibility::aClosingWindowIsNotActive()
{
    QVERIFY(accessible(m_window.get())->state().active);
    AccessibleEvents::Clear();
    {
        ModalDriver driver;
        expectQuestion(driver, "Avsluta", Answer::Yes);
        UserInput::click(m_window->btnExit);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QVERIFY(m_window->FadingOut());
    m_window->activateWindow(); // as a window manager does when the question closes
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(!accessible(m_window.get())->state().active);
    QCOMPARE(AccessibleEvents::Announcements(), QStringList());
}

void TestAccessibility::pressingACellClaimsItAsAClickWould()
{
    QAccessibleInterface* c = accessible(cell(*m_window, 9, 3));
    QVERIFY(c->actionInterface());
    QVERIFY(c->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    c->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Board(9, 3), BluePiece);
    QCOMPARE(c->text(QAccessible::Name), QString("Rad 9, kolumn 3: blå"));
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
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
        QVERIFY(!iface->state().checkable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The main window's children as a screen reader lists them, board and buttons included.
    QAccessibleInterface* window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Pelvar"));
    QStringList roles;
    for (int i = 0; i < window->childCount(); ++i)
        roles << QString::number(window->child(i)->role());
    QVERIFY(roles.contains(QString::number(QAccessible::Table)));
    QCOMPARE(roles.count(QString::number(QAccessible::PushButton)), 5);
    QVERIFY(roles.contains(QString::number(QAccessible::StatusBar)));
}

void TestAccessibility::clockIsTextWithTheLongDateAsItsDescription()
{
    QAccessibleInterface* clock = accessible(m_window->lblClock);
    QCOMPARE(clock->role(), QAccessible::StaticText);
    QCOMPARE(clock->text(QAccessible::Name), m_window->lblClock->text());
    QCOMPARE(clock->text(QAccessible::Description), LongDateText(QDate::currentDate(), QLocale()));
}

void TestAccessibility::optionsTogglesAreCheckableAndTheRunLengthNamesItsValue()
{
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
        QCOMPARE(bool(iface->state().checked), button->Down());
    }
    QVERIFY(!accessible(options->btnOK)->state().checkable);
    QVERIFY(!accessible(options->btnN)->state().checkable);

    // Toggled through the screen reader's action, as a click would: Down and checked follow.
    // Like a click, the action needs the dialog on screen.
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options.get()));
    QAccessibleInterface* fill = accessible(options->btnFill);
    fill->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(options->btnFill->Down());
    QVERIFY(fill->state().checked);

    QAccessibleInterface* run = accessible(options->btnN);
    QCOMPARE(run->text(QAccessible::Name), QString("4 i rad"));
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(run->text(QAccessible::Name), QString("5 i rad"));
}

void TestAccessibility::promptsNameTheirFieldAndDescribeTheirQuestion()
{
    QString fieldName;
    QString fieldRole;
    QString promptCaption;
    QString questionDescription;
    QString questionCaption;
    QString questionRole;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        QAccessibleInterface* field = accessible(dialog->edit);
        fieldName = field->text(QAccessible::Name);
        fieldRole = QString::number(field->role());
        promptCaption = accessible(dialog)->text(QAccessible::Name);
        UserInput::key(Qt::Key_Return);
    });
    driver.expect<TpqbFrm>([&](TpqbFrm* dialog) {
        QAccessibleInterface* box = accessible(dialog);
        questionDescription = box->text(QAccessible::Description);
        questionCaption = box->text(QAccessible::Name);
        questionRole = QString::number(box->role());
        UserInput::click(dialog->btnNo);
    });
    QString answer;
    m_window->pelvarInputBox("Nytt spel", "Ange namnet på den blåa spelaren:", "Anna", answer);
    m_window->pelvarQuestBox("Vill du avbryta aktuell omgång?", "Avsluta");
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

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
    QVERIFY(link->text(QAccessible::Name).startsWith("http"));
    QCOMPARE(link->text(QAccessible::Value), about->Hyperlink1->URL);
    QCOMPARE(accessible(about->btnOK)->text(QAccessible::Name), QString("OK"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
