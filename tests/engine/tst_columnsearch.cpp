// tst_columnsearch.cpp: the search made for gravity. Its bitboard's winning cells against a
// cell-by-cell count along the lines, for every run length and direction; and the top level
// on endgames from seeded games against the exact solver (tests/support/FillUpSolver.h): it
// keeps every proven win and every proven draw, and what it reports as proven is the result.
// And the fill-up's rules as the evaluation weighs them, threat by threat.
#include "ColumnBoard.h"
#include "Endgames.h"
#include "Engine.h"
#include "FillUpParity.h"
#include "FillUpSolver.h"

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
    QTest::addColumn<int>("seed");
    for (const auto& [directions, length] : {std::pair{"hvrf", 4}, std::pair{"hvrf", 5}, std::pair{"hv", 4}})
        for (int seed = 1; seed <= 8; ++seed) {
            const int empty = 10 + seed % 4;
            QTest::addRow("%s %d, seed %d, %d empty", directions, length, seed, empty)
                << QString::fromLatin1(directions) << length << empty << seed;
        }
}

void TestColumnSearch::keepsEveryProvenResult()
{
    QFETCH(QString, directions);
    QFETCH(int, length);
    QFETCH(int, empty);
    QFETCH(int, seed);
    const TWinRules rules = rulesNamed(directions, length);
    TEndgame endgame;
    // The first game from the seed on that lasts long enough.
    std::uint64_t game = static_cast<std::uint64_t>(seed) * 1000;
    while (!EndgameFromSeed(rules, game, empty, endgame))
        ++game;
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
    const TFillUpParity parity(lines);
    QCOMPARE(parity.Threats(cellsOf(own), cellsOf(theirs), oddPlayer), value);
}

QTEST_APPLESS_MAIN(TestColumnSearch)
#include "tst_columnsearch.moc"
