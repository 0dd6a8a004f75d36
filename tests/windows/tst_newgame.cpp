// tst_newgame.cpp: the new-game sequence, and what Nytt spel, Alternativ, Om... and Avsluta ask first.
#include "MainWindowTesting.h"
#include "aboutWin.h"

#include <QTimer>

using namespace MainWindowTesting;

namespace {

// Exercises the dialogs behind the main window's buttons and checks which questions come up, who
// owns them and what they leave of the names, rules and position. A case queues the dialogs it
// expects in a ModalDriver, triggers the action and looks at driver.problems() first, since later
// checks mean little if the dialogs went another way. Names, rules and board are also read from
// variables outside the window, which cleanup does not reset, so a case that depends on them sets
// them or starts a new game. Most cases use the shown window from startShown; those about the
// hidden window build their own.
const QString bluePrompt = QStringLiteral("Ange namnet på den blåa spelaren:");
const QString redPrompt = QStringLiteral("Ange namnet på den röda spelaren:");
const QString abandonQuestion = QStringLiteral("Vill du avbryta aktuell omgång?");
const QString optionsQuestion = QStringLiteral("Ändra alternativ under pågående spel?");
const QString scenarioQuestion = QStringLiteral("Starta scenario under pågående spel?");
const QList<bool> defaultToggles{false, true, true, true, true}; // Fill, Hor, Vert, DP, DM

// Options for a game that differs from the defaults everywhere it can: gravity on, six in a
// row, no rising diagonal.
void changeEveryKindOfRule(ToptionsFrm* dialog)
{
    // The clicks change what the dialog shows, so the outcome holds only from the defaults:
    // gravity goes from off to on, the row length from 4 to 5 to 6, and the DP diagonal from on to
    // off.
    UserInput::click(dialog->btnFill);
    UserInput::click(dialog->btnN);
    UserInput::click(dialog->btnN);
    UserInput::click(dialog->btnDP);
    UserInput::click(dialog->btnOK);
}

// The form that describeRules returns: 1 for a rule that is on, 0 for one that is off, and the row
// length after n.
const QString defaultRules = QStringLiteral("fill 0 hor 1 vert 1 dp 1 dm 1 n 4");

} // namespace

class TestNewGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void startAsksBothNamesThenTheOptionsBeforeTheWindowShows();
    void promptClosedFromTheTitleBarEmptiesThatName_data();
    void promptClosedFromTheTitleBarEmptiesThatName();
    void everyNewGameStartsFromTheDefaultsWithThePreviousNamesOffered_data();
    void everyNewGameStartsFromTheDefaultsWithThePreviousNamesOffered();
    void declinedQuestionChangesNothing_data();
    void declinedQuestionChangesNothing();
    void optionsDuringAGameAskFirst_data();
    void optionsDuringAGameAskFirst();
    void aboutNeverAsks_data();
    void aboutNeverAsks();
    void quitDuringAGameAsksFirst();
    void quitAfterAWinFadesOutWithoutAQuestion();

private:
    // Filled by startShown. Cases that need the window unseen keep a local one instead.
    std::unique_ptr<TmainFrm> m_window;
};

void TestNewGame::initTestCase()
{
    // The quit cases hide the window, and Qt would otherwise take the loss of the last one as a
    // reason to end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QCOMPARE(screenSize(), QSize(1920, 1080));
}

void TestNewGame::cleanup()
{
    m_window.reset();
}

