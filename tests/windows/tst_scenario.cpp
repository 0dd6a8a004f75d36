// tst_scenario.cpp: the Scenario button: its question, the seven positions drawn, what carries over, fairness.
#include "Beep.h"
#include "MainWindowTesting.h"
#include "SharedMainWindow.h"

#include <array>

using namespace MainWindowTesting;

namespace {

// The seven start positions, as the players see them.
const std::array<const char*, 7> positions{
    // 0: the border
    "BRBRBRBRB"
    "R.......R"
    "B.......B"
    "R.......R"
    "B.......B"
    "R.......R"
    "B.......B"
    "R.......R"
    "BRBRBRBRB",
    // 1: the falling diagonal
    "B........"
    ".R......."
    "..B......"
    "...R....."
    "....B...."
    ".....R..."
    "......B.."
    ".......R."
    "........B",
    // 2: the rising diagonal
    "........R"
    ".......B."
    "......R.."
    ".....B..."
    "....R...."
    "...B....."
    "..R......"
    ".B......."
    "R........",
    // 3: the two top rows
    "BRBRBRBRB"
    "RBRBRBRBR"
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........",
    // 4: the two bottom rows
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "BRBRBRBRB"
    "RBRBRBRBR",
    // 5: the two left columns
    "BR......."
    "RB......."
    "BR......."
    "RB......."
    "BR......."
    "RB......."
    "BR......."
    "RB......."
    "BR.......",
    // 6: the two right columns
    ".......BR"
    ".......RB"
    ".......BR"
    ".......RB"
    ".......BR"
    ".......RB"
    ".......BR"
    ".......RB"
    ".......BR",
};

// Which of the seven positions the board holds; -1 for none.
int loadedPosition()
{
    for (int k = 0; k < int(positions.size()); ++k) {
        if (Board == ParseBoard(positions[k]))
            return k;
    }
    return -1;
}

const QString scenarioQuestion = QStringLiteral("Starta scenario under pågående spel?");

} // namespace

class TestScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void afterAWinStartsAtOnceWithBlueToMove();
    void duringAGameAsksFirst();
    void eachPositionIsDrawnExactly();
    void firstClickAfterAScenarioPlacesBlue();
    void rulesCarryOverAndGravityHoldsOnTheLoadedPosition();
    void positionsComeUpEquallyOften();

private:
    // A press of "Scenario" when no game runs, so nothing is asked.
    void pressWithoutQuestion();

    // Every test function plays on one window, from a new game.
    SharedMainWindow m_shown{SharedMainWindow::PerTest};
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

void TestScenario::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestScenario::init()
{
    m_shown.start();
}

void TestScenario::cleanup()
{
    m_shown.finish();
}

void TestScenario::pressWithoutQuestion()
{
    GameActive = false; // as after a win
    UserInput::click(m_window->btnScenario);
}

void TestScenario::afterAWinStartsAtOnceWithBlueToMove()
{
    TmainFrm& w = *m_window;
    playBlueWin(w);
    QCOMPARE(w.lblPlayer->text(), QString("Vinnare: Anna (blå)"));
    const QPoint place = w.playdesk->pos();

    ModalDriver driver(1000); // no question is expected
    UserInput::click(w.btnScenario);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    QVERIFY2(loadedPosition() >= 0, qPrintable(DrawBoard(Board)));
    QVERIFY_BOARD_MATCHES_CELLS(*w.playdesk);
    QCOMPARE(w.lblPlayer->text(), QString("Anna"));
    QVERIFY(!RedToMove);
    QVERIFY(GameActive);
    QCOMPARE(Winner, std::int32_t(BluePiece)); // untouched
    QCOMPARE(BlueName, QString("Anna"));
    QCOMPARE(RedName, QString("Bertil"));
    QCOMPARE(w.playdesk->pos(), place);
}

// Confirmed, one of the seven positions replaces the game. (Declined: tst_newgame's
// declinedQuestionChangesNothing.)
void TestScenario::duringAGameAsksFirst()
{
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 5));
    QVERIFY(RedToMove);
    QCOMPARE(w.lblPlayer->text(), QString("Bertil"));

    QString question;
    QWidget* owner = nullptr;
    ModalDriver driver(1500);
    expectQuestion(driver, "Alternativ", Answer::Yes, &question, &owner);
    UserInput::click(w.btnScenario);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(question, scenarioQuestion);
    QCOMPARE(owner, &w);

    QVERIFY2(loadedPosition() >= 0, qPrintable(DrawBoard(Board)));
    QVERIFY_BOARD_MATCHES_CELLS(*w.playdesk);
    QCOMPARE(w.lblPlayer->text(), QString("Anna"));
    QVERIFY(!RedToMove);
}

