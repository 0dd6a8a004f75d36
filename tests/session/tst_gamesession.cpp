// tst_gamesession.cpp: the game session with no window: the computer's pause, take-back paired
// with the computer's reply and the computer moving again on its turn, a win taken back, a new
// position that drops a pending move and starts afresh, and the hint's one staleness rule. The
// board's part is played by the rules' own functions on the game state alone.
#include "AsciiBoard.h"
#include "EngineWorker.h"
#include "GameSession.h"
#include "GameState.h"
#include "MoveRules.h"
#include "SharedPositions.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// What the board does with a click, a computer's move and a take-back, without its cells.
class RulesOnState : public QObject {
public:
    explicit RulesOnState(TGameSession& session)
        : m_session(session)
    {
        connect(&session, &TGameSession::MoveRequested, this, &RulesOnState::play);
        connect(&session, &TGameSession::ComputerMoveReady, this, &RulesOnState::play);
        connect(&session, &TGameSession::MoveTakenBack, this, [this](const TMove& move) {
            TakeBackMove(move);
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
        if (!GameActive || !IsClaimable(Board, FillDown, row, column))
            return;
        const std::int32_t piece = PieceToMove();
        RecordMove(row, column);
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

// The first free cell in reading order, for a player's move wherever the computer has played.
QPoint firstFreeCell()
{
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            if (Board(row, column) == Empty)
                return {column, row};
    return {};
}

// Whether the session's search beside the interface runs; an answer may still be queued.
bool searching(const TGameSession& session)
{
    return session.findChild<TEngineWorker*>(QStringLiteral("engineWorker"))->Busy();
}

// Long enough for the easiest level on a loaded machine.
constexpr int computerMoveTimeoutMs = 30000;

// What happens between asking for a hint and its answer.
enum class HintOvertaken { Nothing, RunLengthChanged, GravitySwitchedOn, PositionStartedAgain, MoveTakenBack };

} // namespace

Q_DECLARE_METATYPE(HintOvertaken)

class TestGameSession : public QObject {
    Q_OBJECT
private slots:
    void theComputerMovesOnlyAfterItsPause_data();
    void theComputerMovesOnlyAfterItsPause();
    void aTakeBackReachesThePlayersOwnTurn_data();
    void aTakeBackReachesThePlayersOwnTurn();
    void aPendingMoveIsDroppedByANewPosition();
    void aNewPositionStartsTheSessionAfresh_data();
    void aNewPositionStartsTheSessionAfresh();
    void aHintAnswersOneQuestion_data();
    void aHintAnswersOneQuestion();
    void noHintOnTheComputersTurn();
};

void TestGameSession::theComputerMovesOnlyAfterItsPause_data()
{
    QTest::addColumn<int>("computer");
    QTest::newRow("blue, opening the game") << int(BluePiece);
    QTest::newRow("red, answering the player") << int(RedPiece);
}

// However quickly it has chosen, the computer's move waits for the seat's pause. A timer shorter
// than the pause, started before the computer's turn begins, always fires first: a move already
// there when it fires came too soon. Only the order of the two is asserted, not a duration.
void TestGameSession::theComputerMovesOnlyAfterItsPause()
{
    QFETCH(int, computer);
    TComputerSeat seat = computerPlaying(computer);
    seat.pauseMs = TComputerSeat{}.pauseMs; // the game's own pause
    QVERIFY(seat.pauseMs > 0);
    TGameSession session;
    session.Seat(seat);
    RulesOnState rules(session);
    rules.start(EmptyBoardPicture);
    QSignalSpy moves(&session, &TGameSession::ComputerMoveReady);
    int movesWhenShorterEnded = -1;
    QTimer shorter;
    shorter.setSingleShot(true);
    shorter.setTimerType(Qt::PreciseTimer); // never early; the pause may be up to 5 % early
    connect(&shorter, &QTimer::timeout, this, [&] { movesWhenShorterEnded = int(moves.count()); });
    shorter.start(seat.pauseMs * 3 / 4);
    if (computer == RedPiece)
        rules.play(9, 5);
    session.SetInputOpen(true); // the window takes input: the computer's turn runs
    QTRY_COMPARE_WITH_TIMEOUT(moves.count(), 1, computerMoveTimeoutMs);
    QCOMPARE(movesWhenShorterEnded, 0);
    QCOMPARE(PieceCount(Board), computer == RedPiece ? 2 : 1);
}

void TestGameSession::aTakeBackReachesThePlayersOwnTurn_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<int>("computer"); // its piece, or 0 when two people play
    QTest::addColumn<QPoint>("playerMove"); // column, row; (0, 0): the first free cell; negative: none
    QTest::addColumn<int>("piecesAfterwards"); // once the computer has answered, if it does
    QTest::addColumn<int>("takenBack"); // how many moves the take-back takes, the player's last
    QTest::addColumn<bool>("redToMoveAfter");
    QTest::newRow("the computer's reply taken back with the player's move")
        << QByteArray(EmptyBoardPicture) << int(RedPiece) << QPoint(5, 9) << 2 << 2 << false;
    QTest::newRow("two people: one move at a time")
        << QByteArray(EmptyBoardPicture) << int(Empty) << QPoint(5, 9) << 1 << 1 << false;
    QTest::newRow("a win taken back: the winner's move alone")
        << QByteArray(BlueWinsAtNineFour) << int(RedPiece) << QPoint(4, 9) << 7 << 1 << false;
    QTest::newRow("the computer as blue: its reply taken back with the player's move")
        << QByteArray(EmptyBoardPicture) << int(BluePiece) << QPoint(0, 0) << 3 << 2 << true;
    QTest::newRow("the computer as blue: its opening taken back, it opens again")
        << QByteArray(EmptyBoardPicture) << int(BluePiece) << QPoint(-1, -1) << 1 << 1 << false;
    QTest::newRow("the computer as blue: its winning opening taken back, it opens again")
        << QByteArray(BlueWinsAtNineFour) << int(BluePiece) << QPoint(-1, -1) << 7 << 1 << false;
}

// Against the computer a take-back goes back to the player's own turn: the reply goes with the
// player's move. A win taken back is a game to play on. Back at the start with the computer to
// move, it moves again.
void TestGameSession::aTakeBackReachesThePlayersOwnTurn()
{
    QFETCH(QByteArray, position);
    QFETCH(int, computer);
    QFETCH(QPoint, playerMove);
    QFETCH(int, piecesAfterwards);
    QFETCH(int, takenBack);
    QFETCH(bool, redToMoveAfter);
    TGameSession session;
    session.Seat(computerPlaying(computer));
    RulesOnState rules(session);
    rules.start(position.constData());
    const QString start = DrawBoard(Board);
    QString before = start;
    session.SetInputOpen(true); // as the window does once a new game's dialogs are closed
    QTRY_VERIFY_WITH_TIMEOUT(!session.Busy(), computerMoveTimeoutMs); // the computer's opening
    QPoint played;
    if (playerMove.x() >= 0) {
        before = DrawBoard(Board);
        played = playerMove.isNull() ? firstFreeCell() : playerMove;
        rules.play(played.y(), played.x());
    }
    QTRY_COMPARE_WITH_TIMEOUT(PieceCount(Board), piecesAfterwards, computerMoveTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!session.Busy(), computerMoveTimeoutMs);
    QVERIFY(session.TakeBack());
    QCOMPARE(rules.takenBack.size(), takenBack);
    if (!played.isNull())
        QCOMPARE(rules.takenBack.last(), QStringLiteral("%1,%2").arg(played.y()).arg(played.x()));
    QCOMPARE(DrawBoard(Board), before);
    QVERIFY(GameActive);
    QCOMPARE(RedToMove, redToMoveAfter);
    const bool computerToMove = session.PlaysPiece(PieceToMove());
    QCOMPARE(session.ComputerToMove(), computerToMove);
    if (!computerToMove) {
        QVERIFY(!session.Busy()); // the player's turn: the computer does not think
        if (before == start)
            QVERIFY(!session.TakeBack()); // nothing before the starting position
        return;
    }
    // The computer's turn at the start: it thinks and moves again, on its own.
    QVERIFY(session.Busy());
    QTRY_COMPARE_WITH_TIMEOUT(PieceCount(Board), piecesAfterwards, computerMoveTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!session.Busy(), computerMoveTimeoutMs);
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

void TestGameSession::aNewPositionStartsTheSessionAfresh_data()
{
    QTest::addColumn<int>("computer");
    QTest::newRow("the computer as blue") << int(BluePiece);
    QTest::newRow("the computer as red") << int(RedPiece);
}

// A new starting position while the computer thinks leaves it seated and playing its turns in
// the new game, with nothing of the game before to take back.
void TestGameSession::aNewPositionStartsTheSessionAfresh()
{
    QFETCH(int, computer);
    const bool computerOpens = computer == BluePiece;
    TGameSession session;
    session.Seat(computerPlaying(computer));
    RulesOnState rules(session);
    rules.start(EmptyBoardPicture);
    session.SetInputOpen(true);
    QTRY_VERIFY_WITH_TIMEOUT(!session.Busy(), computerMoveTimeoutMs); // its opening, as blue
    const QPoint first = firstFreeCell();
    rules.play(first.y(), first.x());
    QVERIFY(session.Busy());

    rules.start(EmptyBoardPicture);
    session.SetInputOpen(false); // a new game's dialogs, then the window takes input again
    session.SetInputOpen(true);
    if (!computerOpens)
        rules.play(9, 5);
    QVERIFY(session.Busy());
    QTRY_COMPARE_WITH_TIMEOUT(PieceCount(Board), computerOpens ? 1 : 2, computerMoveTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!session.Busy(), computerMoveTimeoutMs);

    QVERIFY(session.TakeBack());
    QCOMPARE(rules.takenBack.size(), computerOpens ? 1 : 2);
    QCOMPARE(DrawBoard(Board), QString(DrawBoard(TMatrix{})));
    if (computerOpens) {
        QVERIFY(session.Busy()); // at the start on its turn: it opens again
        QTRY_COMPARE_WITH_TIMEOUT(PieceCount(Board), 1, computerMoveTimeoutMs);
    } else {
        QVERIFY(!session.TakeBack());
    }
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