// What the previous run of the sequence left behind is offered or reset; the window stays
// unseen until the three dialogs are answered.
void TestNewGame::startAsksBothNamesThenTheOptionsBeforeTheWindowShows()
{
    // Everything set here differs from what a new game should begin with, for example a row length
    // of 6 instead of 4 and red to move instead of blue, so a value that is not reset shows up
    // below.
    BlueName = "Gammal blå";
    RedName = "Gammal röd";
    FillDown = true;
    RowLength = 6;
    WinVertical = false;
    GameActive = false;
    RedToMove = true;
    Board = ParseBoard("BR......."
                       "........."
                       "........."
                       "........."
                       "........."
                       "........."
                       "........."
                       "........."
                       ".........");

    auto window = MainWindowTesting::newMainWindow();
    NewGameSeen seen;
    runNewGame(*window, "Åsa", "Örjan", &seen);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(seen.prompts, QStringList({bluePrompt, redPrompt}));
    QCOMPARE(seen.defaults, QStringList({"Gammal blå", "Gammal röd"}));
    // The whole offered name is selected, so typing replaces it and Return alone keeps it.
    QCOMPARE(seen.selected, QStringList({"Gammal blå", "Gammal röd"}));
    QCOMPARE(seen.optionsN, QString("4 i rad"));
    QCOMPARE(seen.optionsDown, defaultToggles);
    // One entry for each dialog: the two name prompts and the options.
    QCOMPARE(seen.windowVisible, QList<bool>({false, false, false}));
    QCOMPARE(seen.owners, QList<QWidget*>({window.get(), window.get(), window.get()}));

    QCOMPARE(BlueName, QString("Åsa"));
    QCOMPARE(RedName, QString("Örjan"));
    QCOMPARE(window->lblPlayer->text(), QString("Åsa"));
    QCOMPARE(describeRules(), defaultRules);
    QVERIFY(GameActive);
    QVERIFY(!RedToMove);
    // A default TMatrix is the empty board, so the two pieces placed above must be gone.
    QCOMPARE(Board, TMatrix{});
    QVERIFY_BOARD_MATCHES_CELLS(*window->playdesk);
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), screenSize()));
    // The position is checked against a range rather than one fixed point, so the message gives
    // the actual coordinates.
    QVERIFY2(boardInTabledRange(*window), qPrintable(QString("board at %1, %2")
                                                       .arg(window->playdesk->x())
                                                       .arg(window->playdesk->y())));
    QVERIFY(!window->isVisible());
}

void TestNewGame::promptClosedFromTheTitleBarEmptiesThatName_data()
{
    QTest::addColumn<bool>("closeBlue");
    QTest::newRow("blue's prompt closed") << true;
    QTest::newRow("red's prompt closed") << false;
}

// The offered default is not kept: a prompt that ends without OK leaves the name empty.
void TestNewGame::promptClosedFromTheTitleBarEmptiesThatName()
{
    QFETCH(bool, closeBlue);
    BlueName = "Anna";
    RedName = "Bertil";
    auto window = MainWindowTesting::newMainWindow();
    // This form of runNewGame takes a function that queues the dialogs, which lets the case close
    // a prompt instead of filling it in.
    runNewGame(*window, [closeBlue](ModalDriver& driver) {
        for (bool blue : {true, false}) {
            // The handler runs later, when the prompt opens, and the loop variable is gone by
            // then, so the decision is stored in the lambda. With closeBlue false, blue's prompt
            // gets true == false and is accepted with Return; red's gets false == false and is
            // closed.
            driver.expect<TpibFrm>([close = blue == closeBlue](TpibFrm* dialog) {
                if (close)
                    dialog->close();
                else
                    UserInput::key(Qt::Key_Return);
            }, "Nytt spel");
        }
        driver.expect<ToptionsFrm>([](ToptionsFrm*) { UserInput::key(Qt::Key_Return); }, "Alternativ");
    });
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(BlueName, closeBlue ? QString() : QString("Anna"));
    QCOMPARE(RedName, closeBlue ? QString("Bertil") : QString());
    // Blue begins, so the label shows blue's name even when it is empty.
    QCOMPARE(window->lblPlayer->text(), BlueName);
    // An empty name does not keep the game from starting.
    QVERIFY(GameActive);
}

