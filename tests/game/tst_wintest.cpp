// tst_wintest.cpp: the win test finds the first qualifying run in scan order, and the cells of
// that run with the words that say where it lies.
#include "AsciiBoard.h"
#include "PlayerText.h"
#include "WinTest.h"

#include <QTest>

namespace {
// "hvpm" letters switch on horizontal, vertical, rising (+) and falling (-) diagonals.
TWinRules rules(const char* directions, int rowLength)
{
    // The letters may come in any order; an empty string switches everything off.
    const QString d = QString::fromLatin1(directions);
    // The order follows TWinRules: rising before falling, then the run length. Swapping p and m
    // would compile, but the rows with a single diagonal switched on would fail.
    return {d.contains('h'), d.contains('v'), d.contains('p'), d.contains('m'), rowLength};
}
// Stands in the expected column for a board without a winner. It differs from both piece codes and
// from Empty.
constexpr int NoWin = -1;
// Put into the winner before the call. It is no piece code, so it shows whether FindWinningRun
// wrote to it.
constexpr int Untouched = 77;
} // namespace

class TestWinTest : public QObject {
    Q_OBJECT
private slots:
    void reportsTheFirstRun_data();
    void reportsTheFirstRun();
    void scanOrderWithinADirection_data();
    void scanOrderWithinADirection();
    void everyLineOfFourOrMoreIsScanned();
    void theWinningCellsAndWhereTheyLie_data();
    void theWinningCellsAndWhereTheyLie();
};

