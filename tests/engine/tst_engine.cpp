// tst_engine.cpp: the computer player takes wins, blocks losses, finds double threats, only
// ever claims a cell the move rules accept, replays a seed and stops when cancelled.
#include "AsciiBoard.h"
#include "ClaimRule.h"
#include "Engine.h"
#include "EnginePositions.h"
#include "Scenarios.h"
#include "WinTest.h"

#include <QElapsedTimer>
#include <QTest>

#include <thread>
#include <vector>

namespace {

// Blue has one cell, marked '*', that completes a run of the length in the name along the
// named direction; red has no line one piece short. Every piece rests on the bottom row or
// on another, so each picture holds with gravity too.
const char* const winHorizontal4 = "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   ".....*BBB";
// The mark is character 76 of the picture. With nine cells a row that is 76 / 9 + 1 = row 9 and 76
// % 9 + 1 = column 5. The left edge closes the other end of the four, so no second cell completes
// it.
const char* const winHorizontal5 = "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "BBBB*....";
const char* const winHorizontal6 = "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "...*BBBBB";
// The bottom edge closes the lower end of the column, so (6, 4) is the one cell that completes the
// run. The same holds for the two longer columns below.
const char* const winVertical4 = "........."
                                 "........."
                                 "........."
                                 "........."
                                 "........."
                                 "...*....."
                                 "...B....."
                                 "...B....."
                                 "...B.....";
const char* const winVertical5 = "........."
                                 "........."
                                 "........."
                                 "........."
                                 ".....*..."
                                 ".....B..."
                                 ".....B..."
                                 ".....B..."
                                 ".....B...";
const char* const winVertical6 = "........."
                                 "........."
                                 "........."
                                 "......*.."
                                 "......B.."
                                 "......B.."
                                 "......B.."
                                 "......B.."
                                 "......B..";
// The run goes from the mark at (6, 1) through (7, 2) and (8, 3) to (9, 4). The other pieces hold
// it up for gravity; red's three on the bottom row do not count, as the tests that use this
// picture allow falling runs alone.
const char* const winFalling4 = "........."
                                "........."
                                "........."
                                "........."
                                "........."
                                "*........"
                                "BB......."
                                "BRB......"
                                "RRRB.....";
const char* const winFalling5 = "........."
                                "........."
                                "........."
                                "........."
                                "..*......"
                                "..RB....."
                                "..RRB...."
                                "..BRRB..."
                                "..BBRBB..";
const char* const winFalling6 = "........."
                                "........."
                                "........."
                                ".*......."
                                ".BB......"
                                ".BBB....."
                                ".BBRB...."
                                ".RRRRB..."
                                ".BRRBRB..";
const char* const winRising4 = "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........B"
                               ".......BR"
                               "......BRB"
                               ".....*BBB";
// The run climbs from (9, 5) to (6, 8) and ends at the mark (5, 9), which rests on red's (6, 9).
// Taking that red piece away would leave the mark unclaimable with gravity.
const char* const winRising5 = "........."
                               "........."
                               "........."
                               "........."
                               "........*"
                               ".......BR"
                               "......BBB"
                               ".....BRRB"
                               "....BBRBR";
const char* const winRising6 = "........."
                               "........."
                               "........."
                               ".....*..."
                               "....BR..."
                               "...BRR..."
                               "..BRBB..."
                               ".BBBRB..."
                               "BBBRBB...";

// Blue to move has no run one piece short yet, red none at all; one blue move makes two
// winning cells at once. With gravity both stay claimable, except in the vertical ones.
const char* const doubleHorizontal4 = "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "...BB....";
// Claiming (9, 2) leaves (9, 1) and (9, 6) as winning cells, and claiming (9, 6) leaves (9, 2) and
// (9, 7). More than one answer is right, which is why the test checks what a move forces and not
// which cell it is.
const char* const doubleHorizontal5 = "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "..BBB....";
// Here (9, 6) makes five from column 2 to 6, with both (9, 1) and (9, 7) free. Claiming (9, 1)
// instead would make a five against the edge with one winning cell, which red can block.
const char* const doubleHorizontal6 = "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      "........."
                                      ".BBBB....";
// These pieces float, with free cells on both sides of them in the column. That is harmless
// because addPictureRows leaves out the vertical double threats with gravity.
const char* const doubleVertical4 = "........."
                                    "........."
                                    "........."
                                    "....B...."
                                    "....B...."
                                    "........."
                                    "........."
                                    "........."
                                    ".........";
const char* const doubleVertical5 = "........."
                                    "........."
                                    "........."
                                    "....B...."
                                    "....B...."
                                    "....B...."
                                    "........."
                                    "........."
                                    ".........";
const char* const doubleVertical6 = "........."
                                    "........."
                                    "....B...."
                                    "....B...."
                                    "....B...."
                                    "....B...."
                                    "........."
                                    "........."
                                    ".........";
// Blue's (8, 4) joins (6, 2) and (7, 3). It leaves (5, 1), which rests on (6, 1), and (9, 5) on
// the bottom row, so both ends can be claimed with gravity.
const char* const doubleFalling4 = "........."
                                   "........."
                                   "........."
                                   "........."
                                   "........."
                                   "BB......."
                                   "RRB......"
                                   "BRB......"
                                   "RRRB.....";
const char* const doubleFalling5 = "........."
                                   "........."
                                   "........."
                                   "........."
                                   ".BB......"
                                   ".BRB....."
                                   ".RRRB...."
                                   ".BRRB...."
                                   ".BBBRB...";
const char* const doubleFalling6 = "........."
                                   "........."
                                   "........."
                                   ".BB......"
                                   ".RRB....."
                                   ".BBBB...."
                                   ".RBBBB..."
                                   ".BRRBR..."
                                   ".BBBRBB..";
// Blue's (6, 5) joins (8, 3) and (7, 4). The ends are then (9, 2) on the bottom row and (5, 6),
// which rests on (6, 6); without that support the upper end would not count with gravity.
const char* const doubleRising4 = "........."
                                  "........."
                                  "........."
                                  "........."
                                  "........."
                                  ".....B..."
                                  "...BRR..."
                                  "..BRBB..."
                                  "..RBRR...";
const char* const doubleRising5 = "........."
                                  "........."
                                  "........."
                                  "........."
                                  "......R.."
                                  "....BBB.."
                                  "...BBBR.."
                                  "..BBRBB.."
                                  "..RRBRB..";
// Blue's (4, 8) extends the four from (8, 4) to (5, 7). The red pieces in columns 8 and 9 are
// there to carry (4, 8) and the upper winning cell (3, 9); the lower one is (9, 3).
const char* const doubleRising6 = "........."
                                  "........."
                                  "........."
                                  "........R"
                                  "......BRR"
                                  ".....BBRR"
                                  "....BBBBR"
                                  "...BBRRRB"
                                  "...BRBBBB";

// The letter names one direction as the options do: h, v, m (falling) or p (rising).
TWinRules onlyDirection(char direction, int rowLength)
{
    // The rules take rising before falling, while lineLetters lists falling first, so 'p' must
    // stay in third place and 'm' in fourth. A letter other than these four would give rules under
    // which no direction wins.
    return {direction == 'h', direction == 'v', direction == 'p', direction == 'm', rowLength};
}

// The position comes by value, so the trial piece never reaches the caller's board. A cell the
// move rules refuse counts as no win, even if a piece there would complete a run.
bool winsAt(TMatrix position, const TWinRules& rules, bool gravity, int row, int column, std::int32_t piece)
{
    if (!MayClaim(position, gravity, row, column))
        return false;
    position(row, column) = piece;
    std::int32_t winner = 0;
    // A run alone is not enough: it must belong to the piece just placed, so a run of the other
    // colour does not count as a win for this one.
    return FindWinningRun(position, rules, winner) && winner == piece;
}

// Tries every cell through winsAt, which works on its own copy each time, so the order of the
// cells has no influence on the answer. The tests use it both to check their pictures and to judge
// the engine's moves.
bool winsInOne(const TMatrix& position, const TWinRules& rules, bool gravity, std::int32_t piece)
{
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            if (winsAt(position, rules, gravity, row, column, piece))
                return true;
    return false;
}

// After blue claims (row, column), every red reply leaves blue a winning cell.
bool forcesAWinInThree(TMatrix position, const TWinRules& rules, bool gravity, int row, int column)
{
    // An illegal first move forces nothing, so a move the engine may not make fails the test here
    // instead of being judged as if it had been played.
    if (!MayClaim(position, gravity, row, column))
        return false;
    position(row, column) = BluePiece;
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c) {
            if (!MayClaim(position, gravity, r, c))
                continue;
            // A red reply that completes red's own run ends the game before blue's second move, so
            // one such reply is enough to refute the claim.
            if (winsAt(position, rules, gravity, r, c, RedPiece))
                return false;
            // Each reply gets a fresh copy holding blue's move alone. Writing it into position
            // would leave earlier replies on the board and judge later ones with several red
            // pieces too many.
            TMatrix reply = position;
            reply(r, c) = RedPiece;
            // After a single blocked cell blue still needs another winning cell. That is the
            // double threat: red can fill one of the two, and blue must be able to claim the other
            // at once.
            if (!winsInOne(reply, rules, gravity, BluePiece))
                return false;
        }
    return true;
}

