// tst_columnsearch.cpp: the search made for gravity. Its bitboard's winning cells against a
// cell-by-cell count along the lines, for every run length and direction; and the top level
// on endgames from seeded games against the exact solver (tests/support/FillUpSolver.h): it
// keeps every proven win and every proven draw, also where the general search gave one up,
// and what it reports as proven is the result.
// Positions where the fill-up's parity, not a tactic, decides the game, proven by the solver.
// In a lost endgame the top level makes the loss last.
// And the fill-up's rules as the evaluation weighs them, threat by threat.
#include "AsciiBoard.h"
#include "ColumnBoard.h"
#include "Endgames.h"
#include "Engine.h"
#include "FillUpParity.h"
#include "FillUpSolver.h"
#include "ForcedWins.h"

#include <QTest>

namespace {

TWinRules rulesNamed(const QString& directions, int length)
{
    return {directions.contains('h'), directions.contains('v'), directions.contains('r'), directions.contains('f'), length};
}

// Whether `piece` on the empty cell (row, column) makes a run, counted cell by cell.
bool makesRun(const TMatrix& position, const TWinRules& rules, int row, int column, std::int32_t piece)
{
    // Row steps point down the board: rising to the right is one row up.
    const std::array<std::array<int, 3>, 4> steps{{{rules.horizontal, 0, 1},
                                                   {rules.vertical, 1, 0},
                                                   {rules.diagonalPlus, -1, 1},
                                                   {rules.diagonalMinus, 1, 1}}};
    for (const auto& [enabled, dr, dc] : steps) {
        if (!enabled)
            continue;
        int run = 1;
        for (const int sign : {1, -1}) {
            int r = row + sign * dr;
            int c = column + sign * dc;
            while (TMatrix::contains(r, c) && position(r, c) == piece) {
                ++run;
                r += sign * dr;
                c += sign * dc;
            }
        }
        if (run >= rules.rowLength)
            return true;
    }
    return false;
}

int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

class TestColumnSearch : public QObject {
    Q_OBJECT

private slots:
    void winningCellsAgreeWithTheLines_data();
    void winningCellsAgreeWithTheLines();
    void keepsEveryProvenResult_data();
    void keepsEveryProvenResult();
    void playsWhatTheParityDecides_data();
    void playsWhatTheParityDecides();
    void makesALostEndgameLast_data();
    void makesALostEndgameLast();
    void threatsWeighedByTheFillUp_data();
    void threatsWeighedByTheFillUp();
};

void TestColumnSearch::winningCellsAgreeWithTheLines_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("length");
    for (int length = ShortestRowLength; length <= LongestRowLength; ++length)
        for (const char* directions : {"h", "v", "r", "f", "hvrf"})
            QTest::addRow("%s, %d", directions, length) << QString::fromLatin1(directions) << length;
}

void TestColumnSearch::winningCellsAgreeWithTheLines()
{
    QFETCH(QString, directions);
    QFETCH(int, length);
    const TWinRules rules = rulesNamed(directions, length);
    const TColumnLines lines(rules);
    TEngineRandom random(static_cast<std::uint64_t>(length) * 131 + static_cast<std::uint64_t>(directions.size()));
    int cellsFound = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Columns of random heights, mostly of one colour so that long runs occur.
        TMatrix position;
        const int density = 2 + random.Below(8);
        for (int column = 1; column <= BoardSize; ++column) {
            const int height = random.Below(BoardSize + 1);
            for (int row = BoardSize; row > BoardSize - height; --row)
                position(row, column) = random.Below(10) < density ? BluePiece : RedPiece;
        }
        const TColumnBoard board = ToColumnBoard(position, BluePiece);
        const TColumnBits blue = lines.WinningCells(board.mine, board.taken);
        const TColumnBits red = lines.WinningCells(board.Theirs(), board.taken);
        for (int row = 1; row <= BoardSize; ++row)
            for (int column = 1; column <= BoardSize; ++column) {
                const TColumnBits cell = ColumnBits::Cell(column - 1, BoardSize - row);
                const bool empty = position(row, column) == Empty;
                const bool blueWins = empty && makesRun(position, rules, row, column, BluePiece);
                const bool redWins = empty && makesRun(position, rules, row, column, RedPiece);
                cellsFound += blueWins + redWins;
                QVERIFY2(((blue & cell) != 0) == blueWins && ((red & cell) != 0) == redWins,
                         qPrintable(QStringLiteral("trial %1, row %2, column %3").arg(trial).arg(row).arg(column)));
            }
        QCOMPARE(lines.HasRun(board.mine), [&] {
            for (int row = 1; row <= BoardSize; ++row)
                for (int column = 1; column <= BoardSize; ++column)
                    if (position(row, column) == BluePiece) {
                        TMatrix without = position;
                        without(row, column) = Empty;
                        if (makesRun(without, rules, row, column, BluePiece))
                            return true;
                    }
            return false;
        }());
    }
    QVERIFY2(cellsFound > 20, "the positions hold winning cells to find");
}