void TestWinTest::reportsTheFirstRun_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<int>("expected"); // 1 blue, 2 red, NoWin

    // Shared by four rows that differ in rules alone: blue has columns 3 to 6 of row 5.
    const char* rowFive = "........."
                          "........."
                          "........."
                          "........."
                          "..BBBB..."
                          "........."
                          "........."
                          "........."
                          ".........";
    // Here every line is nine equal cells long. A scan that compared neighbours without leaving
    // out Empty would report a win.
    QTest::newRow("empty board") << "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........."
                                    "........." << "hvpm" << 4 << NoWin;
    QTest::newRow("four blue in row 5") << rowFive << "hvpm" << 4 << 1;
    // The same four as above, now with no direction to look in.
    QTest::newRow("all directions off") << rowFive << "" << 4 << NoWin;
    // In each column the four blue pieces are single, so the vertical scan has nothing to report.
    QTest::newRow("only vertical on, horizontal run ignored") << rowFive << "v" << 4 << NoWin;
    QTest::newRow("four blue too short for five") << rowFive << "hvpm" << 5 << NoWin;
    // Red has four pieces in the row, but blue at column 6 splits them into three and one. The
    // count has to start again at a change of colour.
    QTest::newRow("three red, blue, red") << "........."
                                             "........."
                                             "........."
                                             "........."
                                             "..RRRBR.."
                                             "........."
                                             "........."
                                             "........."
                                             "........." << "hvpm" << 4 << NoWin;
    // The same with the colours swapped, so that the break is seen for blue runs as well.
    QTest::newRow("three blue, red, blue") << "........."
                                              "........."
                                              "........."
                                              "........."
                                              "..BBBRB.."
                                              "........."
                                              "........."
                                              "........."
                                              "........." << "hvpm" << 4 << NoWin;
    // Six blue pieces, yet the longest run is three: an empty cell ends a run just as the other
    // colour does.
    QTest::newRow("gap breaks the run") << "........."
                                           "........."
                                           "........."
                                           "........."
                                           "BBB.BBB.."
                                           "........."
                                           "........."
                                           "........."
                                           "........." << "hvpm" << 4 << NoWin;
    // Rows 1 to 6 of column 5 are red. The count passes five without stopping there, and the run
    // must still win.
    QTest::newRow("six in a column with five to win") << "....R...."
                                                         "....R...."
                                                         "....R...."
                                                         "....R...."
                                                         "....R...."
                                                         "....R...."
                                                         "........."
                                                         "........."
                                                         "........." << "hvpm" << 5 << 2;
    // Seven in a row where four are enough: the length is a minimum, not an exact match.
    QTest::newRow("run longer than the length") << "BBBBBBB.."
                                                   "........."
                                                   "........."
                                                   "........."
                                                   "........."
                                                   "........."
                                                   "........."
                                                   "........."
                                                   "........." << "h" << 4 << 1;
    // The line (6, 1), (7, 2), (8, 3), (9, 4) has four cells, all needed. It is the lowest falling
    // line that can hold four, so a loop that stops one row early misses it.
    QTest::newRow("shortest falling diagonal from column 1") << "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "B........"
                                                                ".B......."
                                                                "..B......"
                                                                "...B....." << "m" << 4 << 1;
    // The matching line at the other side: (1, 6) to (4, 9). Starting one column further right
    // leaves three cells.
    QTest::newRow("shortest falling diagonal from row 1") << ".....R..."
                                                             "......R.."
                                                             ".......R."
                                                             "........R"
                                                             "........."
                                                             "........."
                                                             "........."
                                                             "........."
                                                             "........." << "m" << 4 << 2;
    // From (1, 4) down to the left to (4, 1), the first rising line from the left with room for
    // four.
    QTest::newRow("shortest rising diagonal from row 1") << "...B....."
                                                            "..B......"
                                                            ".B......."
                                                            "B........"
                                                            "........."
                                                            "........."
                                                            "........."
                                                            "........."
                                                            "........." << "p" << 4 << 1;
    // From (6, 9) down to (9, 6), the last rising line with four cells. It starts on the right
    // edge and not in row 1.
    QTest::newRow("shortest rising diagonal to row 9") << "........."
                                                          "........."
                                                          "........."
                                                          "........."
                                                          "........."
                                                          "........R"
                                                          ".......R."
                                                          "......R.."
                                                          ".....R..." << "p" << 4 << 2;
    // The run from the shortest falling diagonal above. It must stay unseen here, which fails if
    // the two diagonal switches are mixed up.
    QTest::newRow("falling diagonal ignored when only rising is on") << "........."
                                                                        "........."
                                                                        "........."
                                                                        "........."
                                                                        "........."
                                                                        "B........"
                                                                        ".B......."
                                                                        "..B......"
                                                                        "...B....." << "p" << 4 << NoWin;
    // The counterpart of the row before, with the run and the switch exchanged.
    QTest::newRow("rising diagonal ignored when only falling is on") << "...B....."
                                                                        "..B......"
                                                                        ".B......."
                                                                        "B........"
                                                                        "........."
                                                                        "........."
                                                                        "........."
                                                                        "........."
                                                                        "........." << "m" << 4 << NoWin;
    // Three are enough to win here, and each corner is cut off by a full line of three. Diagonals
    // with fewer than four cells are left out of the scan whatever the run length, so nobody wins.
    QTest::newRow("corner diagonals of three never win") << "..R...B.."
                                                            ".R.....B."
                                                            "R.......B"
                                                            "........."
                                                            "........."
                                                            "........."
                                                            "B.......R"
                                                            ".B.....R."
                                                            "..B...R.." << "pm" << 3 << NoWin;
    // Both runs lie in row 3, blue in columns 1 to 4 and red in 6 to 9. A row is read from left to
    // right, so blue is named.
    QTest::newRow("blue left of red on one row") << "........."
                                                    "........."
                                                    "BBBB.RRRR"
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........." << "hvpm" << 4 << 1;
    // Rows are taken from the top: red in row 2 is met before blue in row 9, though blue starts
    // further left.
    QTest::newRow("red on an earlier row than blue") << "........."
                                                        ".RRRR...."
                                                        "........."
                                                        "........."
                                                        "........."
                                                        "........."
                                                        "........."
                                                        "........."
                                                        "BBBB....." << "hvpm" << 4 << 2;
    // Red's column begins in the top corner and blue's row is the very last, yet blue is named:
    // all rows are scanned before the first column.
    QTest::newRow("horizontal before an earlier vertical") << "R........"
                                                              "R........"
                                                              "R........"
                                                              "R........"
                                                              "........."
                                                              "........."
                                                              "........."
                                                              "........."
                                                              ".....BBBB" << "hvpm" << 4 << 1;
    // Blue's diagonal starts at (1, 1), red's column is the rightmost. Red is named because all
    // columns come before any diagonal.
    QTest::newRow("vertical before falling diagonal") << "B........"
                                                         ".B......."
                                                         "..B......"
                                                         "...B....."
                                                         "........R"
                                                         "........R"
                                                         "........R"
                                                         "........R"
                                                         "........." << "hvpm" << 4 << 2;
    // Red rises from (4, 1) to (1, 4) and blue falls from (1, 6) to (4, 9). Blue is named, as
    // falling lines come before rising ones.
    QTest::newRow("falling before rising diagonal") << "...R.B..."
                                                       "..R...B.."
                                                       ".R.....B."
                                                       "R.......B"
                                                       "........."
                                                       "........."
                                                       "........."
                                                       "........."
                                                       "........." << "hvpm" << 4 << 1;
    // A column is read downwards: red in rows 1 to 4 comes before blue in rows 6 to 9.
    QTest::newRow("upper column run met first") << "...R....."
                                                   "...R....."
                                                   "...R....."
                                                   "...R....."
                                                   "........."
                                                   "...B....."
                                                   "...B....."
                                                   "...B....."
                                                   "...B....." << "v" << 4 << 2;
    // Both runs share the long diagonal from (1, 1) to (9, 9). It is followed downwards, so red's
    // upper half is met first.
    QTest::newRow("upper-left run on one falling diagonal") << "R........"
                                                               ".R......."
                                                               "..R......"
                                                               "...R....."
                                                               "........."
                                                               ".....B..."
                                                               "......B.."
                                                               ".......B."
                                                               "........B" << "m" << 4 << 2;
    // Rising lines are followed from the top as well, here from (1, 9) down to (9, 1). Starting at
    // the lower end would name blue.
    QTest::newRow("upper-right run on one rising diagonal") << "........R"
                                                               ".......R."
                                                               "......R.."
                                                               ".....R..."
                                                               "........."
                                                               "...B....."
                                                               "..B......"
                                                               ".B......."
                                                               "B........" << "p" << 4 << 2;
    // With three to win both sides have a run: red's four in row 8 and blue's three in row 9. The
    // upper row decides, so red is named.
    QTest::newRow("lowered run length finds the other side") << "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "........."
                                                                "RRRR....."
                                                                "BBB......" << "hvpm" << 3 << 2;
}