// A picture with one cell marked '*': the position with that cell empty, and the cell.
struct TMarkedBoard {
    TMatrix position;
    // Rows and columns count from 1, so 0 stands for no cell until parseMarked fills both in.
    int row = 0;
    int column = 0;
};

// Expects exactly one mark. The first one found gives the cell, while every mark is turned into an
// empty cell, so a second mark would vanish without being reported.
TMarkedBoard parseMarked(const QString& picture)
{
    TMarkedBoard marked;
    const int star = picture.indexOf('*');
    // The picture is one string without line breaks, top row first. Dividing by the board size
    // gives the row and the remainder gives the column, each counted from 0, hence the added 1.
    marked.row = star / BoardSize + 1;
    marked.column = star % BoardSize + 1;
    // The replacement changes a string in place, so it works on a copy of the picture. The
    // temporary bytes live until the end of this statement, so ParseBoard must be done with the
    // pointer when it returns.
    marked.position = ParseBoard(QString(picture).replace('*', '.').toUtf8().constData());
    return marked;
}

// Stands in for the stop flag in every search that is meant to run to its end. Being const, it
// cannot be set by one test and so cut short the searches of another.
const std::atomic<bool> neverCancelled{false};

// Each call builds its own random generator from the seed, so calls do not influence one another
// and the order in which tests run does not change a move. Tests that do not name a seed all use
// 1.
TEngineMove choose(const TMatrix& position, const TWinRules& rules, bool gravity, std::int32_t mover,
                   const TEngineLevel& level, std::uint64_t seed = 1)
{
    TEngineRandom random(seed);
    return ChooseEngineMove({position, rules, gravity, mover}, level, random, neverCancelled);
}