void TestColumnSearch::keepsEveryProvenResult_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("game"); // the seed of the game (tests/support/Endgames.h)
    for (const auto& [directions, length] : {std::pair{"hvrf", 4}, std::pair{"hvrf", 5}, std::pair{"hv", 4}})
        for (int seed = 1; seed <= 8; ++seed) {
            const int empty = 10 + seed % 4;
            // The first game from the seed on that lasts long enough.
            int game = seed * 1000;
            TEndgame endgame;
            while (!EndgameFromSeed(rulesNamed(QString::fromLatin1(directions), length), static_cast<std::uint64_t>(game),
                                    empty, endgame))
                ++game;
            QTest::addRow("%s %d, seed %d, %d empty", directions, length, seed, empty)
                << QString::fromLatin1(directions) << length << empty << game;
        }
    // Endgames where the general alpha-beta search, which the top level played with gravity
    // before the search made for gravity, gave up a proven result.
    QTest::newRow("hv 4, 18 empty, game 332: a draw, not a loss") << "hv" << 4 << 18 << 332;
    QTest::newRow("hv 4, 19 empty, game 364: a win, not a draw") << "hv" << 4 << 19 << 364;
    QTest::newRow("hv 4, 20 empty, game 473: a draw, not a loss") << "hv" << 4 << 20 << 473;
    QTest::newRow("hvrf 5, 20 empty, game 110: a draw, not a loss") << "hvrf" << 5 << 20 << 110;
}

void TestColumnSearch::keepsEveryProvenResult()
{
    QFETCH(QString, directions);
    QFETCH(int, length);
    QFETCH(int, empty);
    QFETCH(int, game);
    const TWinRules rules = rulesNamed(directions, length);
    TEndgame endgame;
    QVERIFY(EndgameFromSeed(rules, static_cast<std::uint64_t>(game), empty, endgame));
    TFillUpSolver solver(rules);
    const int result = solver.Result(endgame.position, endgame.mover);
    TEngineRandom random(1);
    const std::atomic<bool> never{false};
    const TEngineMove move = ChooseEngineMove({endgame.position, rules, true, endgame.mover}, EngineLevelFor(EngineLevelCount),
                                              random, never);
    const QString where = QStringLiteral("game %1, %2 to move, result %3").arg(game).arg(endgame.mover).arg(result);
    QVERIFY2(move.row > 0, qPrintable(where));
    QVERIFY2(endgame.position(move.row, move.column) == Empty
                 && (move.row == BoardSize || endgame.position(move.row + 1, move.column) != Empty),
             qPrintable(where));
    QVERIFY2(solver.ResultAfter(endgame.position, endgame.mover, move.column) == result,
             qPrintable(where + QStringLiteral(", column %1 played").arg(move.column)));
    if (move.proven)
        QVERIFY2(sign(move.score) == result, qPrintable(where + QStringLiteral(", score %1").arg(move.score)));
}

