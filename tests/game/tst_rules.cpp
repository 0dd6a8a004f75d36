// tst_rules.cpp: gravity, the player label texts, the default rules and the start positions.
#include "AsciiBoard.h"
#include "GameState.h"
#include "Gravity.h"
#include "PlayerText.h"
#include "SavedGameState.h"
#include "Scenarios.h"

#include <QTest>

#include <algorithm>

class TestRules : public QObject {
    Q_OBJECT
private slots:
    // Has to stay first. Qt Test runs the slots in the order they are declared, and this one looks
    // at the globals before any other has written to them.
    void stateStartsAtZero();
    void resetRestoresTheDefaultRules();
    void gravity_data();
    void gravity();
    void dropRow_data();
    void dropRow();
    void winnerTexts_data();
    void winnerTexts();
    void playerToMoveNamesTheRightSide();
    void scenarioPieceCounts_data();
    void scenarioPieceCounts();
    void noScenarioHoldsARunLongerThanTwo();
};

void TestRules::stateStartsAtZero()
{
    QCOMPARE(Board, TMatrix{});
    QCOMPARE(EmptyMatrix, TMatrix{});
    QVERIFY(!RedToMove && !GameActive && !FillDown && !WinHorizontal && !WinVertical
            && !WinDiagonalPlus && !WinDiagonalMinus);
    // Zero is no playable run length: the usual rules are not there until ResetRulesToDefaults has
    // been called.
    QCOMPARE(RowLength, 0);
    QCOMPARE(Winner, 0);
    QVERIFY(BlueName.isEmpty() && RedName.isEmpty());
}

void TestRules::resetRestoresTheDefaultRules()
{
    const SavedGameState restore; // the state stays at zero for any test that runs later
    // Each rule is first moved away from its default, so one that the reset forgets keeps the
    // wrong value and is noticed.
    FillDown = true;
    WinHorizontal = WinVertical = WinDiagonalPlus = WinDiagonalMinus = false;
    RowLength = 6;
    ResetRulesToDefaults();
    QVERIFY(!FillDown);
    QVERIFY(WinHorizontal && WinVertical && WinDiagonalPlus && WinDiagonalMinus);
    QCOMPARE(RowLength, 4);
}

void TestRules::gravity_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("supported");

    // The pieces of text join into one string of 81 characters, top row first. The red piece is at
    // row 4, column 5, and the blue one at row 9, column 1.
    const char* floating = "........."
                           "........."
                           "........."
                           "....R...."
                           "........."
                           "........."
                           "........."
                           "........."
                           "B........";
    QTest::newRow("bottom row is always supported") << floating << 9 << 5 << true;
    // Row 9 has no row below it, so it must be accepted without looking at row 10.
    QTest::newRow("bottom row even above nothing") << floating << 9 << 9 << true;
    QTest::newRow("above a piece") << floating << 8 << 1 << true;
    QTest::newRow("above a gap") << floating << 7 << 1 << false;
    // A piece gives support whether or not it is supported itself: (4, 5) is taken, and that is
    // enough for (3, 5).
    QTest::newRow("above a floating piece") << floating << 3 << 5 << true;
    // Cell (5, 6) is what counts here, and it is empty; the piece to the left gives no hold.
    QTest::newRow("beside a floating piece") << floating << 4 << 6 << false;
    QTest::newRow("top row above nothing") << floating << 1 << 5 << false;
}

void TestRules::gravity()
{
    QFETCH(QString, picture);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, supported);
    QCOMPARE(IsSupported(ParseBoard(picture.toUtf8().constData()), row, column), supported);
}

void TestRules::dropRow_data()
{
    // The picture is the same for all rows and stands in dropRow; each column of it is one case.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The piece comes to rest on the lowest free cell, whatever floats above it.
    QTest::newRow("empty column: the bottom row") << 1 << 9;
    // Rows 8 and 9 of column 2 are taken, so the piece stops on row 7.
    QTest::newRow("on a stack of two") << 2 << 7;
    // Column 3 has a piece on row 5 and nothing below. Searching from the top down to the first
    // piece would stop at row 4; the answer is row 9.
    QTest::newRow("under a floating piece") << 3 << 9;
    // Column 4 is filled from row 3 down. Rows 1 and 2 are free and the lower one, 2, is chosen.
    QTest::newRow("the lower of two free top cells") << 4 << 2;
    // No cell is free, and the answer is still row 1 and not 0. The returned row is thus no
    // promise that the cell can be taken.
    QTest::newRow("full column: the top cell") << 5 << 1;
}

// The keyboard's column keys with gravity drop where a player would have to click.
void TestRules::dropRow()
{
    QFETCH(int, column);
    QFETCH(int, row);
    const TMatrix position = ParseBoard("....B...."
                                        "....R...."
                                        "...RB...."
                                        "...BR...."
                                        "..BRB...."
                                        "...BR...."
                                        "...RB...."
                                        ".B.BR...."
                                        ".R.RB....");
    // DropRow never sees the board itself; it asks this function whether a cell is free. Capturing
    // by reference is enough, as position outlives the call.
    QCOMPARE(DropRow(column, [&](int r, int c) { return position(r, c) == Empty; }), row);
}