// The names, the letters below and the first index of the two picture tables share one order.
// Direction 2, for instance, is "falling", letter 'm' and the third line of pictures; changing one
// order alone would test pictures under the wrong rules.
const char* const lineNames[] = {"horizontal", "vertical", "falling", "rising"};
const char lineLetters[] = {'h', 'v', 'm', 'p'};

} // namespace

// Checks the engine from outside: each test builds a position, asks for a move through choose or
// ChooseEngineMove and judges the answer with the move rules and the run finder, not with the
// engine's own score alone. Qt Test runs every private slot in turn, and a slot ending in _data
// first fills the table of rows that its namesake is then run with. The picture tests share one
// table builder and one reader, so their columns have to agree. No state is kept between tests;
// what varies is the position, the level, the seed and the stop flag.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void levelsHaveTheirSwedishNames();
    void everyLevelTakesAWinInOne_data();
    void everyLevelTakesAWinInOne();
    void topLevelBlocksALossInOne_data();
    void topLevelBlocksALossInOne();
    void ownWinComesBeforeABlock_data();
    void ownWinComesBeforeABlock();
    void topLevelForcesAWinByADoubleThreat_data();
    void topLevelForcesAWinByADoubleThreat();
    void gravityAvoidsOpeningAWinAbove();
    void onlyLegalCellsOnSeededRandomPositions_data();
    void onlyLegalCellsOnSeededRandomPositions();
    void onlyLegalCellsOnTheScenarios_data();
    void onlyLegalCellsOnTheScenarios();
    void fullBoardGivesNoCell();
    void sameSeedSameMoveWithinTheBudget_data();
    void sameSeedSameMoveWithinTheBudget();
    void lowerLevelsVaryWithTheSeed();
    void cancelledBeforeItStarts();
    void cancelledWhileSearching();