void TestColumnSearch::playsWhatTheParityDecides_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("mover");
    QTest::addColumn<int>("result"); // for the mover with best play: 1 a win, 0 a draw, -1 a loss
    QTest::addColumn<QString>("keeping"); // the columns whose move keeps that result
    // Endgames of seeded games (tests/support/Endgames.h). Rows count from the bottom: blue,
    // who moves when an odd number of cells is empty, is left the odd rows as the columns
    // fill, red the even ones. A cell beneath a threat is poison to the side that would let
    // the opponent claim the threat, or lose its own, by playing there.

    // Red has the only threat, on row 8 of column 3: its own row. Blue wins only by column 4,
    // which gives blue a threat on row 7 right beneath red's, on blue's row and reached first.
    QTest::newRow("4, blue undercuts red's threat")
        << QString::fromLatin1(".R......."
                               ".R..BRR.."
                               "RB.RBBBRR"
                               "RB.BRRRBB"
                               "BBRRBBBRB"
                               "BRBRRRBRB"
                               "BBRBRBBBR"
                               "RBRRRBRRR"
                               "BBBRBBBRR")
        << "hvrf" << 4 << int(BluePiece) << 1 << "4";
    // A threat each on its own row: red's on row 8 of column 8, blue's on row 9 of column 4.
    // Beneath them (row 7 of column 8, row 8 of column 4) are poison to both; nine cells are
    // free besides, so red, to move, takes the last of them and blue must step on poison.
    // Column 4 at once lets blue win there.
    QTest::newRow("4, red's even threat against blue's odd one")
        << QString::fromLatin1("..B......"
                               ".RB.BRR.."
                               "RBBRRBR.R"
                               "BRRBBRB.B"
                               "BRBRRRBRB"
                               "BBRBBRBBB"
                               "RRRBRBRRR"
                               "BBRBBBRBR"
                               "RRBRBBRBR")
        << "hvrf" << 4 << int(RedPiece) << 1 << "1256789";
    // Column 8 holds four threats stacked, red's on rows 6 and 8, blue's on 7 and 9: two each,
    // but red's on row 6 is the lowest and on red's row. Nine cells lie outside column 8, so
    // red, to move, leaves it to blue to play beneath row 6; red's own move there lets blue block.
    QTest::newRow("4, stacked threats, the lowest red's")
        << QString::fromLatin1("..BRRBR.."
                               ".BRBRRB.."
                               ".BRBBBR.."
                               ".RBBBRR.B"
                               ".BBRRBB.R"
                               "RRRBBRRRB"
                               "BBRRRBRBR"
                               "RRRBBBRBB"
                               "BRBRRBBBR")
        << "hvrf" << 4 << int(RedPiece) << 1 << "129";
    // Blue's threat on row 8 and red's on row 9, both in column 9 and each on the other's row:
    // neither is of use to its owner, and the game is a draw; five of the nine moves lose it.
    QTest::newRow("4, threats on the wrong rows")
        << QString::fromLatin1("........."
                               "BRR..BRR."
                               "BBR..BRB."
                               "RRBBRRBRB"
                               "BRRRBBBRB"
                               "RRBRRRBRR"
                               "BBRBBBRBR"
                               "RBBBRBRRR"
                               "BBRBRRBBB")
        << "hvrf" << 4 << int(BluePiece) << 0 << "2357";
    // Runs of five: red's threat on row 4 of column 2 lies beneath blue's on row 9 and on red's
    // row. Red wins by waiting; its move into column 2, beneath its own threat, lets blue block.
    QTest::newRow("5, red's threat beneath blue's")
        << QString::fromLatin1("..BR...R."
                               "R.BB.B.BB"
                               "B.BBRRBRB"
                               "R.BRBRRRR"
                               "B.RBRBBBB"
                               "R.BRBRRBR"
                               "R.RRBRRRB"
                               "RBBRRBBBB"
                               "BRRBRBRRB")
        << "hvrf" << 5 << int(RedPiece) << 1 << "15679";
    // Rows only: in column 7 red's threat on row 4 lies beneath blue's on row 5, each on its
    // owner's row; red's is reached first and wins, whatever red plays now.
    QTest::newRow("rows only, 4, red's threat beneath blue's")
        << QString::fromLatin1("RB.....RB"
                               "BR..BR.RB"
                               "RBRBRR.BB"
                               "BRRBBR.RB"
                               "BBRBBB.BR"
                               "BRBRBR.RR"
                               "RBRRBR.BR"
                               "BRBBRB.RR"
                               "RRRBBBRBB")
        << "h" << 4 << int(RedPiece) << 1 << "34567";
    // The general alpha-beta search, which the top level played with gravity before the
    // search made for gravity, gives up the result in the rows below.
    // Blue's only threat, on row 8 of column 3, lies on red's row. Blue wins only by column 3
    // or 5; after any other move red takes row 8 of column 5 and holds.
    QTest::newRow("4, blue's threat on red's row")
        << QString::fromLatin1("........B"
                               "...R...RB"
                               "...BRR.BR"
                               "..RBBBRBB"
                               "..BRRBBBR"
                               ".BRRBBRRR"
                               "RRBBRRBBB"
                               "BRRRBRBBR"
                               "RRRBRBBBR")
        << "hvrf" << 4 << int(BluePiece) << 1 << "35";
    // Blue's threat on row 7 of column 6 is on its own row, yet the game is a draw: blue must
    // take row 7 of column 3 now, where red would make a threat on row 8 of column 4, red's row.
    QTest::newRow("4, the cell that would give red a threat")
        << QString::fromLatin1(".......B."
                               "....B..R."
                               "RB..R..B."
                               "BRRRB.BR."
                               "RRBBBRRB."
                               "BRRRBBRBR"
                               "RBBBRRRBB"
                               "BBRBRRBRR"
                               "RBBBRBBRR")
        << "hvrf" << 4 << int(BluePiece) << 0 << "3";
    // Rows and columns only, no threat yet: red's moves into columns 1, 3, 4, 5 and 9 let blue
    // steer the fill-up to a win; 2, 6, 7 and 8 keep the draw.
    QTest::newRow("rows and columns, 4, no threat yet")
        << QString::fromLatin1("........."
                               "..RBR..B."
                               "..BRBBRB."
                               "BRBBRBBR."
                               "RRBBRRRBR"
                               "RBRBRRRBB"
                               "RBRRBRRRB"
                               "BBRRRBBBR"
                               "BRBBBRRBB")
        << "hv" << 4 << int(RedPiece) << 0 << "2678";
    // Runs of five: red's only threat, on row 5 of column 6, needs blue to fill beneath it,
    // which the fourteen cells outside that column leave to red; only column 5 wins all the same.
    QTest::newRow("5, red's threat on blue's row")
        << QString::fromLatin1("...B..B.B"
                               "...B..R.R"
                               "..BRB.B.R"
                               "RRBBB.R.B"
                               "RBRRR.BBB"
                               "BRRBR.BRB"
                               "BRBRRRBRB"
                               "BRRBRRBRR"
                               "BBRRBBRRB")
        << "hvrf" << 5 << int(RedPiece) << 1 << "5";
    // Runs of five, no threat yet: the top of column 5 is the cell both need. Red must take it
    // now; after any other move blue wins only by taking it.
    QTest::newRow("5, the cell both need")
        << QString::fromLatin1(".......B."
                               "....BBRRB"
                               "....RRBRR"
                               "..RBRRRRB"
                               "..BBRBRRB"
                               "BRRRRBBBB"
                               "RBBRBRBBB"
                               "BRBBBRRBR"
                               "RBBRRRBRB")
        << "hvrf" << 5 << int(RedPiece) << 0 << "5";
}

