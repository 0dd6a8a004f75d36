// tst_takeback.cpp: taking moves back (Ctrl+Z), making them again (Ctrl+Shift+Z, Ctrl+Y) and
// a hint (Ctrl+H): the cells as drawn, the position, whose turn it is, where the cursor goes,
// and what a screen reader is told.
#include "BoardKeyboard.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "SharedMainWindow.h"
#include "SharedPositions.h"
#include "WidgetPixels.h"

using namespace MainWindowTesting;

namespace {

const QKeyCombination TakeBack = Qt::CTRL | Qt::Key_Z;

// What happens between asking for a hint and its arrival.
enum class HintOvertaken { RunLengthChanged, GravitySwitchedOn, PositionStartedAgain, MoveTakenBack };

} // namespace

Q_DECLARE_METATYPE(HintOvertaken)

class TestTakeBack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aMoveTakenBackAndMadeAgain_data();
    void aMoveTakenBackAndMadeAgain();
    void aWinTakenBackIsAGameToPlayOn();
    void nothingBeforeTheStartingPosition_data();
    void nothingBeforeTheStartingPosition();
    void anotherMoveEndsWhatCouldBeMadeAgain();
    void aHintShowsTheCellToClaim_data();
    void aHintShowsTheCellToClaim();
    void aHintForAPositionPlayedOnIsDropped();
    void aHintOvertakenOnTheSamePositionIsDropped_data();
    void aHintOvertakenOnTheSamePositionIsDropped();

private:
    SharedMainWindow m_shown{SharedMainWindow::PerTest};
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

void TestTakeBack::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
}

void TestTakeBack::init()
{
    m_shown.start();
}

void TestTakeBack::cleanup()
{
    m_shown.finish();
}

void TestTakeBack::aMoveTakenBackAndMadeAgain_data()
{
    QTest::addColumn<int>("makeAgain");
    QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined();
    QTest::newRow("Ctrl+Y") << (Qt::CTRL | Qt::Key_Y).toCombined();
}

// The cell is drawn empty again, exactly as a new board draws it, and its player is to move;
// made again, the move is as it was.
void TestTakeBack::aMoveTakenBackAndMadeAgain()
{
    QFETCH(int, makeAgain);
    TGradientControl* claimed = cell(*m_window, 9, 1);
    const QImage empty = picture(*claimed);
    UserInput::click(claimed);
    UserInput::click(cell(*m_window, 8, 1));
    const QImage red = picture(*cell(*m_window, 8, 1));
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));

    UserInput::windowKey(m_window.get(), TakeBack);
    QCOMPARE(Board(8, 1), Empty);
    QCOMPARE(picture(*cell(*m_window, 8, 1)), empty);
    QVERIFY(RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
    QCOMPARE(announced(*m_window), QString("Rad 8, kolumn 1: tom. Bertil"));

    UserInput::windowKey(m_window.get(), TakeBack);
    QCOMPARE(Board(9, 1), Empty);
    QCOMPARE(picture(*claimed), empty);
    QVERIFY(!RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));

    UserInput::windowKey(m_window.get(), QKeyCombination::fromCombined(makeAgain));
    QCOMPARE(Board(9, 1), BluePiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
    UserInput::windowKey(m_window.get(), QKeyCombination::fromCombined(makeAgain));
    QCOMPARE(Board(8, 1), RedPiece);
    QCOMPARE(picture(*cell(*m_window, 8, 1)), red);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    QCOMPARE(announced(*m_window), QString("Rad 8, kolumn 1: röd. Anna"));
    // Nothing more to make again.
    const QString position = DrawBoard(Board);
    UserInput::windowKey(m_window.get(), QKeyCombination::fromCombined(makeAgain));
    QCOMPARE(DrawBoard(Board), position);
}

// Taking back the winning move opens the game again, with the winner to move; made again, it
// wins again.
void TestTakeBack::aWinTakenBackIsAGameToPlayOn()
{
    playBlueWin(*m_window);
    QVERIFY(!GameActive);
    QCOMPARE(m_window->lblPlayer->text(), QString("Vinnare: Anna (blå)"));

    UserInput::windowKey(m_window.get(), TakeBack);
    QVERIFY(GameActive);
    QCOMPARE(Board(9, 4), Empty);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    UserInput::click(cell(*m_window, 8, 5)); // a game to play on: red's turn comes after
    QCOMPARE(Board(8, 5), BluePiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));

    UserInput::windowKey(m_window.get(), TakeBack);
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_Y); // 8,5 again, not the win
    QCOMPARE(Board(8, 5), BluePiece);
    QCOMPARE(Board(9, 4), Empty);
    UserInput::windowKey(m_window.get(), TakeBack);
    UserInput::click(cell(*m_window, 9, 4));
    QVERIFY(!GameActive);
    QCOMPARE(m_window->lblPlayer->text(), QString("Vinnare: Anna (blå)"));
}

void TestTakeBack::nothingBeforeTheStartingPosition_data()
{
    QTest::addColumn<bool>("scenario");
    QTest::newRow("a new game") << false;
    QTest::newRow("a scenario") << true;
}