private:
    // Kept out of the slots, because Qt Test would otherwise try to treat it as a test. The _data
    // slots call it to fill their tables.
    void addPictureRows(const char* kind, const char* const pictures[4][3], bool withGravity);
};

namespace {

// The first index is the direction in the order of lineNames, the second the run length less 4, so
// winPictures[2][1] is the falling run of five.
const char* const winPictures[4][3] = {{winHorizontal4, winHorizontal5, winHorizontal6},
                                       {winVertical4, winVertical5, winVertical6},
                                       {winFalling4, winFalling5, winFalling6},
                                       {winRising4, winRising5, winRising6}};
const char* const doublePictures[4][3] = {{doubleHorizontal4, doubleHorizontal5, doubleHorizontal6},
                                          {doubleVertical4, doubleVertical5, doubleVertical6},
                                          {doubleFalling4, doubleFalling5, doubleFalling6},
                                          {doubleRising4, doubleRising5, doubleRising6}};

// A row of addPictureRows.
struct TPictureRow {
    QString picture;
    TWinRules rules;
    bool gravity;
    int level;
};

// Works only inside a test that has rows, since it reads the current row by column name. Names and
// types must match those in addPictureRows exactly, or the fetch fails when the test runs.
TPictureRow fetchPictureRow()
{
    QFETCH(QString, picture);
    QFETCH(int, direction);
    QFETCH(int, rowLength);
    QFETCH(bool, gravity);
    QFETCH(int, level);
    // The direction travels through the table as an index and becomes rules here: index 3 gives
    // letter 'p', hence rules in which rising runs alone win.
    return {picture, onlyDirection(lineLetters[direction], rowLength), gravity, level};
}

// The searches of the property tests are kept short: legality does not depend on depth.
TEngineLevel quick(int number)
{
    TEngineLevel level = EngineLevelFor(number);
    // Taking the smaller value means a level that already has a lower budget keeps it. Only the
    // budget changes, so the level still chooses among moves in its own way.
    level.nodeBudget = std::min<std::int64_t>(level.nodeBudget, 1500);
    return level;
}

} // namespace

void TestEngine::levelsHaveTheirSwedishNames()
{
    // The loops over levels in this class run from 1 to this count, and the names below are
    // checked for exactly three.
    QCOMPARE(EngineLevelCount, 3);
    QCOMPARE(EngineLevelName(1), QStringLiteral("Lätt"));
    QCOMPARE(EngineLevelName(2), QStringLiteral("Medel"));
    QCOMPARE(EngineLevelName(3), QStringLiteral("Svår"));
    // Numbers outside the range fall back to the nearest level: 0 gives the first and 9 the last,
    // so a bad number still yields a usable level.
    QCOMPARE(EngineLevelFor(0).number, 1);
    QCOMPARE(EngineLevelFor(9).number, 3);
    // Each level searches more than the one below and the top one plays its best move.
    QVERIFY(EngineLevelFor(1).nodeBudget < EngineLevelFor(2).nodeBudget);
    QVERIFY(EngineLevelFor(2).nodeBudget < EngineLevelFor(3).nodeBudget);
    QVERIFY(EngineLevelFor(3).margin < 0);
}

