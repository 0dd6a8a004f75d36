// tst_newgame.cpp: the new-game sequence, and what Nytt spel, Alternativ, Om... and Avsluta ask first.
#include "MainWindowTesting.h"
#include "aboutWin.h"

#include <QTimer>

using namespace MainWindowTesting;

namespace {

const QString bluePrompt = QStringLiteral("Ange namnet på den blåa spelaren:");
const QString redPrompt = QStringLiteral("Ange namnet på den röda spelaren:");
const QString abandonQuestion = QStringLiteral("Vill du avbryta aktuell omgång?");
const QList<bool> defaultToggles{false, true, true, true, true}; // Fill, Hor, Vert, DP, DM

// Options for a game that differs from the defaults everywhere it can: gravity on, six in a
// row, no rising diagonal.
void changeEveryKindOfRule(ToptionsFrm* dialog)
{
    UserInput::click(dialog->btnFill);
    UserInput::click(dialog->btnN);
    UserInput::click(dialog->btnN);
    UserInput::click(dialog->btnDP);
    UserInput::click(dialog->btnOK);
}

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
    void declinedNewGameChangesNothing_data();
    void declinedNewGameChangesNothing();
    void optionsDuringAGameAskFirst_data();
    void optionsDuringAGameAskFirst();
    void aboutNeverAsks_data();
    void aboutNeverAsks();
    void quitDuringAGameAsksFirst_data();
    void quitDuringAGameAsksFirst();
    void quitAfterAWinFadesOutWithoutAQuestion();

private:
    std::unique_ptr<TmainFrm> m_window;
};

void TestNewGame::initTestCase()
{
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

    auto window = std::make_unique<TmainFrm>();
    NewGameSeen seen;
    ModalDriver driver;
    expectNewGame(driver, window.get(), "Åsa", "Örjan", &seen);
    window->FormCreate();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    QCOMPARE(seen.prompts, QStringList({bluePrompt, redPrompt}));
    QCOMPARE(seen.defaults, QStringList({"Gammal blå", "Gammal röd"}));
    QCOMPARE(seen.selected, QStringList({"Gammal blå", "Gammal röd"}));
    QCOMPARE(seen.optionsN, QString("4 i rad"));
    QCOMPARE(seen.optionsDown, defaultToggles);
    QCOMPARE(seen.windowVisible, QList<bool>({false, false, false}));
    QCOMPARE(seen.owners, QList<QWidget*>({window.get(), window.get(), window.get()}));

    QCOMPARE(BlueName, QString("Åsa"));
    QCOMPARE(RedName, QString("Örjan"));
    QCOMPARE(window->lblPlayer->text(), QString("Åsa"));
    QCOMPARE(describeRules(), defaultRules);
    QVERIFY(GameActive);
    QVERIFY(!RedToMove);
    QCOMPARE(Board, TMatrix{});
    QVERIFY_BOARD_MATCHES_CELLS(*window->playdesk);
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), screenSize()));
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
    auto window = std::make_unique<TmainFrm>();
    ModalDriver driver;
    for (bool blue : {true, false}) {
        driver.expect<TpibFrm>([close = blue == closeBlue](TpibFrm* dialog) {
            if (close)
                dialog->close();
            else
                UserInput::key(Qt::Key_Return);
        }, "Nytt spel");
    }
    driver.expect<ToptionsFrm>([](ToptionsFrm*) { UserInput::key(Qt::Key_Return); }, "Alternativ");
    window->FormCreate();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    QCOMPARE(BlueName, closeBlue ? QString() : QString("Anna"));
    QCOMPARE(RedName, closeBlue ? QString("Bertil") : QString());
    QCOMPARE(window->lblPlayer->text(), BlueName);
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
    startShown(m_window, "Anna", "Bertil", changeEveryKindOfRule);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    QCOMPARE(describeRules(), QString("fill 1 hor 1 vert 1 dp 0 dm 1 n 6"));
    if (won) {
        playBlueWin(w, 6);
        QVERIFY(!GameActive);
    } else {
        UserInput::click(cell(w, 9, 1));
        UserInput::click(cell(w, 9, 2));
        QCOMPARE(Board(9, 2), std::int32_t(RedPiece));
    }

    NewGameSeen seen;
    QString question;
    QWidget* questionOwner = nullptr;
    ModalDriver driver;
    if (!won)
        expectQuestion(driver, "Nytt spel", Answer::Yes, &question, &questionOwner);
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
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.playdesk));
    QVERIFY(!w.OpenTimer->isActive()); // no new fade
    QCOMPARE(w.Opacity(), 255);
}