// Two runs of different colours in one direction: the line scanned first names the winner.
// Each row puts the runs on two lines whose order a wrong scan would swap.
void TestWinTest::scanOrderWithinADirection_data()
{
    // The run length is not a column here; scanOrderWithinADirection uses four for every row.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("expected");

    // Blue sits higher up, in rows 1 to 4, and red further left, in rows 5 to 8. A scan going row
    // by row through the board would meet blue first; going column by column names red.
    QTest::newRow("columns left to right: column 2 before column 7") << QString(
        "......B.."
        "......B.."
        "......B.."
        "......B.."
        ".R......."
        ".R......."
        ".R......."
        ".R......."
        ".........") << "v" << 2;
    // Red's line starts at (1, 1), blue's at (1, 6). Blue is expected, so falling lines that start
    // in row 1 are taken from right to left.
    QTest::newRow("falling from row 1: column 6 before column 1") << QString(
        "R....B..."
        ".R....B.."
        "..R....B."
        "...R....B"
        "........."
        "........."
        "........."
        "........."
        ".........") << "m" << 1;
    // Red's pieces lie on the line from (1, 1) although they begin at (2, 2). Blue's line starts
    // at (5, 1), on the left edge, and comes later. The start of the line sets the order, not the
    // first piece on it.
    QTest::newRow("falling from row 1 before those from column 1") << QString(
        "........."
        ".R......."
        "..R......"
        "...R....."
        "B...R...."
        ".B......."
        "..B......"
        "...B....."
        ".........") << "m" << 2;
    // Along the left edge the order is downwards: the line from (2, 1) comes before the one from
    // (6, 1), so blue is named.
    QTest::newRow("falling from column 1: row 2 before row 6") << QString(
        "........."
        "B........"
        ".B......."
        "..B......"
        "...B....."
        "R........"
        ".R......."
        "..R......"
        "...R.....") << "m" << 1;
    // Rising lines from row 1 go the other way round than the falling ones, from left to right:
    // red's from (1, 4) comes before blue's from (1, 9).
    QTest::newRow("rising from row 1: column 4 before column 9") << QString(
        "...R....B"
        "..R....B."
        ".R....B.."
        "R....B..."
        "........."
        "........."
        "........."
        "........."
        ".........") << "p" << 2;
    // Blue's pieces, (5, 5) to (8, 2), lie on the line that starts at (1, 9), the last one from
    // row 1. Red's line starts at (6, 9) and belongs to the later group.
    QTest::newRow("rising from row 1 before those from column 9") << QString(
        "........."
        "........."
        "........."
        "........."
        "....B...."
        "...B....R"
        "..B....R."
        ".B....R.."
        ".....R...") << "p" << 1;
    // On the right edge the lines are taken downwards: red's from (2, 9) before blue's from (6,
    // 9).
    QTest::newRow("rising from column 9: row 2 before row 6") << QString(
        "........."
        "........R"
        ".......R."
        "......R.."
        ".....R..."
        "........B"
        ".......B."
        "......B.."
        ".....B...") << "p" << 2;
}