// Rows: each direction alone, runs of 4, 5 and 6, gravity off and on; with `allLevels`
// once per level, otherwise at the top level only.
void TestEngine::addPictureRows(const char* kind, const char* const pictures[4][3], bool allLevels)
{
    // The columns must exist before the first row is added, and each row has to stream its values
    // in this same order and with these types.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<int>("level");
    // With all levels this gives 4 directions x 3 lengths x 2 gravity settings x 3 levels = 72
    // rows. At the top level alone it gives 24, or 21 for the double threats, which lose their
    // three vertical rows with gravity.
    for (int d = 0; d < 4; ++d)
        for (int length = 4; length <= 6; ++length)
            for (const bool gravity : {false, true}) {
                // Gravity keeps a column's pieces apart from its top: one column can never hold
                // two winning cells at once.
                if (gravity && lineLetters[d] == 'v' && QByteArray(kind) == "double")
                    continue;
                // Without allLevels the loop starts at the last level and so runs once. The
                // picture is picked by length - 4, so lengths outside 4 to 6 would read past the
                // table.
                for (int level = allLevels ? 1 : EngineLevelCount; level <= EngineLevelCount; ++level)
                    QTest::addRow("%s %s %d%s, level %d", kind, lineNames[d], length, gravity ? ", gravity" : "", level)
                        << QString::fromLatin1(pictures[d][length - 4]) << d << length << gravity << level;
            }
}

void TestEngine::everyLevelTakesAWinInOne_data() { addPictureRows("win", winPictures, true); }

void TestEngine::everyLevelTakesAWinInOne()
{
    const TPictureRow row = fetchPictureRow();
    const TMarkedBoard board = parseMarked(row.picture);
    // Checks the picture before the engine: if an edit to it broke the run or left the mark
    // without support, the row fails here and not as a wrong move.
    QVERIFY2(winsAt(board.position, row.rules, row.gravity, board.row, board.column, BluePiece), "the marked cell wins");

    const TEngineMove move = choose(board.position, row.rules, row.gravity, BluePiece, EngineLevelFor(row.level));
    // Comparing with one exact cell is fair because each picture has a single cell that completes
    // blue's run.
    QCOMPARE(move.row, board.row);
    QCOMPARE(move.column, board.column);
}

// The pictures of wins serve again with red to move, so blue's winning cell becomes the cell red
// has to fill.
void TestEngine::topLevelBlocksALossInOne_data() { addPictureRows("block", winPictures, false); }

void TestEngine::topLevelBlocksALossInOne()
{
    const TPictureRow row = fetchPictureRow();
    const TMarkedBoard board = parseMarked(row.picture);
    // If red could win at once, the right move would be that win and not the block, and the
    // comparison below would ask for the wrong cell.
    QVERIFY2(!winsInOne(board.position, row.rules, row.gravity, RedPiece), "red has no win of its own");

    // Any other red move lets blue complete the run on the next turn, so the mark is the one
    // acceptable answer.
    const TEngineMove move = choose(board.position, row.rules, row.gravity, RedPiece, EngineLevelFor(row.level));
    QCOMPARE(move.row, board.row);
    QCOMPARE(move.column, board.column);
}

void TestEngine::ownWinComesBeforeABlock_data()
{
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<int>("level");
    for (const bool gravity : {false, true})
        for (int level = 1; level <= EngineLevelCount; ++level)
            QTest::addRow("%slevel %d", gravity ? "gravity, " : "", level) << gravity << level;
}

void TestEngine::ownWinComesBeforeABlock()
{
    QFETCH(bool, gravity);
    QFETCH(int, level);
    // Red would win at (6, 9); blue wins first at the mark.
    const TMarkedBoard board = parseMarked("........."
                                           "........."
                                           "........."
                                           "........."
                                           "........."
                                           "........."
                                           "........R"
                                           "........R"
                                           "BBB*....R");
    const TWinRules rules;
    // Confirms that red's threat is real under these rules and can be claimed with gravity.
    // Otherwise the test would say nothing about choosing between a win and a block.
    QVERIFY(winsAt(board.position, rules, gravity, 6, 9, RedPiece));
    const TEngineMove move = choose(board.position, rules, gravity, BluePiece, EngineLevelFor(level));
    QCOMPARE(move.row, board.row);
    QCOMPARE(move.column, board.column);
}

void TestEngine::topLevelForcesAWinByADoubleThreat_data() { addPictureRows("double", doublePictures, false); }