void TestNewGame::declinedNewGameChangesNothing_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Nej") << int(Answer::No);
    QTest::newRow("question closed from the title bar") << int(Answer::TitleBarClose);
}

void TestNewGame::declinedNewGameChangesNothing()
{
    QFETCH(int, answer);
    startShown(m_window, "Anna", "Bertil", changeEveryKindOfRule);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 4));
    UserInput::click(cell(w, 8, 4));
    UserInput::click(cell(w, 9, 5));
    QVERIFY(RedToMove);
    const GameSnapshot before = GameSnapshot::take(w);

    QString question;
    ModalDriver driver(1500); // a prompt after the question would be a fault
    expectQuestion(driver, "Nytt spel", Answer(answer), &question);
    UserInput::click(w.btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(question, abandonQuestion);
    QCOMPARE(w.lblPlayer->text(), QString("Bertil"));
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(w), before);
}

void TestNewGame::optionsDuringAGameAskFirst_data()
{
    QTest::addColumn<bool>("won");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Ja") << false << int(Answer::Yes) << true;
    QTest::newRow("Nej") << false << int(Answer::No) << false;
    QTest::newRow("question closed from the title bar") << false << int(Answer::TitleBarClose) << false;
    QTest::newRow("after a win, no question") << true << -1 << true;
}

// Whatever the answer, the position stays; only an opened dialog changes the rules.
void TestNewGame::optionsDuringAGameAskFirst()
{
    QFETCH(bool, won);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    if (won) {
        playBlueWin(w);
    } else {
        UserInput::click(cell(w, 9, 1));
        UserInput::click(cell(w, 5, 5));
    }
    const GameSnapshot before = GameSnapshot::take(w);

    QString question;
    QWidget* optionsOwner = nullptr;
    QString rowLengthShown;
    ModalDriver driver(1500);
    if (answer >= 0)
        expectQuestion(driver, "Alternativ", Answer(answer), &question);
    if (opens) {
        driver.expect<ToptionsFrm>(
            [&](ToptionsFrm* dialog) {
                optionsOwner = dialog->parentWidget();
                rowLengthShown = dialog->btnN->Caption();
                UserInput::click(dialog->btnN);
                UserInput::click(dialog->btnOK);
            },
            "Alternativ");
    }
    UserInput::click(w.btnOptions);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    if (answer >= 0)
        QCOMPARE(question, QString("Ändra alternativ under pågående spel?"));
    const GameSnapshot after = GameSnapshot::take(w);
    QCOMPARE_GAME(after, before);
    if (opens) {
        QCOMPARE(optionsOwner, &w);
        QCOMPARE(rowLengthShown, QString("4 i rad"));
        QCOMPARE(after.rules, QString("fill 0 hor 1 vert 1 dp 1 dm 1 n 5"));
    } else {
        QCOMPARE(after.rules, before.rules);
    }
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
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(w), before);
}

void TestNewGame::quitDuringAGameAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Ja") << int(Answer::Yes);
    QTest::newRow("Nej") << int(Answer::No);
    QTest::newRow("question closed from the title bar") << int(Answer::TitleBarClose);
}

void TestNewGame::quitDuringAGameAsksFirst()
{
    QFETCH(int, answer);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 3));
    const GameSnapshot before = GameSnapshot::take(w);

    QString question;
    QWidget* owner = nullptr;
    ModalDriver driver(1500);
    expectQuestion(driver, "Avsluta", Answer(answer), &question, &owner);
    UserInput::click(w.btnExit);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(question, abandonQuestion);
    QCOMPARE(owner, &w);

    if (Answer(answer) == Answer::Yes) {
        QVERIFY(w.CloseTimer->isActive());
        QCOMPARE(visibleOf(fadedControls(w)), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
        return;
    }
    QCOMPARE(visibleOf(fadedControls(w)).size(), fadedControls(w).size());
    QVERIFY(w.isVisible());
    QVERIFY(!w.CloseTimer->isActive());
    QCOMPARE(w.Opacity(), 255);
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(w), before);
    // The game goes on: red moves next.
    UserInput::click(cell(w, 9, 4));
    QCOMPARE(Board(9, 4), std::int32_t(RedPiece));
}

void TestNewGame::quitAfterAWinFadesOutWithoutAQuestion()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    playBlueWin(w);
    QCOMPARE(w.lblPlayer->text(), QString("Vinnare: Anna (blå)"));

    ModalDriver driver(1000);
    UserInput::click(w.btnExit);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(w.CloseTimer->isActive());
    QCOMPARE(visibleOf(fadedControls(w)), QStringList());
    QVERIFY(w.bg->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

QTEST_MAIN(TestNewGame)
#include "tst_newgame.moc"