void TestWinTest::scanOrderWithinADirection()
{
    QFETCH(QString, picture);
    QFETCH(QString, directions);
    QFETCH(int, expected);

    std::int32_t winner = Untouched;
    // Each row here has two runs that qualify, so a missing win is a failure in itself, before the
    // winner is looked at.
    QVERIFY(FindWinningRun(ParseBoard(picture.toUtf8().constData()),
                           rules(directions.toLatin1().constData(), 4), winner));
    QCOMPARE(winner, expected);
}

void TestWinTest::reportsTheFirstRun()
{
    QFETCH(QString, picture);
    QFETCH(QString, directions);
    QFETCH(int, rowLength);
    QFETCH(int, expected);

    std::int32_t winner = Untouched;
    // Both answers are kept: the returned flag says whether anyone won, and winner is filled in by
    // the call.
    const bool won = FindWinningRun(ParseBoard(picture.toUtf8().constData()),
                                    rules(directions.toLatin1().constData(), rowLength), winner);
    QCOMPARE(won, expected != NoWin);
    // Without a win the caller's value must be left as it was, which is why 77 is expected then
    // and not 0.
    QCOMPARE(winner, expected == NoWin ? Untouched : expected);
}

// Every diagonal of four or more cells must win when filled, in both directions.
void TestWinTest::everyLineOfFourOrMoreIsScanned()
{
    // Goes through all 81 starting cells in both directions; the edge test further down keeps
    // those where a line begins.
    for (int startRow = 1; startRow <= BoardSize; ++startRow) {
        for (int startColumn = 1; startColumn <= BoardSize; ++startColumn) {
            // Both lines are walked downwards. A step of 1 goes right and gives a falling
            // diagonal, -1 goes left and gives a rising one.
            for (int columnStep : {1, -1}) {
                // A new empty board for every line, so that no piece from an earlier one can help
                // it to win.
                TMatrix position;
                int r = startRow, c = startColumn, length = 0;
                // Fills the line until it leaves the board and counts its cells on the way. From
                // (1, 6) with step 1 that is four cells, ending at (4, 9).
                while (TMatrix::contains(r, c)) {
                    position(r, c) = BluePiece;
                    ++r;
                    c += columnStep;
                    ++length;
                }
                // Only consider lines that start on the board's edge.
                const bool edgeStart = startRow == 1 || startColumn == (columnStep > 0 ? 1 : BoardSize);
                // A line begun further in, such as from (5, 5), is a part of one that starts on
                // the edge. Its length would say nothing about the whole line the scan looks at.
                if (!edgeStart)
                    continue;
                std::int32_t winner = 0;
                // The one direction that matches the line is switched on, so a win cannot come
                // from another scan.
                const bool won = FindWinningRun(position, rules(columnStep > 0 ? "m" : "p", 4), winner);
                // Tested both ways: four cells from (1, 6) must win, and three from (1, 7) must
                // not. The message names the line, as the loops give no data row to tell them
                // apart.
                QVERIFY2(won == (length >= 4),
                         qPrintable(QStringLiteral("diagonal from (%1, %2) step %3, %4 cells")
                                        .arg(startRow).arg(startColumn).arg(columnStep).arg(length)));
            }
        }
    }
}