void TestEngine::topLevelForcesAWinByADoubleThreat()
{
    const TPictureRow row = fetchPictureRow();
    const TMatrix position = ParseBoard(row.picture.toUtf8().constData());
    // If either side could win at once, the best move would be that win or a block, and the score
    // expected below would be wrong.
    QVERIFY2(!winsInOne(position, row.rules, row.gravity, BluePiece) && !winsInOne(position, row.rules, row.gravity, RedPiece),
             "nobody wins in one yet");

    const TEngineMove move = choose(position, row.rules, row.gravity, BluePiece, EngineLevelFor(row.level));
    // Any move that forces the win passes, since several pictures allow more than one. The check
    // plays out every red reply itself, so it does not depend on the engine's own judgement.
    QVERIFY2(forcesAWinInThree(position, row.rules, row.gravity, move.row, move.column),
             qPrintable(QStringLiteral("(%1, %2) does not force a win").arg(move.row).arg(move.column)));
    // The win comes on the third move counted from here: blue's double threat, red's reply, blue's
    // completing piece. A score of WinScore - 5 would mean the engine saw only a longer way.
    QCOMPARE(move.score, WinScore - 3);
}

// With gravity, claiming the cell under the opponent's winning cell hands them the game.
void TestEngine::gravityAvoidsOpeningAWinAbove()
{
    // Red's three on row 7 waits for (7, 4). Column 4 is filled up to row 9, so its next free cell
    // is (8, 4), and a piece there is what would make (7, 4) claimable.
    const TMatrix position = ParseBoard("........."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        "RRR......"
                                        "BRB......"
                                        "RBBR.B...");
    const TWinRules rules;
    // Red's winning cell must still hang over an empty one at the start; if red could already win,
    // blue's task would be to block and not to keep away.
    QVERIFY(!winsInOne(position, rules, true, RedPiece));
    for (int level = 1; level <= EngineLevelCount; ++level) {
        const TEngineMove move = choose(position, rules, true, BluePiece, EngineLevelFor(level));
        TMatrix after = position;
        after(move.row, move.column) = BluePiece;
        // Looks for any red win after the move, not just the one at (7, 4), so a move that opened
        // some other line would fail as well.
        QVERIFY2(!winsInOne(after, rules, true, RedPiece),
                 qPrintable(QStringLiteral("level %1 plays (%2, %3)").arg(level).arg(move.row).arg(move.column)));
    }
}

