// tst_moverules.cpp: the game's state through an accepted move and a take-back, and which cells
// a move may claim, checked against the tests' own statement of that rule.
#include "AsciiBoard.h"
#include "ClaimRule.h"
#include "GameState.h"
#include "MoveRules.h"
#include "SavedGameState.h"
#include "Scenarios.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using Cells = QList<QPoint>; // row, column in x, y

// Directions as the options name them: h, v, m (falling), p (rising); run length as given.
void setRules(const QString& directions, int rowLength)
{
    // A letter missing from the string switches its direction off, so an empty string leaves no
    // way to win. These are the game's globals, which init sets back to the defaults before the
    // next data row.
    WinHorizontal = directions.contains('h');
    WinVertical = directions.contains('v');
    WinDiagonalMinus = directions.contains('m');
    WinDiagonalPlus = directions.contains('p');
    RowLength = rowLength;
}

// What a take-back must give back.
struct TState {
    // Held by value, so a snapshot keeps its own cells while later moves change Board.
    TMatrix board;
    bool redToMove;
    bool gameActive;
};

// The values fill TState in the order its fields are declared; RedToMove and GameActive are both
// bool, so swapping them would compile unnoticed.
TState currentState() { return {Board, RedToMove, GameActive}; }

} // namespace

// Lets a whole position be a column of test data, as claimRuleAgreesOnEveryCell_data uses it. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TMatrix)

class TestMoveRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aMoveIsRecordedWithOneWinTest_data();
    void aMoveIsRecordedWithOneWinTest();
    void takingBackRestoresEachEarlierState_data();
    void takingBackRestoresEachEarlierState();
    void claimableCells_data();
    void claimableCells();
    void claimRuleAgreesOnEveryCell_data();
    void claimRuleAgreesOnEveryCell();

private:
    // Lives from init to cleanup, that is, around a single data row.
    std::unique_ptr<SavedGameState> m_saved;
};

void TestMoveRules::init()
{
    // Taken before the lines below touch any global, so what is put back later is the state from
    // before the test.
    m_saved = std::make_unique<SavedGameState>();
    ResetRulesToDefaults();
    // Blue has the move, which the take-back rows rely on when they list blue's move first.
    RedToMove = false;
    GameActive = true;
}

// Destroying the saved state is what puts the globals back. Qt Test also calls cleanup after a
// failed row, so a failure does not leak into the next one.
void TestMoveRules::cleanup() { m_saved.reset(); }

void TestMoveRules::aMoveIsRecordedWithOneWinTest_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<bool>("redToMove");
    QTest::addColumn<QPoint>("move"); // row, column
    // Uses the piece codes, 1 for blue and 2 for red, with 0 the same as Empty.
    QTest::addColumn<int>("winner"); // 0: the game goes on
    QTest::addColumn<Cells>("run");

    QTest::newRow("blue's first move: red to move")
        << QByteArray(EmptyBoardPicture) << "hvmp" << 4 << false << QPoint(9, 5) << 0 << Cells{};
    // Cell (9, 4) would complete blue's row. A move recorded in the wrong colour would therefore
    // show up as a win instead of passing the turn.
    QTest::newRow("red's move beside three of blue's: blue to move")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RR......."
                      "BBB......")
        << "hvmp" << 4 << true << QPoint(9, 4) << 0 << Cells{};
    QTest::newRow("blue's fourth in the bottom row wins")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RRR......"
                      "BBB......")
        << "hvmp" << 4 << false << QPoint(9, 4) << 1 << Cells{{9, 1}, {9, 2}, {9, 3}, {9, 4}};
    // Red has (1, 1), (2, 2), (4, 4) and (5, 5), and (3, 3) closes the gap. Blue's four in column
    // 5, rows 6 to 9, do not count because five are needed here.
    QTest::newRow("red joins two and two into a falling run of five")
        << QByteArray("R........"
                      ".R......."
                      "........."
                      "...R....."
                      "....R...."
                      "....B...."
                      "....B...."
                      "....B...."
                      "....B.BB.")
        << "hvmp" << 5 << true << QPoint(3, 3) << 2 << Cells{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    // The move fills the gap between three and two, making six. All six cells must be reported,
    // not the first four.
    QTest::newRow("a run longer than needed wins whole")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RRR.R...."
                      "BBB.BB...")
        << "hvmp" << 4 << false << QPoint(9, 4) << 1 << Cells{{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}};
    // Blue plays in the far corner and touches nothing, yet red wins. A test that looked only at
    // lines through the new piece, or only for the mover's colour, would miss this run. The turn
    // stays with blue, who made the move.
    QTest::newRow("red's rising run, made while rising runs did not count, found by blue's move")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "...R....."
                      "..RB....."
                      ".RBB....."
                      "RBBB.....")
        << "hvmp" << 4 << false << QPoint(1, 1) << 2 << Cells{{6, 4}, {7, 3}, {8, 2}, {9, 1}};
    // Same position and move as blue's winning fourth above, so the outcome differs through the
    // directions alone.
    QTest::newRow("with every direction off nothing wins")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RRR......"
                      "BBB......")
        << "" << 4 << false << QPoint(9, 4) << 0 << Cells{};
}