void TestRules::winnerTexts_data()
{
    QTest::addColumn<int>("winner");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("text");
    QTest::newRow("blue") << 1 << "Anna" << "Olle" << QStringLiteral("Vinnare: Anna (blå)");
    QTest::newRow("red") << 2 << "Anna" << "Olle" << QStringLiteral("Vinnare: Olle (röd)");
    // An empty name is left out without tidying the spaces around it, hence the two in a row after
    // the colon.
    QTest::newRow("empty blue name") << 1 << "" << "Olle" << QStringLiteral("Vinnare:  (blå)");
    QTest::newRow("empty red name") << 2 << "Anna" << "" << QStringLiteral("Vinnare:  (röd)");
    // The name comes out exactly as typed, neither escaped nor interpreted, so the text has to be
    // shown as plain text.
    QTest::newRow("markup stays text") << 2 << "x" << "<b>&amp;</b>" << QStringLiteral("Vinnare: <b>&amp;</b> (röd)");
}

void TestRules::winnerTexts()
{
    QFETCH(int, winner);
    QFETCH(QString, blue);
    QFETCH(QString, red);
    QFETCH(QString, text);
    QCOMPARE(WinnerText(winner, blue, red), text);
}

void TestRules::playerToMoveNamesTheRightSide()
{
    // The flag is RedToMove's meaning: false picks the first name, blue's, and true the second.
    QCOMPARE(PlayerToMoveText(false, "Anna", "Olle"), QStringLiteral("Anna"));
    QCOMPARE(PlayerToMoveText(true, "Anna", "Olle"), QStringLiteral("Olle"));
}

void TestRules::scenarioPieceCounts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("red");
    // Together 32 pieces, as many as there are cells along the edge of a 9 by 9 board (4 times 9
    // less the 4 corners counted twice).
    QTest::newRow("0 border") << 0 << 16 << 16;
    // Nine pieces, the length of a main diagonal. With an odd number one colour has one more; the
    // next position gives that piece to red.
    QTest::newRow("1 falling diagonal") << 1 << 5 << 4;
    QTest::newRow("2 rising diagonal") << 2 << 4 << 5;
    // Eighteen pieces are two full lines of nine, shared equally; the same holds for the three
    // rows after it.
    QTest::newRow("3 top rows") << 3 << 9 << 9;
    QTest::newRow("4 bottom rows") << 4 << 9 << 9;
    QTest::newRow("5 left columns") << 5 << 9 << 9;
    QTest::newRow("6 right columns") << 6 << 9 << 9;
}

void TestRules::scenarioPieceCounts()
{
    QFETCH(int, index);
    QFETCH(int, blue);
    QFETCH(int, red);
    const auto& cells = ScenarioPositions[index].cells;
    QCOMPARE(int(std::count(cells.begin(), cells.end(), BluePiece)), blue);
    QCOMPARE(int(std::count(cells.begin(), cells.end(), RedPiece)), red);
    // Counting the empty cells as well rules out any other code in the matrix. For position 0 that
    // leaves 81 - 16 - 16 = 49.
    QCOMPARE(int(std::count(cells.begin(), cells.end(), Empty)), 81 - blue - red);
}

// Brute force over every cell and every direction, independent of the scan order.
void TestRules::noScenarioHoldsARunLongerThanTwo()
{
    // Right, down, down-right and down-left. The four opposite directions would only find the same
    // runs from their other end.
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int k = 0; k < ScenarioCount; ++k) {
        const TMatrix& p = ScenarioPositions[k];
        int longest = 0;
        for (int row = 1; row <= 9; ++row)
            for (int column = 1; column <= 9; ++column)
                for (const auto& step : steps) {
                    const int code = p(row, column);
                    if (code == Empty)
                        continue;
                    // Counted from this cell onwards. Starting in the middle of a run gives a
                    // shorter length, which does no harm since the longest is kept.
                    int length = 0;
                    // contains has to be asked before the cell is read, because reading outside
                    // the board stops the program.
                    for (int r = row, c = column; TMatrix::contains(r, c) && p(r, c) == code;
                         r += step[0], c += step[1])
                        ++length;
                    longest = std::max(longest, length);
                }
        QVERIFY2(longest <= 2, qPrintable(QStringLiteral("position %1 has a run of %2").arg(k).arg(longest)));
        // Apart from positions 1 and 2, a run of exactly two must exist. This also shows that the
        // loops above really find runs, and that the position is not empty.
        QVERIFY2(longest == 2 || k == 1 || k == 2, qPrintable(QStringLiteral("position %1").arg(k)));
    }
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