void TestNewGame::everyNewGameStartsFromTheDefaultsWithThePreviousNamesOffered_data()
{
    QTest::addColumn<bool>("won"); // else the game runs and the question is answered "Ja"
    QTest::newRow("after a win, no question") << true;
    QTest::newRow("during a game, Ja") << false;
}

void TestNewGame::everyNewGameStartsFromTheDefaultsWithThePreviousNamesOffered()
{
    QFETCH(bool, won);
    // The first game is played with changed rules, because a reset to the defaults could not be
    // seen if they were already in force.
    startShown(m_window, "Anna", "Bertil", changeEveryKindOfRule);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    QCOMPARE(describeRules(), QString("fill 1 hor 1 vert 1 dp 0 dm 1 n 6"));
    if (won) {
        // The changed rules ask for six in a row, so the helper is told to build a row of that
        // length.
        playBlueWin(w, 6);
        QVERIFY(!GameActive);
    } else {
        // Gravity is on in this game. Both cells are on the bottom row, so the pieces stay where
        // they are clicked, and the second one is red's.
        UserInput::click(cell(w, 9, 1));
        UserInput::click(cell(w, 9, 2));
        QCOMPARE(Board(9, 2), std::int32_t(RedPiece));
    }

    NewGameSeen seen;
    QString question;
    QWidget* questionOwner = nullptr;
    ModalDriver driver;
    // The question comes before the name prompts, so it must be queued ahead of them. After a win
    // none is queued, and one that appeared would count as a problem.
    if (!won)
        expectQuestion(driver, "Nytt spel", Answer::Yes, &question, &questionOwner);
    // An empty name here means that the offered one is accepted, which is why red is still
    // "Bertil" below.
    expectNewGame(driver, &w, "Cilla", "", &seen);
    UserInput::click(w.btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    if (!won) {
        QCOMPARE(question, abandonQuestion);
        QCOMPARE(questionOwner, &w);
    }
    QCOMPARE(seen.prompts, QStringList({bluePrompt, redPrompt}));
    QCOMPARE(seen.defaults, QStringList({"Anna", "Bertil"}));
    QCOMPARE(seen.selected, QStringList({"Anna", "Bertil"}));
    QCOMPARE(seen.optionsN, QString("4 i rad"));
    QCOMPARE(seen.optionsDown, defaultToggles);
    QCOMPARE(seen.owners, QList<QWidget*>({&w, &w, &w}));

    QCOMPARE(describeRules(), defaultRules);
    QCOMPARE(BlueName, QString("Cilla"));
    QCOMPARE(RedName, QString("Bertil"));
    QCOMPARE(w.lblPlayer->text(), QString("Cilla"));
    QVERIFY(GameActive);
    QVERIFY(!RedToMove);
    QCOMPARE(Board, TMatrix{});
    QVERIFY_BOARD_MATCHES_CELLS(*w.playdesk);
    QVERIFY(boardInTabledRange(w));
    QVERIFY(w.playdesk->isVisible());
    // The window's own focus is on the board, ready for when the window is active again.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.playdesk));
    w.activateWindow();
    // QApplication::focusWidget() gives a widget only while one of the application's windows is
    // active, so the check has to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.playdesk));
    QVERIFY(!w.OpenTimer->isActive()); // no new fade
    QCOMPARE(w.Opacity(), 255);
}

void TestNewGame::declinedQuestionChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("shortcut"); // 0: the button is clicked
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("question");
    // The Answer is carried as an int and cast back in the case, which saves making the enum known
    // to Qt's meta-type system.
    QTest::addColumn<int>("answer");

    struct Asking {
        const char* name;
        const char* button;
        const char* keys;
        QKeyCombination shortcut;
        // The title expected on the question, which need not be the button's own: Scenario asks
        // under "Alternativ".
        const char* caption;
        QString question;
    };
    const Asking askings[] = {
        {"Nytt spel", "btnNewGame", "Ctrl+N", Qt::CTRL | Qt::Key_N, "Nytt spel", abandonQuestion},
        {"Alternativ", "btnOptions", "Ctrl+O", Qt::CTRL | Qt::Key_O, "Alternativ", optionsQuestion},
        {"Scenario", "btnScenario", "Ctrl+R", Qt::CTRL | Qt::Key_R, "Alternativ", scenarioQuestion},
        {"Avsluta", "btnExit", "Ctrl+Q", Qt::CTRL | Qt::Key_Q, "Avsluta", abandonQuestion},
    };
    const std::pair<const char*, Answer> declines[] = {{"Nej", Answer::No},
                                                       {"closed from the title bar", Answer::TitleBarClose}};
    // Four askings, two ways to decline and two ways to trigger give 16 rows, with names such as
    // "Nytt spel by Ctrl+N, Nej".
    for (const Asking& asking : askings) {
        for (const auto& [declined, answer] : declines) {
            for (bool byKey : {false, true}) {
                QTest::addRow("%s by %s, %s", asking.name, byKey ? asking.keys : "click", declined)
                    << asking.button << (byKey ? asking.shortcut.toCombined() : 0) << asking.caption
                    << asking.question << int(answer);
            }
        }
    }
}