// A new game's empty board and a scenario's position are where taking back stops.
void TestTakeBack::nothingBeforeTheStartingPosition()
{
    QFETCH(bool, scenario);
    UserInput::click(cell(*m_window, 9, 1));
    UserInput::click(cell(*m_window, 8, 1)); // taken back, red would be to move
    if (scenario) {
        ModalDriver driver;
        expectQuestion(driver, "Alternativ", Answer::Yes);
        UserInput::click(m_window->btnScenario);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    } else {
        m_shown.start(); // the next new game
        if (QTest::currentTestFailed())
            return;
    }
    const QString position = DrawBoard(Board);
    const QString label = m_window->lblPlayer->text();
    UserInput::windowKey(m_window.get(), TakeBack);
    QCOMPARE(DrawBoard(Board), position);
    QCOMPARE(m_window->lblPlayer->text(), label);
    QVERIFY(GameActive);
}

// A move other than the one taken back ends what could be made again.
void TestTakeBack::anotherMoveEndsWhatCouldBeMadeAgain()
{
    UserInput::click(cell(*m_window, 9, 1));
    UserInput::windowKey(m_window.get(), TakeBack);
    UserInput::click(cell(*m_window, 9, 2));
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_Y);
    QCOMPARE(Board(9, 1), Empty);
    QCOMPARE(Board(9, 2), BluePiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
}

void TestTakeBack::aHintShowsTheCellToClaim_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("redToMove");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("blue's own win") << QByteArray(BlueWinsAtNineFour)
                                    << false << 9 << 4;
    QTest::newRow("red blocks blue's row") << QByteArray("........."
                                                      "........."
                                                      "........."
                                                      "........."
                                                      "........."
                                                      "........."
                                                      "........."
                                                      "R.R......"
                                                      "BBB.....R")
                                           << true << 9 << 4;
}

// The hint leaves the position alone: it moves the keyboard cursor, shown, to the cell.
void TestTakeBack::aHintShowsTheCellToClaim()
{
    QFETCH(QByteArray, position);
    QFETCH(bool, redToMove);
    QFETCH(int, row);
    QFETCH(int, column);
    m_window->ReadMatrix(ParseBoard(position.constData()));
    RedToMove = redToMove;
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_H);
    TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    QTRY_COMPARE(QPoint(keyboard.Column(), keyboard.Row()), QPoint(column, row));
    QVERIFY(keyboard.Shown());
    QVERIFY(m_window->playdesk->hasFocus());
    QCOMPARE(DrawBoard(Board), DrawBoard(ParseBoard(position.constData())));
    UserInput::windowKey(m_window.get(), QKeyCombination(Qt::Key_Space)); // and Space claims it
    QCOMPARE(Board(row, column), redToMove ? RedPiece : BluePiece);
}

// A move made before the hint arrives leaves it unshown: it was for another position.
void TestTakeBack::aHintForAPositionPlayedOnIsDropped()
{
    m_window->ReadMatrix(ParseBoard(BlueWinsAtNineFour));
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_H); // blue's win at 9,4
    UserInput::click(cell(*m_window, 1, 1)); // before the event loop hands the hint over
    QTRY_VERIFY(!hintSearchRunning(*m_window));
    QCoreApplication::sendPostedEvents(); // the hint, handed over
    const TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    QCOMPARE(QPoint(keyboard.Column(), keyboard.Row()), QPoint(1, 1)); // where the click left it
}

void TestTakeBack::aHintOvertakenOnTheSamePositionIsDropped_data()
{
    QTest::addColumn<HintOvertaken>("overtaken");
    QTest::newRow("the run length changed in the options") << HintOvertaken::RunLengthChanged;
    QTest::newRow("gravity switched on in the options") << HintOvertaken::GravitySwitchedOn;
    QTest::newRow("the same position started again") << HintOvertaken::PositionStartedAgain;
    QTest::newRow("a move made and taken back") << HintOvertaken::MoveTakenBack;
}

// A hint answers one question: this position, this side to move, these rules. When the rules
// change, or the game starts again or goes back, the board may look the same, but the hint
// asked before is not shown.
void TestTakeBack::aHintOvertakenOnTheSamePositionIsDropped()
{
    QFETCH(HintOvertaken, overtaken);
    m_window->ReadMatrix(ParseBoard(BlueWinsAtNineFour));
    m_window->playdesk->Restart();
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_H); // blue's win at 9,4
    // Before the event loop hands the hint over.
    switch (overtaken) {
    case HintOvertaken::RunLengthChanged: RowLength = 5; break;
    case HintOvertaken::GravitySwitchedOn: FillDown = true; break;
    case HintOvertaken::PositionStartedAgain:
        m_window->ReadMatrix(ParseBoard(BlueWinsAtNineFour));
        m_window->playdesk->Restart();
        break;
    case HintOvertaken::MoveTakenBack:
        UserInput::click(cell(*m_window, 1, 1));
        UserInput::windowKey(m_window.get(), TakeBack);
        break;
    }
    QCOMPARE(DrawBoard(Board), DrawBoard(ParseBoard(BlueWinsAtNineFour)));
    QVERIFY(!RedToMove);
    const TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    const QPoint cursor(keyboard.Column(), keyboard.Row());
    QTRY_VERIFY(!hintSearchRunning(*m_window));
    QCoreApplication::sendPostedEvents(); // the hint, handed over
    QCOMPARE(QPoint(keyboard.Column(), keyboard.Row()), cursor);
}

QTEST_MAIN(TestTakeBack)
#include "tst_takeback.moc"