// The piece of the side to move goes into Board and the whole board is scanned once: a win
// sets Winner, ends the game and keeps the turn with the side that moved; otherwise the turn
// passes and Winner keeps its old value.
void TestMoveRules::aMoveIsRecordedWithOneWinTest()
{
    QFETCH(QByteArray, picture);
    QFETCH(QString, directions);
    QFETCH(int, rowLength);
    QFETCH(bool, redToMove);
    QFETCH(QPoint, move);
    QFETCH(int, winner);
    QFETCH(Cells, run);

    // The globals are set straight from the row, without playing the moves that would lead to the
    // position.
    Board = ParseBoard(picture.constData());
    setRules(directions, rowLength);
    RedToMove = redToMove;
    // Differs from 0, 1 and 2, so it shows both a Winner cleared without need and one written when
    // nobody won.
    const std::int32_t earlierWinner = 7; // left from an earlier game, never a piece
    Winner = earlierWinner;
    // Copied before the move, then given the one piece that should appear. Any other changed cell
    // makes the comparison of the drawings fail.
    TMatrix expected = Board;
    expected(move.x(), move.y()) = redToMove ? RedPiece : BluePiece;

    // The counter runs on from earlier rows, so the difference is compared and not the value
    // itself.
    const std::uint64_t scans = WinTestScans();
    const std::optional<TWinningCells> found = RecordMove(move.x(), move.y());
    QCOMPARE(WinTestScans() - scans, 1u);
    // Drawings are compared instead of matrices so that a failure shows the boards.
    QCOMPARE(DrawBoard(Board), DrawBoard(expected));
    QCOMPARE(found.has_value(), winner != Empty);
    QCOMPARE(GameActive, winner == Empty);
    // After a win the side that moved still has the turn; after any other move it is the
    // opponent's. Red moving without a win leaves RedToMove false.
    QCOMPARE(RedToMove, winner == Empty ? !redToMove : redToMove);
    QCOMPARE(Winner, winner == Empty ? earlierWinner : winner);
    // From here on the row describes a win; the expected run is empty in the others.
    if (!found)
        return;
    QCOMPARE(found->winner, winner);
    Cells cells;
    for (const auto& [row, column] : found->cells)
        cells << QPoint(row, column);
    // The order counts as well as the cells: they follow the line from its upper end, or from its
    // left end in a row.
    QCOMPARE(cells, run);
}

void TestMoveRules::takingBackRestoresEachEarlierState_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<Cells>("moves"); // row, column, blue first
    QTest::newRow("one move")
        << QByteArray(EmptyBoardPicture) << Cells{{9, 5}};
    // Three moves, blue, red, blue, so that both a red and a blue turn have to be restored.
    QTest::newRow("a reply and the move before it, last first")
        << QByteArray(EmptyBoardPicture) << Cells{{9, 5}, {9, 6}, {8, 5}};
    // Blue's and red's first moves lie in far corners and win nothing. Blue's (9, 4) then ends the
    // game, and taking it back must make the game active with blue to move.
    QTest::newRow("a win taken back: the game goes on, the winner to move")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RRR......"
                      "BBB......")
        << Cells{{1, 1}, {1, 9}, {9, 4}};
    // Blue plays (1, 1), then red completes row 8 with (8, 4). Red must have the turn again
    // afterwards.
    QTest::newRow("red's win taken back")
        << QByteArray("........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "RRR......"
                      "BBB......")
        << Cells{{1, 1}, {8, 4}};
}

// Each take-back, last move first, gives back exactly the state before that move: its cell
// empty, its side to move, the game active, a won game included.
void TestMoveRules::takingBackRestoresEachEarlierState()
{
    QFETCH(QByteArray, picture);
    QFETCH(Cells, moves);
    // The rules are the defaults from init, so four in any direction end the game.
    Board = ParseBoard(picture.constData());
    QList<TState> before;
    QList<TMove> made;
    for (const QPoint& move : moves) {
        // Guards the data: a row that plays on after a win would test something the game does not
        // do.
        QVERIFY2(GameActive, "a move after the game ended");
        before << currentState();
        // The piece is asked for before RecordMove, since that call normally passes the turn and
        // the answer would then be the other colour.
        made << TMove{move.x(), move.y(), PieceToMove()};
        RecordMove(move.x(), move.y());
    }
    // Both lists grew by one entry per move and are emptied from the end together, so each move
    // meets the snapshot taken just before it.
    while (!made.isEmpty()) {
        TakeBackMove(made.takeLast());
        const TState expected = before.takeLast();
        QCOMPARE(DrawBoard(Board), DrawBoard(expected.board));
        QCOMPARE(RedToMove, expected.redToMove);
        QCOMPARE(GameActive, expected.gameActive);
    }
}