// Whichever button or shortcut asks, a declined question leaves the game, the rules, the board
// and the window as they were, and the game goes on.
void TestNewGame::declinedQuestionChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(int, shortcut);
    QFETCH(QString, caption);
    QFETCH(QString, question);
    QFETCH(int, answer);
    startShown(m_window, "Anna", "Bertil", changeEveryKindOfRule);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    // Gravity is on, so the cells are chosen to need no fall: (8, 4) rests on (9, 4), and (9, 5)
    // is on the bottom row. After three moves it is red's turn.
    UserInput::click(cell(w, 9, 4));
    UserInput::click(cell(w, 8, 4));
    UserInput::click(cell(w, 9, 5));
    QVERIFY(RedToMove);
    // Taken after the moves and before the question, so any change it shows comes from the
    // question.
    const GameSnapshot before = GameSnapshot::take(w);

    QString asked;
    QWidget* owner = nullptr;
    ModalDriver driver(1500); // a dialog after the question would be a fault
    expectQuestion(driver, caption, Answer(answer), &asked, &owner);
    if (shortcut != 0)
        UserInput::windowKey(&w, QKeyCombination::fromCombined(shortcut));
    else
        UserInput::click(w.findChild<TFlatButton*>(button));
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    // Exactly one dialog: the question came, and nothing followed it.
    QCOMPARE(driver.answered(), 1);
    QCOMPARE(asked, question);
    QCOMPARE(owner, &w);

    // The label names the player to move, which is still red.
    QCOMPARE(w.lblPlayer->text(), QString("Bertil"));
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(w), before);
    // Equal counts mean that none of these controls was hidden, as they would be at the start of a
    // fade-out.
    QCOMPARE(visibleOf(fadedControls(w)).size(), fadedControls(w).size());
    QVERIFY(w.isVisible());
    QVERIFY(!w.CloseTimer->isActive());
    QCOMPARE(w.Opacity(), 255);
    // The game goes on: red moves next (on the bottom row, gravity being on).
    UserInput::click(cell(w, 9, 3));
    QCOMPARE(Board(9, 3), std::int32_t(RedPiece));
}

void TestNewGame::optionsDuringAGameAskFirst_data()
{
    QTest::addColumn<bool>("won");
    QTest::newRow("Ja") << false;
    QTest::newRow("after a win, no question") << true;
}

