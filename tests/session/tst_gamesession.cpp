// tst_gamesession.cpp: the game session with no window: take-back paired with the computer's
// reply, a win taken back, the computer's move dropped by a new position, and the hint's one
// staleness rule. The board's part is played by the design's move rules on the game state alone.
#include "AsciiBoard.h"
#include "EngineWorker.h"
#include "GameSession.h"
#include "GameState.h"
#include "Gravity.h"
#include "SharedPositions.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The move rules of the design on the game state: what the board does with a click, without
// its cells.
class RulesOnState : public QObject {
public:
    explicit RulesOnState(TGameSession& session)
        : m_session(session)
    {
        connect(&session, &TGameSession::MoveRequested, this, &RulesOnState::play);
        connect(&session, &TGameSession::ComputerMoveReady, this, &RulesOnState::play);
        connect(&session, &TGameSession::MoveTakenBack, this, [this](const TMove& move) {
            Board(move.row, move.column) = Empty;
            RedToMove = move.piece == RedPiece;
            GameActive = true;
            takenBack << QStringLiteral("%1,%2").arg(move.row).arg(move.column);
        });
    }

    // A new starting position with default rules, blue to move.
    void start(const char* picture)
    {
        ResetRulesToDefaults();
        Board = ParseBoard(picture);
        RedToMove = false;
        GameActive = true;
        m_session.PositionStarted();
    }

    void play(int row, int column)
    {
        if (!GameActive || Board(row, column) != Empty || (FillDown && !IsSupported(Board, row, column)))
            return;
        const std::int32_t piece = PieceToMove();
        Board(row, column) = piece;
        if (FindWinningRun(Board, CurrentWinRules(), Winner))
            GameActive = false;
        else
            RedToMove = !RedToMove;
        m_session.MovePlayed({row, column, piece});
    }

    QStringList takenBack;

private:
    TGameSession& m_session;
};

// Moves as soon as it has chosen.
TComputerSeat computerPlaying(std::int32_t piece)
{
    TComputerSeat seat;
    seat.plays = piece != Empty;
    seat.piece = piece;
    seat.level = 1;
    seat.pauseMs = 0;
    return seat;
}

// Whether the session's search beside the interface runs; an answer may still be queued.
bool searching(const TGameSession& session)
{
    return session.findChild<TEngineWorker*>(QStringLiteral("engineWorker"))->Busy();
}

// What happens between asking for a hint and its answer.
enum class HintOvertaken { Nothing, RunLengthChanged, GravitySwitchedOn, PositionStartedAgain, MoveTakenBack };

} // namespace

Q_DECLARE_METATYPE(HintOvertaken)

class TestGameSession : public QObject {
    Q_OBJECT
private slots:
    void aTakeBackReachesThePlayersOwnTurn_data();
    void aTakeBackReachesThePlayersOwnTurn();
    void aPendingMoveIsDroppedByANewPosition();
    void aHintAnswersOneQuestion_data();
    void aHintAnswersOneQuestion();
    void noHintOnTheComputersTurn();
};

void TestGameSession::aTakeBackReachesThePlayersOwnTurn_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<int>("computer"); // its piece, or 0 when two people play
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("piecesAfterwards"); // once the computer has answered, if it does
    QTest::addColumn<QStringList>("takenBack");
    QTest::newRow("the computer's reply taken back with the player's move")
        << QByteArray(EmptyBoardPicture) << int(RedPiece) << 9 << 5 << 2 << QStringList{"9,5"};
    QTest::newRow("two people: one move at a time")
        << QByteArray(EmptyBoardPicture) << int(Empty) << 9 << 5 << 1 << QStringList{"9,5"};
    QTest::newRow("a win taken back: the winner's move alone")
        << QByteArray(BlueWinsAtNineFour) << int(RedPiece) << 9 << 4 << 7 << QStringList{"9,4"};
}