void TestScenario::eachPositionIsDrawnExactly()
{
    TmainFrm& w = *m_window;
    QList<int> order;
    for (int press = 0; press < 300 && order.size() < int(positions.size()); ++press) {
        pressWithoutQuestion();
        const int k = loadedPosition();
        QVERIFY2(k >= 0, qPrintable(DrawBoard(Board)));
        if (order.contains(k))
            continue;
        order << k;
        const QString disagreements = BoardCellDisagreements(*w.playdesk);
        QVERIFY2(disagreements.isEmpty(), qPrintable(QString("position %1:\n%2").arg(k).arg(disagreements)));
    }
    QCOMPARE(order.size(), int(positions.size()));
}

void TestScenario::firstClickAfterAScenarioPlacesBlue()
{
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 5));
    QVERIFY(RedToMove);
    ModalDriver driver;
    expectQuestion(driver, "Alternativ", Answer::Yes);
    UserInput::click(w.btnScenario);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));

    // (4, 7) is empty in all seven positions.
    UserInput::click(cell(w, 4, 7));
    QCOMPARE(Board(4, 7), std::int32_t(BluePiece));
    QCOMPARE(cell(w, 4, 7)->Color1(), clNavy);
    QCOMPARE(w.lblPlayer->text(), QString("Bertil"));
}

// Options changed during the game stay in force for the scenario: six in a row and gravity,
// under which the pieces of the position support those above them.
void TestScenario::rulesCarryOverAndGravityHoldsOnTheLoadedPosition()
{
    TmainFrm& w = *m_window;
    UserInput::click(cell(w, 9, 5));
    {
        ModalDriver driver;
        expectQuestion(driver, "Alternativ", Answer::Yes);
        driver.expect<ToptionsFrm>(
            [](ToptionsFrm* dialog) {
                UserInput::click(dialog->btnFill);
                UserInput::click(dialog->btnN);
                UserInput::click(dialog->btnN);
                UserInput::click(dialog->btnOK);
            },
            "Alternativ");
        UserInput::click(w.btnOptions);
        expectQuestion(driver, "Alternativ", Answer::Yes);
        UserInput::click(w.btnScenario);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QCOMPARE(describeRules(), QString("fill 1 hor 1 vert 1 dp 1 dm 1 n 6"));
    QCOMPARE(BlueName, QString("Anna"));
    QCOMPARE(RedName, QString("Bertil"));

    // With the two top rows loaded and gravity on, only the bottom row can be taken: the
    // pieces hang in the air, and row 3 under them rests on nothing.
    for (int press = 0; press < 300 && loadedPosition() != 3; ++press)
        pressWithoutQuestion();
    QCOMPARE(loadedPosition(), 3);
    QCOMPARE(describeRules(), QString("fill 1 hor 1 vert 1 dp 1 dm 1 n 6"));

    const int beeps = BeepCount();
    const TMatrix loaded = Board;
    UserInput::click(cell(w, 3, 5));
    UserInput::click(cell(w, 8, 5));
    QCOMPARE(BeepCount(), beeps + 2);
    QCOMPARE(Board, loaded);
    UserInput::click(cell(w, 9, 5));
    QCOMPARE(BeepCount(), beeps + 2);
    QCOMPARE(Board(9, 5), std::int32_t(BluePiece));
}

// Several thousand presses, a chi-square test over the seven positions. With six degrees of
// freedom, 30 is exceeded by chance about once in 25 000 runs; a choice that favours or never
// makes some position goes far beyond it.
void TestScenario::positionsComeUpEquallyOften()
{
    constexpr int presses = 3500;
    std::array<int, 7> counts{};
    for (int press = 0; press < presses; ++press) {
        pressWithoutQuestion();
        const int k = loadedPosition();
        QVERIFY2(k >= 0, qPrintable(DrawBoard(Board)));
        ++counts[k];
    }
    const double expected = double(presses) / counts.size();
    double chiSquare = 0;
    QStringList shown;
    for (int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
        shown << QString::number(count);
    }
    QVERIFY2(chiSquare < 30.0, qPrintable(QString("chi-square %1 for counts %2")
                                              .arg(chiSquare)
                                              .arg(shown.join(' '))));
}

QTEST_MAIN(TestScenario)
#include "tst_scenario.moc"