void TestMoveRules::claimableCells_data()
{
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<QPoint>("cell"); // row, column
    QTest::addColumn<bool>("claimable");
    QTest::newRow("a free cell") << false << QPoint(1, 1) << true;
    QTest::newRow("a taken cell") << false << QPoint(9, 1) << false;
    // Row 0, column 0 stands for no move. The rule has to answer false for it without reading the
    // board, where such a position stops the program.
    QTest::newRow("off the board: no move") << false << QPoint(0, 0) << false;
    QTest::newRow("off the board: below the bottom row") << false << QPoint(10, 5) << false;
    QTest::newRow("off the board: right of the last column") << false << QPoint(5, 10) << false;
    QTest::newRow("gravity: the bottom row") << true << QPoint(9, 9) << true;
    QTest::newRow("gravity: on a piece") << true << QPoint(8, 1) << true;
    // Support comes from the cell directly below, (4, 5), even though that piece has nothing under
    // it.
    QTest::newRow("gravity: on a floating piece") << true << QPoint(3, 5) << true;
    QTest::newRow("gravity: above a gap") << true << QPoint(7, 1) << false;
    // The neighbour at (4, 5) is no help: cell (5, 6) below is empty.
    QTest::newRow("gravity: beside a floating piece") << true << QPoint(4, 6) << false;
    // Being on the bottom row gives support, but a taken cell stays taken.
    QTest::newRow("gravity: a taken cell on the bottom row") << true << QPoint(9, 1) << false;
    QTest::newRow("gravity: the floating piece's own cell") << true << QPoint(4, 5) << false;
}

// The rules' own test and the tests' statement of it, on hand-picked cells.
void TestMoveRules::claimableCells()
{
    QFETCH(bool, gravity);
    QFETCH(QPoint, cell);
    QFETCH(bool, claimable);
    const TMatrix position = ParseBoard("........."
                                        "........."
                                        "........."
                                        "....R...."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "B........");
    // Both functions are held to the same written answer. The comparison on every cell further
    // down only shows that they agree, so a mistake shared by both has to be caught here.
    QCOMPARE(MayClaim(position, gravity, cell.x(), cell.y()), claimable);
    QCOMPARE(IsClaimable(position, gravity, cell.x(), cell.y()), claimable);
}

void TestMoveRules::claimRuleAgreesOnEveryCell_data()
{
    QTest::addColumn<TMatrix>("position");
    for (int scenario = 0; scenario < ScenarioCount; ++scenario)
        QTest::addRow("scenario %d", scenario) << ScenarioPositions[scenario];
    // Pieces scattered anywhere, floating or not, from a few to a full board.
    QRandomGenerator random(20261218);
    // The fixed seed yields the same positions in every run, so a failing row can be repeated. The
    // largest count, 81, fills the board and leaves nothing to claim.
    for (int count : {3, 20, 40, 60, 75, 81}) {
        TMatrix position;
        // There is no step in the loop head: the count grows only when a free cell was drawn. With
        // at most 81 pieces for 81 cells a free one remains until the loop ends.
        for (int placed = 0; placed < count;) {
            // bounded gives 0 to 8, and adding 1 moves that to the board's own 1 to 9.
            const int row = 1 + int(random.bounded(BoardSize));
            const int column = 1 + int(random.bounded(BoardSize));
            // The increment comes first, so piece 1 is blue, piece 2 red and so on. A draw that
            // hits a taken cell changes neither the count nor the colour.
            if (position(row, column) == Empty)
                position(row, column) = ++placed % 2 == 1 ? BluePiece : RedPiece;
        }
        QTest::addRow("%d pieces scattered", count) << position;
    }
}

// On every cell of each position, with gravity and without.
void TestMoveRules::claimRuleAgreesOnEveryCell()
{
    QFETCH(TMatrix, position);
    // Rows and columns go from 0 to 10, one step outside the board on every side, so the answers
    // for positions off the board are compared too.
    for (const bool gravity : {false, true})
        for (int row = 0; row <= BoardSize + 1; ++row)
            for (int column = 0; column <= BoardSize + 1; ++column)
                QVERIFY2(IsClaimable(position, gravity, row, column) == MayClaim(position, gravity, row, column),
                         qPrintable(QStringLiteral("(%1, %2)%3 in\n%4")
                                        .arg(row).arg(column).arg(gravity ? " with gravity" : "", DrawBoard(position))));
}

// Runs the tests without creating an application object; nothing in them needs an event loop.
QTEST_APPLESS_MAIN(TestMoveRules)
#include "tst_moverules.moc"