// The dialog opens once confirmed, or at once after a win; the position stays, only the
// rules change. (Declined: declinedQuestionChangesNothing.)
void TestNewGame::optionsDuringAGameAskFirst()
{
    QFETCH(bool, won);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    if (won) {
        playBlueWin(w);
    } else {
        UserInput::click(cell(w, 9, 1));
        // A cell in the middle of the board can be taken because gravity is off under the default
        // rules.
        UserInput::click(cell(w, 5, 5));
    }
    const GameSnapshot before = GameSnapshot::take(w);

    QString question;
    QWidget* optionsOwner = nullptr;
    QString rowLengthShown;
    ModalDriver driver(1500);
    if (!won)
        expectQuestion(driver, "Alternativ", Answer::Yes, &question);
    // Capturing by reference works because the handler runs during the click below, while these
    // locals still exist.
    driver.expect<ToptionsFrm>(
        [&](ToptionsFrm* dialog) {
            optionsOwner = dialog->parentWidget();
            // Read before the next click, which moves the row length on from 4 to 5.
            rowLengthShown = dialog->btnN->Caption();
            UserInput::click(dialog->btnN);
            UserInput::click(dialog->btnOK);
        },
        "Alternativ");
    UserInput::click(w.btnOptions);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    if (!won)
        QCOMPARE(question, optionsQuestion);
    const GameSnapshot after = GameSnapshot::take(w);
    // The rules are meant to differ here, so this comparison leaves them out; they are checked on
    // their own below.
    QCOMPARE_GAME(after, before);
    QCOMPARE(optionsOwner, &w);
    QCOMPARE(rowLengthShown, QString("4 i rad"));
    // Only n has changed, from 4 to 5, after the single click on btnN.
    QCOMPARE(after.rules, QString("fill 0 hor 1 vert 1 dp 1 dm 1 n 5"));
}

void TestNewGame::aboutNeverAsks_data()
{
    QTest::addColumn<bool>("won");
    QTest::newRow("during a game") << false;
    QTest::newRow("after a win") << true;
}

void TestNewGame::aboutNeverAsks()
{
    QFETCH(bool, won);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    if (won)
        playBlueWin(w);
    else
        UserInput::click(cell(w, 9, 9));
    const GameSnapshot before = GameSnapshot::take(w);

    QWidget* owner = nullptr;
    ModalDriver driver(1500);
    // No question is queued for either row, so one that appeared would be reported as a problem.
    driver.expect<TaboutFrm>(
        [&](TaboutFrm* dialog) {
            owner = dialog->parentWidget();
            UserInput::key(Qt::Key_Return);
        },
        "Om Pelvar");
    UserInput::click(w.btnAbout);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(owner, &w);
    QCOMPARE(w.findChildren<TPelvarDialog*>().size(), 0); // destroyed once closed
    // Unlike the options case, this compares everything in the snapshot, since reading about the
    // game must not alter it.
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(w), before);
}

// Confirmed, the window fades out. (Declined: declinedQuestionChangesNothing.)
void TestNewGame::quitDuringAGameAsksFirst()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 3));

    QString question;
    QWidget* owner = nullptr;
    ModalDriver driver(1500);
    expectQuestion(driver, "Avsluta", Answer::Yes, &question, &owner);
    UserInput::click(w.btnExit);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(question, abandonQuestion);
    QCOMPARE(owner, &w);
    // Has to be checked before the wait below, because the fade is still running at this point.
    QVERIFY(w.CloseTimer->isActive());
    // The controls disappear at once; only what is left of the window takes part in the fade.
    QCOMPARE(visibleOf(fadedControls(w)), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

void TestNewGame::quitAfterAWinFadesOutWithoutAQuestion()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    playBlueWin(w);
    // Confirms that the game has been won, the state in which leaving needs no question.
    QCOMPARE(w.lblPlayer->text(), QString("Vinnare: Anna (blå)"));

    // Nothing is queued, so any dialog raised by the click counts as a problem.
    ModalDriver driver(1000);
    UserInput::click(w.btnExit);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(w.CloseTimer->isActive());
    QCOMPARE(visibleOf(fadedControls(w)), QStringList());
    // The background is not among the faded controls. It stays visible and fades together with the
    // window.
    QVERIFY(w.bg->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

QTEST_MAIN(TestNewGame)
#include "tst_newgame.moc"