void TestEngine::onlyLegalCellsOnSeededRandomPositions_data()
{
    QTest::addColumn<int>("seed");
    // Forty rows of ten positions make 400 searches, and a failing row can be run again by its
    // seed.
    for (int seed = 0; seed < 40; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// Random rules, gravity, fill, side to move and level; with gravity the pieces are dropped
// as play would, without it scattered anywhere. Ten positions a row.
void TestEngine::onlyLegalCellsOnSeededRandomPositions()
{
    QFETCH(int, seed);
    // One generator supplies everything in the row, from the rules to the seed handed to the
    // engine. Adding, removing or reordering a draw changes every later position of that row.
    TEngineRandom random(static_cast<std::uint64_t>(seed));
    for (int position = 0; position < 10; ++position) {
        // The number's four bits switch on one direction each. For example, 5 = 4 + 1 allows
        // horizontal and rising runs, and 0 allows none, so the engine must also give a legal cell
        // when nobody can win.
        const int directions = random.Below(16);
        const TWinRules rules{(directions & 1) != 0, (directions & 2) != 0, (directions & 4) != 0,
                              (directions & 8) != 0, ShortestRowLength + random.Below(3)};
        const bool gravity = random.Below(2) == 1;
        TMatrix board;
        // The extra 1 lets the number reach the full board of 81 pieces, the case in which no cell
        // is left to claim.
        const int pieces = random.Below(BoardSize * BoardSize + 1);
        // The counter moves on only when a piece is placed; a refused cell is simply drawn again.
        // This ends because a board that is not full has a claimable cell, with gravity the lowest
        // free one of a column. Colours alternate from blue, so 5 pieces are 3 blue and 2 red, and
        // nothing stops a finished run from arising.
        for (int placed = 0; placed < pieces;) {
            const int row = 1 + random.Below(BoardSize);
            const int column = 1 + random.Below(BoardSize);
            if (MayClaim(board, gravity, row, column))
                board(row, column) = ++placed % 2 == 1 ? BluePiece : RedPiece;
        }
        // The side to move is drawn apart from the piece count, so it need not be the side whose
        // turn it would be in a real game.
        const std::int32_t mover = random.Below(2) == 1 ? RedPiece : BluePiece;
        const int level = 1 + random.Below(EngineLevelCount);
        const TEngineMove move = choose(board, rules, gravity, mover, quick(level), random.Next());
        const QString where = QStringLiteral("position %1 (level %2%3):\n%4")
                                  .arg(position).arg(level).arg(gravity ? ", gravity" : "").arg(DrawBoard(board));
        // A full board must give row 0 and column 0, while every other board must give a cell the
        // move rules accept. The drawn board goes into the message so that a failure can be
        // followed by hand.
        if (pieces == BoardSize * BoardSize)
            QVERIFY2(move.row == 0 && move.column == 0, qPrintable(where));
        else
            QVERIFY2(MayClaim(board, gravity, move.row, move.column),
                     qPrintable(QStringLiteral("(%1, %2) in ").arg(move.row).arg(move.column) + where));
    }
}

void TestEngine::onlyLegalCellsOnTheScenarios_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<bool>("gravity");
    for (int scenario = 0; scenario < ScenarioCount; ++scenario)
        for (const bool gravity : {false, true})
            QTest::addRow("scenario %d%s", scenario, gravity ? ", gravity" : "") << scenario << gravity;
}

// The loaded positions hold pieces that float over empty cells.
void TestEngine::onlyLegalCellsOnTheScenarios()
{
    QFETCH(int, scenario);
    QFETCH(bool, gravity);
    const TMatrix& position = ScenarioPositions[scenario];
    // Each row makes six searches, three levels for both colours, so neither side to move is left
    // untested.
    for (int level = 1; level <= EngineLevelCount; ++level)
        for (const std::int32_t mover : {BluePiece, RedPiece}) {
            const TEngineMove move = choose(position, TWinRules{}, gravity, mover, quick(level));
            QVERIFY2(MayClaim(position, gravity, move.row, move.column),
                     qPrintable(QStringLiteral("level %1 plays (%2, %3)").arg(level).arg(move.row).arg(move.column)));
        }
}

// Uses the top level with its full budget, to show that the search itself ends properly when there
// is nothing to try.
void TestEngine::fullBoardGivesNoCell()
{
    // Columns alternate in pairs: no line holds three of one colour.
    const TMatrix full = ParseBoard("RRBBRRBBR"
                                    "BBRRBBRRB"
                                    "RRBBRRBBR"
                                    "BBRRBBRRB"
                                    "RRBBRRBBR"
                                    "BBRRBBRRB"
                                    "RRBBRRBBR"
                                    "BBRRBBRRB"
                                    "RRBBRRBBR");
    for (const bool gravity : {false, true}) {
        const TEngineMove move = choose(full, TWinRules{}, gravity, BluePiece, EngineLevelFor(EngineLevelCount));
        // Cells count from 1, so (0, 0) cannot be mistaken for a real move; callers can tell from
        // it that no cell was left.
        QCOMPARE(move.row, 0);
        QCOMPARE(move.column, 0);
    }
}

void TestEngine::sameSeedSameMoveWithinTheBudget_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<int>("level");
    for (int level = 1; level <= EngineLevelCount; ++level) {
        QTest::addRow("opening, level %d", level) << FreeOpeningPicture << false << level;
        QTest::addRow("gravity middle game, level %d", level) << GravityMiddleGamePicture << true << level;
    }
}