// The solver proves each row's result and the moves that keep it; neither side has a forced
// run within seven plies, so that the fill-up decides. The top level must keep the result.
void TestColumnSearch::playsWhatTheParityDecides()
{
    QFETCH(QString, picture);
    QFETCH(QString, directions);
    QFETCH(int, length);
    QFETCH(int, mover);
    QFETCH(int, result);
    QFETCH(QString, keeping);
    const TWinRules rules = rulesNamed(directions, length);
    const TMatrix position = ParseBoard(picture.toLatin1().constData());
    QVERIFY(IsStacked(position));
    TForcedWins shortWins(rules, true);
    const std::int32_t other = mover == BluePiece ? RedPiece : BluePiece;
    QVERIFY2(!shortWins.Wins(position, mover, 7) && !shortWins.Wins(position, other, 7), "a short tactic decides");
    TFillUpSolver solver(rules);
    QCOMPARE(solver.Result(position, mover), result);
    for (int column = 1; column <= BoardSize; ++column)
        if (position(1, column) == Empty)
            QVERIFY2((solver.ResultAfter(position, mover, column) == result) == keeping.contains(QString::number(column)),
                     qPrintable(QStringLiteral("column %1 marked wrongly").arg(column)));
    TEngineRandom random(1);
    const std::atomic<bool> never{false};
    const TEngineMove move
        = ChooseEngineMove({position, rules, true, mover}, EngineLevelFor(EngineLevelCount), random, never);
    QVERIFY2(keeping.contains(QString::number(move.column)),
             qPrintable(QStringLiteral("column %1 played in\n%2").arg(move.column).arg(DrawBoard(position))));
}

void TestColumnSearch::makesALostEndgameLast_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("game"); // the seed of the game (tests/support/Endgames.h)
    // Blue's threats stacked in column 3 win in the end, but red can hold out past seven
    // plies. The search answers a position where the opponent can win at once by the block
    // alone, at no cost in depth; searched without that rule, it lets a short run in here.
    QTest::newRow("hvrf 4, 34 empty, game 87") << "hvrf" << 4 << 34 << 87;
}