// Against the computer a take-back goes back to the player's own turn: the reply goes with the
// player's move. A win taken back is a game to play on.
void TestGameSession::aTakeBackReachesThePlayersOwnTurn()
{
    QFETCH(QByteArray, position);
    QFETCH(int, computer);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, piecesAfterwards);
    QFETCH(QStringList, takenBack);
    TGameSession session;
    session.Seat(computerPlaying(computer));
    session.SetInputOpen(true);
    RulesOnState rules(session);
    rules.start(position.constData());
    const QString before = DrawBoard(Board);
    rules.play(row, column);
    QTRY_COMPARE(PieceCount(Board), piecesAfterwards);
    QTRY_VERIFY(!session.Busy());
    if (computer != Empty && GameActive)
        takenBack.prepend(QString()); // the reply, wherever it went, comes back first
    QVERIFY(session.TakeBack());
    QCOMPARE(rules.takenBack.size(), takenBack.size());
    QCOMPARE(rules.takenBack.last(), takenBack.last());
    QCOMPARE(DrawBoard(Board), before);
    QVERIFY(GameActive);
    QVERIFY(!RedToMove);
    QVERIFY(!session.Busy()); // the player's turn: the computer does not think
    QVERIFY(!session.TakeBack()); // nothing before the starting position
}

// A move the computer is thinking about, or holding, never reaches the position that follows.
void TestGameSession::aPendingMoveIsDroppedByANewPosition()
{
    TGameSession session;
    session.Seat(computerPlaying(RedPiece));
    RulesOnState rules(session);
    rules.start(EmptyBoardPicture);
    QSignalSpy moves(&session, &TGameSession::ComputerMoveReady);
    rules.play(9, 5);
    QVERIFY(session.Busy());
    rules.start(BlueWinsAtNineFour);
    QVERIFY(!session.Busy());
    session.SetInputOpen(true);
    QVERIFY(!session.Busy()); // blue's turn: nothing to think about, nothing held
    QCoreApplication::sendPostedEvents(); // an answer of the search dropped, if it came
    QCOMPARE(moves.count(), 0);
    QCOMPARE(DrawBoard(Board), DrawBoard(ParseBoard(BlueWinsAtNineFour)));
}

void TestGameSession::aHintAnswersOneQuestion_data()
{
    QTest::addColumn<HintOvertaken>("overtaken");
    QTest::addColumn<bool>("found");
    QTest::newRow("nothing in between: the winning cell") << HintOvertaken::Nothing << true;
    QTest::newRow("the run length changed") << HintOvertaken::RunLengthChanged << false;
    QTest::newRow("gravity switched on") << HintOvertaken::GravitySwitchedOn << false;
    QTest::newRow("the same position started again") << HintOvertaken::PositionStartedAgain << false;
    QTest::newRow("a move made and taken back") << HintOvertaken::MoveTakenBack << false;
}

// A hint is for the position, the side to move, the rules and gravity it was asked about: on
// the same board after a rule change, a new start or a take-back it is not given.
void TestGameSession::aHintAnswersOneQuestion()
{
    QFETCH(HintOvertaken, overtaken);
    QFETCH(bool, found);
    TGameSession session;
    session.SetInputOpen(true);
    RulesOnState rules(session);
    rules.start(BlueWinsAtNineFour);
    QSignalSpy hints(&session, &TGameSession::HintFound);
    QVERIFY(session.AskHint());
    switch (overtaken) {
    case HintOvertaken::Nothing: break;
    case HintOvertaken::RunLengthChanged: RowLength = 5; break;
    case HintOvertaken::GravitySwitchedOn: FillDown = true; break;
    case HintOvertaken::PositionStartedAgain: rules.start(BlueWinsAtNineFour); break;
    case HintOvertaken::MoveTakenBack:
        rules.play(1, 1);
        QVERIFY(session.TakeBack());
        break;
    }
    QCOMPARE(DrawBoard(Board), DrawBoard(ParseBoard(BlueWinsAtNineFour)));
    QTRY_VERIFY(!searching(session));
    QCoreApplication::sendPostedEvents(); // a search's answer, if one is on its way
    QCOMPARE(hints.count(), found ? 1 : 0);
    if (found)
        QCOMPARE(hints.first(), QVariantList({9, 4}));
}

// On the computer's turn there is no hint to give.
void TestGameSession::noHintOnTheComputersTurn()
{
    TGameSession session;
    session.Seat(computerPlaying(BluePiece));
    RulesOnState rules(session);
    rules.start(BlueWinsAtNineFour);
    QSignalSpy hints(&session, &TGameSession::HintFound);
    QVERIFY(!session.AskHint());
    QVERIFY(!searching(session));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(hints.count(), 0);
}

QTEST_GUILESS_MAIN(TestGameSession)
#include "tst_gamesession.moc"