void TestEngine::sameSeedSameMoveWithinTheBudget()
{
    QFETCH(QString, picture);
    QFETCH(bool, gravity);
    QFETCH(int, level);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    const TEngineLevel& chosen = EngineLevelFor(level);
    for (const std::uint64_t seed : {1ull, 2ull, 12345ull}) {
        // Both calls get a new generator with the same seed, so any difference between them must
        // come from state kept inside the engine or from something like the clock.
        const TEngineMove first = choose(position, TWinRules{}, gravity, BluePiece, chosen, seed);
        const TEngineMove again = choose(position, TWinRules{}, gravity, BluePiece, chosen, seed);
        QCOMPARE(again.row, first.row);
        QCOMPARE(again.column, first.column);
        // Equal counts show that both searches did the same amount of work, which a matching cell
        // alone would not tell.
        QCOMPARE(again.nodes, first.nodes);
        QCOMPARE(again.score, first.score);
        // The limit is asked for with the gravity setting as well as the level, so the count is
        // held against the bound for this kind of game.
        QVERIFY2(first.nodes <= PositionsPerMove(chosen, gravity), qPrintable(QString::number(first.nodes)));
    }
}

// On the empty board many cells are about as good: the easiest level spreads its first
// moves over several, the top level always plays the same one.
void TestEngine::lowerLevelsVaryWithTheSeed()
{
    // Plays the first move once for each seed from 0 up and returns how many different cells came
    // out.
    const auto cellsPlayed = [](int level, int seeds) {
        QSet<int> cells;
        for (int seed = 0; seed < seeds; ++seed) {
            const TEngineMove move = choose(TMatrix{}, TWinRules{}, false, BluePiece, EngineLevelFor(level),
                                            static_cast<std::uint64_t>(seed));
            // Columns go up to 9, so row times 10 plus column gives each cell its own number: (5,
            // 5) becomes 55 and (4, 9) becomes 49.
            cells.insert(move.row * 10 + move.column);
        }
        return cells.size();
    };
    QVERIFY2(cellsPlayed(1, 20) > 1, "the easiest level never varies");
    // One distinct cell over three seeds means that the seed does not decide the top level's
    // opening move.
    QCOMPARE(cellsPlayed(EngineLevelCount, 3), 1);
}

void TestEngine::cancelledBeforeItStarts()
{
    TEngineLevel endless = EngineLevelFor(EngineLevelCount);
    // About 10^15 positions can never be searched within a test, so the budget cannot be what ends
    // the search and the flag has to.
    endless.nodeBudget = std::int64_t{1} << 50;
    const std::atomic<bool> cancelled{true};
    for (const bool gravity : {false, true}) {
        TEngineRandom random(3);
        const TEngineMove move = ChooseEngineMove({ParseBoard(EmptyBoardPicture), TWinRules{}, gravity, RedPiece},
                                                  endless, random, cancelled);
        // A cancelled search still owes a legal move, since the caller may go on and play it.
        QVERIFY(MayClaim(TMatrix{}, gravity, move.row, move.column));
        // The engine need not look at the flag before every position; this bound allows some work
        // before it notices, but no real search.
        QVERIFY2(move.nodes <= 256, qPrintable(QString::number(move.nodes)));
    }
}

// Without a budget the search would run for hours; the flag set from another thread ends it.
void TestEngine::cancelledWhileSearching()
{
    TEngineLevel endless = EngineLevelFor(EngineLevelCount);
    endless.nodeBudget = std::int64_t{1} << 50;
    const TMatrix position = ParseBoard(GravityMiddleGamePicture);
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    // A plain variable written by the search thread. It needs no lock because this thread reads it
    // only after the join.
    TEngineMove move;
    // The thread works on this function's locals by reference, so it must have ended before the
    // function returns.
    std::thread search([&] {
        TEngineRandom random(5);
        move = ChooseEngineMove({position, TWinRules{}, true, BluePiece}, endless, random, cancel);
        done = true;
    });
    cancel = true;
    // Started after the flag is set, so it measures how long the engine takes to obey and not how
    // long it had been searching.
    QElapsedTimer clock;
    clock.start();
    // The join has to come before the first check: a failed check returns from the function at
    // once, and destroying a thread that has not been joined ends the whole program.
    search.join();
    QVERIFY(done);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // Stopping must leave a whole and legal answer for the position, with gravity, and not an
    // empty or half-written move.
    QVERIFY(MayClaim(position, true, move.row, move.column));
}

// Gives a main function that runs the tests without creating an application object, so nothing
// here may rely on an event loop. The include after it is needed because the class with Q_OBJECT
// is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