// The solver proves the endgame lost; some move lets the opponent force a run within seven
// plies (the exhaustive search of tests/support/ForcedWins.h), and the top level's must not.
void TestColumnSearch::makesALostEndgameLast()
{
    QFETCH(QString, directions);
    QFETCH(int, length);
    QFETCH(int, empty);
    QFETCH(int, game);
    const TWinRules rules = rulesNamed(directions, length);
    TEndgame endgame;
    QVERIFY(EndgameFromSeed(rules, static_cast<std::uint64_t>(game), empty, endgame));
    TFillUpSolver solver(rules);
    QCOMPARE(solver.Result(endgame.position, endgame.mover), -1);
    const std::int32_t other = endgame.mover == BluePiece ? RedPiece : BluePiece;
    TForcedWins shortWins(rules, true);
    const auto letsIn = [&](int column) {
        TMatrix after = endgame.position;
        int row = BoardSize;
        while (after(row, column) != Empty)
            --row;
        after(row, column) = endgame.mover;
        return shortWins.Wins(after, other, 7);
    };
    bool anyLetsIn = false;
    for (int column = 1; column <= BoardSize && !anyLetsIn; ++column)
        anyLetsIn = endgame.position(1, column) == Empty && letsIn(column);
    QVERIFY2(anyLetsIn, "no move to avoid");
    TEngineRandom random(1);
    const std::atomic<bool> never{false};
    const TEngineMove move = ChooseEngineMove({endgame.position, rules, true, endgame.mover},
                                              EngineLevelFor(EngineLevelCount), random, never);
    QVERIFY2(move.row > 0 && !letsIn(move.column),
             qPrintable(QStringLiteral("column %1 played in\n%2").arg(move.column).arg(DrawBoard(endgame.position))));
}

namespace {

// Cells as "column,height;column,height", columns 0 .. 8, heights from the bottom 0 .. 8.
TColumnBits cellsOf(const QString& text)
{
    TColumnBits cells = 0;
    for (const QString& cell : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = cell.split(',');
        cells |= ColumnBits::Cell(parts[0].toInt(), parts[1].toInt());
    }
    return cells;
}

} // namespace

void TestColumnSearch::threatsWeighedByTheFillUp_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("oddPlayer");
    QTest::addColumn<int>("value");
    constexpr int good = TFillUpParity::GoodThreat;
    constexpr int other = TFillUpParity::OtherThreat;
    constexpr int stacked = TFillUpParity::StackedThreats;
    // Row 1 is height 0: odd rows are even heights.
    QTest::newRow("odd player, row 1") << "4,0" << "" << true << good;
    QTest::newRow("odd player, row 2") << "4,1" << "" << true << other;
    QTest::newRow("even player, row 2") << "4,1" << "" << false << good;
    QTest::newRow("even player, row 3") << "4,2" << "" << false << other;
    QTest::newRow("odd player, the top row") << "8,8" << "" << true << good;
    QTest::newRow("even player, the top row") << "0,8" << "" << false << other;
    QTest::newRow("above the opponent's lower threat") << "4,2" << "4,1" << true << 0;
    QTest::newRow("below the opponent's threat") << "4,2" << "4,5" << true << good;
    QTest::newRow("the opponent's threat in another column") << "3,4" << "4,1" << true << good;
    QTest::newRow("only the lowest of a column") << "4,2;4,6" << "" << true << good + other;
    QTest::newRow("stacked") << "4,2;4,3" << "" << true << good + stacked + other;
    QTest::newRow("stacked above the opponent's") << "4,2;4,3" << "4,0" << true << 0;
    QTest::newRow("two columns") << "1,0;7,2" << "" << true << 2 * good;
    QTest::newRow("two columns, even player") << "1,1;7,3" << "" << false << 2 * good;
}

void TestColumnSearch::threatsWeighedByTheFillUp()
{
    QFETCH(QString, own);
    QFETCH(QString, theirs);
    QFETCH(bool, oddPlayer);
    QFETCH(int, value);
    const TColumnLines lines(TWinRules{});
    // Counted by the processor's instruction where it has one, and by arithmetic.
    for (const auto counting : {TFillUpParity::TCounting::Fastest, TFillUpParity::TCounting::Arithmetic}) {
        const TFillUpParity parity(lines, counting);
        QCOMPARE(parity.Threats(cellsOf(own), cellsOf(theirs), oddPlayer), value);
    }
}

QTEST_APPLESS_MAIN(TestColumnSearch)
#include "tst_columnsearch.moc"