void TestWinTest::theWinningCellsAndWhereTheyLie_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("rowLength");
    // Written as text so that the order of the cells is compared along with the cells themselves.
    QTest::addColumn<QString>("cells"); // "row,column" in order along the line; empty: no win
    // The Swedish text shown to the player; rad is row and kolumn is column.
    QTest::addColumn<QString>("where");

    // Within a row the row is named first, followed by the first and last column with an en dash
    // between them.
    QTest::newRow("four along the bottom row") << "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "RRR......"
                                                  "BBBB....." << "hvpm" << 4 << "9,1 9,2 9,3 9,4"
                                               << "rad 9, kolumn 1–4";
    // The list goes on past the fourth cell to the end of the run at column 7. The empty cell
    // after it and red's piece at column 9 stay out.
    QTest::newRow("six where four win: all six") << ".BBBBBB.R"
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........."
                                                    "........." << "h" << 4 << "1,2 1,3 1,4 1,5 1,6 1,7"
                                                 << "rad 1, kolumn 2–7";
    // For a column the text turns round: column first, then the range of rows. Blue's piece at (7,
    // 3) ends the run directly below its fifth cell.
    QTest::newRow("five down a column") << "........."
                                           "..R......"
                                           "..R......"
                                           "..R......"
                                           "..R......"
                                           "..R......"
                                           "..B......"
                                           "........."
                                           "........." << "v" << 5 << "2,3 3,3 4,3 5,3 6,3" << "kolumn 3, rad 2–6";
    // The cells are listed from the top, (1, 1) first, while the text begins at the lower end, (4,
    // 4). A diagonal needs both ends written out, as row and column change together.
    QTest::newRow("falling diagonal, from its lower end") << "B........"
                                                             ".B......."
                                                             "..B......"
                                                             "...B....."
                                                             "........."
                                                             "........."
                                                             "........."
                                                             "........."
                                                             "........." << "m" << 4 << "1,1 2,2 3,3 4,4"
                                                          << "rad 4, kolumn 4 till rad 1, kolumn 1";
    // Here too the cells come from the top down, (6, 4) first, and the text starts at the bottom,
    // (9, 1). On a rising line the lower end is the left one, so the text reads from left to
    // right.
    QTest::newRow("rising diagonal, from its lower end") << "........."
                                                            "........."
                                                            "........."
                                                            "........."
                                                            "........."
                                                            "...R....."
                                                            "..R......"
                                                            ".R......."
                                                            "R........" << "p" << 4 << "6,4 7,3 8,2 9,1"
                                                         << "rad 9, kolumn 1 till rad 6, kolumn 4";
    // Two groups of three with a gap between them. The empty list of cells marks the row as having
    // no win.
    QTest::newRow("no run: nothing") << "BBB.BBB.."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "........." << "hvpm" << 4 << "" << "";
}

void TestWinTest::theWinningCellsAndWhereTheyLie()
{
    QFETCH(QString, picture);
    QFETCH(QString, directions);
    QFETCH(int, rowLength);
    QFETCH(QString, cells);
    QFETCH(QString, where);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    // The result is optional and holds a value only when there is a run, so it must be tested
    // before it is used.
    const auto run = FindWinningCells(position, rules(directions.toLatin1().constData(), rowLength));
    QCOMPARE(run.has_value(), !cells.isEmpty());
    // The rows without a win end here; the code below follows run and would have nothing to read.
    if (!run)
        return;
    QStringList found;
    // Builds the same form as the expected column, for example "9,1", and keeps the order in which
    // the cells were returned.
    for (const auto& [row, column] : run->cells) {
        found << QStringLiteral("%1,%2").arg(row).arg(column);
        // Each listed cell is looked up on the board, so the list cannot hold an empty cell or one
        // of the other colour.
        QCOMPARE(position(row, column), run->winner);
    }
    QCOMPARE(found.join(' '), cells);
    // The plain win test is run on the same position and rules. Both have to find a win and name
    // the same side, or the cells shown could belong to another run than the one that decided the
    // game.
    std::int32_t winner = Untouched;
    QVERIFY(FindWinningRun(position, rules(directions.toLatin1().constData(), rowLength), winner));
    QCOMPARE(run->winner, winner);
    // The text is made from the cells found and not from the expected ones, so the two functions
    // are tested working together.
    QCOMPARE(WinningCellsText(run->cells), where);
}

// No application object is created; the tests work on boards and texts in memory.
QTEST_APPLESS_MAIN(TestWinTest)
#include "tst_wintest.moc"
