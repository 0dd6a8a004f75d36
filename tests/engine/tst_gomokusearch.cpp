// tst_gomokusearch.cpp: the parts of the gomoku search, each judged by the exhaustive search
// of short wins (ForcedWins): what a move makes of its line and of all its directions, the
// replies listed against an open three, and wins by continuous fours; then the top level
// with runs of five and six.
#include "AsciiBoard.h"
#include "ContinuousFours.h"
#include "Engine.h"
#include "ForcedWins.h"
#include "PatternBoard.h"
#include "SearchBudget.h"
#include "ThreatMoves.h"

#include <QTest>

namespace {

// The fields are positional. The last number is the length of run that wins, and the third flag
// switches the rising diagonals, which FiveNoRising turns off. The row "rising diagonal left out"
// depends on that order.
const TWinRules Five{true, true, true, true, 5};
const TWinRules Six{true, true, true, true, 6};
const TWinRules FiveNoRising{true, true, false, true, 5};

// Handed to the search budget and to the engine as the flag that could stop them early. It is
// const and false, so a search in these tests is not cut short through it.
const std::atomic<bool> neverCancelled{false};

// The picture with its one '*' cell empty, and that cell.
struct TMarkedCell {
    TMatrix position;
    // Row and column count from 1, the way TForcedWins::WinsAfter and the engine's moves do, while
    // the boards index their cells from 0. The defaults of 0 lie outside the board until parseMark
    // fills them.
    int row = 0;
    int column = 0;
    // Turns the pair counted from 1 into an index counted from 0. Row 5, column 3 gives 4 * 9 + 3
    // - 1 = 38.
    int cell() const { return (row - 1) * BoardSize + column - 1; }
};

// Finds the mark by its offset in the picture, so the picture must hold nine characters for each
// row and no separators. The position returned has the marked cell empty, because the tests ask
// what a move there would make, not what a piece there has made.
TMarkedCell parseMark(const QString& picture)
{
    TMarkedCell marked;
    // Offset 38 gives row 38 / 9 + 1 = 5 and column 38 % 9 + 1 = 3. A picture without a '*' gives
    // -1, hence row 1, column 0 and cell -1, so each picture passed here must contain the mark.
    const int at = static_cast<int>(picture.indexOf('*'));
    marked.row = at / BoardSize + 1;
    marked.column = at % BoardSize + 1;
    // The replacement is made in a copy, since the picture is const. The UTF-8 buffer is a
    // temporary that lives to the end of this statement, long enough for ParseBoard to read it.
    marked.position = ParseBoard(QString(picture).replace('*', '.').toUtf8().constData());
    return marked;
}

// The pattern board and the threat code number the sides, 0 for blue and 1 for red, while TMatrix
// and TForcedWins take piece values. The tests convert here when they hand the same mover to both.
// Any piece other than red comes out as side 0, so pass only red or blue.
int sideOf(std::int32_t piece) { return piece == RedPiece ? 1 : 0; }
std::int32_t opponentOf(std::int32_t piece) { return piece == RedPiece ? BluePiece : RedPiece; }

} // namespace

// Declares the types to Qt's meta-type system, so that QTest::addColumn and QFETCH can carry them
// in a data table. The declarations stand outside the unnamed namespace and ahead of the first
// column that uses them.
Q_DECLARE_METATYPE(TLineShape)
Q_DECLARE_METATYPE(TThreat)
Q_DECLARE_METATYPE(TWinRules)

class TestGomokuSearch : public QObject {
    Q_OBJECT
private slots:
    // QTest runs the private slots as tests and pairs a slot with its table by name: the one
    // ending in _data fills the rows, and the test then runs once for each row. Renaming one of
    // the two without the other leaves the test without its columns, and its QFETCH calls then
    // fail.
    void readsTheShapeOfALine_data();
    void readsTheShapeOfALine();
    void combinesTheDirections_data();
    void combinesTheDirections();
    void keepsTheShapesWithEachMove();
    void listsExactlyTheRepliesToAnOpenThree_data();
    void listsExactlyTheRepliesToAnOpenThree();
    void findsWinsByFours_data();
    void findsWinsByFours();
    void topLevelHoldsOrWins_data();
    void topLevelHoldsOrWins();
    void topLevelStopsLongerWins_data();
    void topLevelStopsLongerWins();
};

// Each row gives a picture, the rules, the one direction to read and the shape expected there. The
// shapes are named for runs of five but stand for the distance to a win, so the rows for runs of
// six use the same names with one piece more.
void TestGomokuSearch::readsTheShapeOfALine_data()
{
    QTest::addColumn<QString>("picture"); // blue claims '*'
    QTest::addColumn<TWinRules>("rules");
    QTest::addColumn<int>("direction");
    QTest::addColumn<TLineShape>("shape");
    // Puts nine characters into row 5 and leaves the other eight rows empty, so nothing but that
    // line can affect the exhaustive check. A line of another length would shift the cells after
    // it.
    const auto row = [](const char* line) {
        return QString::fromLatin1("........."
                                   "........."
                                   "........."
                                   "........."
                                   "%1"
                                   "........."
                                   "........."
                                   "........."
                                   ".........")
            .arg(QString::fromLatin1(line));
    };
    QTest::newRow("five") << row("BB*BB....") << Five << int(Rows) << TLineShape::Five;
    // The move joins columns 1 to 6 into one run. A run longer than the rules ask for still wins,
    // and the exhaustive search has to agree that it does.
    QTest::newRow("six count as five") << row("BB*BBB...") << Five << int(Rows) << TLineShape::Five;
    // The run covers columns 3 to 6, and both 2 and 7 are free to complete it. One reply cannot
    // fill both, which is what sets an open four apart from a plain one.
    QTest::newRow("open four") << row("..BBB*...") << Five << int(Rows) << TLineShape::OpenFour;
    QTest::newRow("four against a piece") << row("RBBB*....") << Five << int(Rows) << TLineShape::Four;
    QTest::newRow("four against the edge") << row("*BBB.....") << Five << int(Rows) << TLineShape::Four;
    // Columns 3, 4, 5 and 7 are filled, and only column 6 completes five in a row. One reply stops
    // it, so it counts as a plain four although both outer ends are free.
    QTest::newRow("four with a gap") << row("..BB*.B..") << Five << int(Rows) << TLineShape::Four;
    QTest::newRow("open three") << row("...B*B...") << Five << int(Rows) << TLineShape::OpenThree;
    // Columns 3, 5 and 6 are filled. A further piece at 4 makes the run 3 to 6 with 2 and 7 free,
    // which is an open four, so the gap does not make the three any weaker in kind.
    QTest::newRow("split three") << row("..B.*B...") << Five << int(Rows) << TLineShape::OpenThree;
    // The run covers columns 1 to 3. Adding 4 leaves only 5 to finish, and adding 5 leaves only 4,
    // so no single piece makes an open four and the three is a plain one.
    QTest::newRow("three against the edge") << row("*BB......") << Five << int(Rows) << TLineShape::Three;
    // The red pieces leave exactly five cells, columns 2 to 6. A five fits, but after a further
    // piece at 2 or 6 a single cell is left to finish it, so the three cannot become an open four.
    QTest::newRow("three between pieces") << row("R.BB*.R..") << Five << int(Rows) << TLineShape::Three;
    // Between the red pieces only columns 2 to 5 remain, four cells where five are needed. Three
    // pieces together are worth nothing here, so the room has to be measured as well as the pieces
    // counted.
    QTest::newRow("no room for five") << row("R.BB*R...") << Five << int(Rows) << TLineShape::None;
    QTest::newRow("runs of six: five is an open four") << row("..BBBB*..") << Six << int(Rows) << TLineShape::OpenFour;
    // With six needed, the four pieces in columns 2 to 5 are two short. A piece at 6 makes five in
    // a row with 1 and 7 free, so the shape is the same as that of three pieces under the rules
    // for five.
    QTest::newRow("runs of six: four is an open three") << row(".BB*B....") << Six << int(Rows) << TLineShape::OpenThree;
    QTest::newRow("runs of six: five against the edge") << row("*BBBB....") << Six << int(Rows) << TLineShape::Four;
    QTest::newRow("falling diagonal") << QString::fromLatin1("........."
                                                             "........."
                                                             "..B......"
                                                             "...B....."
                                                             "....*...."
                                                             ".....B..."
                                                             "........."
                                                             "........."
                                                             ".........")
                                      << Five << int(FallingDiagonals) << TLineShape::OpenFour;
    // Blue would hold 3,7, 4,6, 5,5 and 6,4 with both 2,8 and 7,3 free, an open four if rising
    // diagonals counted. The expected None shows that the rules are consulted for the direction,
    // not just the pieces.
    QTest::newRow("rising diagonal left out") << QString::fromLatin1("........."
                                                                     "........."
                                                                     "......B.."
                                                                     ".....B..."
                                                                     "....*...."
                                                                     "...B....."
                                                                     "........."
                                                                     "........."
                                                                     ".........")
                                              << FiveNoRising << int(RisingDiagonals) << TLineShape::None;
    // This diagonal runs from 1,4 to 4,1 and has four cells in all. Even completely filled it
    // holds no run of five, so a reader that ran past the edge into other cells would be caught
    // here.
    QTest::newRow("short diagonal holds no five") << QString::fromLatin1("...B....."
                                                                         "..*......"
                                                                         ".B......."
                                                                         "B........"
                                                                         "........."
                                                                         "........."
                                                                         "........."
                                                                         "........."
                                                                         ".........")
                                                  << Five << int(RisingDiagonals) << TLineShape::None;
}

// The shape, and what the exhaustive search says of it with nothing else on the board: a
// five wins at once and an open four two plies later; after a four blue would win at once,
// and after an open three within three plies, were it to move again.
void TestGomokuSearch::readsTheShapeOfALine()
{
    QFETCH(QString, picture);
    QFETCH(TWinRules, rules);
    QFETCH(int, direction);
    QFETCH(TLineShape, shape);
    const TMarkedCell marked = parseMark(picture);
    const TPatternBoard board(marked.position, rules);
    // The 0 is blue's side, matching the BluePiece given to the exhaustive search below. The
    // marked cell is still empty on this board, so Shape answers for a move not yet made.
    QCOMPARE(board.Shape(marked.cell(), 0, direction), shape);

    TForcedWins exact(rules, false);
    // The plies given to WinsAfter include the move itself, so 1 asks whether that move wins at
    // once. Comparing with == checks both ways: a five must win, and any other shape must not.
    QCOMPARE(exact.WinsAfter(marked.position, BluePiece, marked.row, marked.column, 1), shape == TLineShape::Five);
    // After a five the game is over, so the later questions about a reply or a second move make no
    // sense for it.
    if (shape == TLineShape::Five)
        return;
    // Three plies are the move, one reply and the finishing piece. An open four passes because the
    // reply can fill only one of its two ends, while a plain four is stopped at its single cell.
    QCOMPARE(exact.WinsAfter(marked.position, BluePiece, marked.row, marked.column, 3), shape == TLineShape::OpenFour);
    TMatrix again = marked.position;
    // Places the move and then leaves the turn with blue, which is how a threat is measured: by
    // what it would do if it were ignored.
    again.cells[marked.cell()] = BluePiece;
    // The >= comparisons here rely on the order of TLineShape's values, with Three below
    // OpenThree, OpenThree below Four and Four below OpenFour. Reordering that enumeration would
    // break them without a compile error.
    QCOMPARE(exact.Wins(again, BluePiece, 1), shape >= TLineShape::Four);
    // An open three becomes an open four, takes one reply and finishes, three plies in all. A
    // plain three becomes a four with one finishing cell, the reply fills it, and the answer has
    // to be no.
    QCOMPARE(exact.Wins(again, BluePiece, 3), shape >= TLineShape::OpenThree);
}

// Every picture puts the marked cell at 5,5, where a row and a column meet. The rows differ in how
// far each of the two lines is open, which decides whether one reply can deal with both.
void TestGomokuSearch::combinesTheDirections_data()
{
    QTest::addColumn<QString>("picture"); // blue claims '*'
    QTest::addColumn<TThreat>("threat");
    QTest::addColumn<int>("winningPlies"); // blue's shortest win after '*', the move counted; 0 for none within 5
    // The red pieces at 1,5 and 5,1 close one end of each line, so each four has a single
    // finishing cell, 6,5 or 5,6. Two different cells cannot both be filled by one reply, so the
    // pair is expected as an open four although neither line is one.
    QTest::newRow("two fours") << QString::fromLatin1("....R...."
                                                      "....B...."
                                                      "....B...."
                                                      "....B...."
                                                      "RBBB*...."
                                                      "........."
                                                      "........."
                                                      "........."
                                                      ".........")
                               << TThreat::OpenFour << 3;
    // The four forces red to 5,6. Blue then extends the column's three to an open four, red fills
    // one end and blue completes the other: the move, the block, the extension, the reply and the
    // finish make five plies.
    QTest::newRow("a four and an open three") << QString::fromLatin1("........."
                                                                     "........."
                                                                     "....B...."
                                                                     "....B...."
                                                                     "RBBB*...."
                                                                     "........."
                                                                     "........."
                                                                     "........."
                                                                     ".........")
                                              << TThreat::FourThree << 5;
    // Neither three forces an immediate block, but red can stop only one of them with its reply.
    // Blue turns the other into an open four and finishes two plies later, at ply five.
    QTest::newRow("two open threes") << QString::fromLatin1("........."
                                                            "........."
                                                            "....B...."
                                                            "....B...."
                                                            "..BB*...."
                                                            "........."
                                                            "........."
                                                            "........."
                                                            ".........")
                                     << TThreat::DoubleThree << 5;
    QTest::newRow("a four alone") << QString::fromLatin1("........."
                                                         "........."
                                                         "........."
                                                         "........."
                                                         "RBBB*...."
                                                         "........."
                                                         "........."
                                                         "........."
                                                         ".........")
                                  << TThreat::Four << 0;
    // In the column, 2,5, 3,5 and 5,5 would be filled, with red at 1,5. Filling 4,5 leaves only
    // 6,5 to finish, so this line adds no second open three, and the row's open three alone gives
    // no win within five plies.
    QTest::newRow("an open three and a closed one") << QString::fromLatin1("....R...."
                                                                           "....B...."
                                                                           "....B...."
                                                                           "........."
                                                                           "..BB*...."
                                                                           "........."
                                                                           "........."
                                                                           "........."
                                                                           ".........")
                                                    << TThreat::OpenThree << 0;
}

// What a move makes of all its directions together, checked by the exhaustive search.
void TestGomokuSearch::combinesTheDirections()
{
    QFETCH(QString, picture);
    QFETCH(TThreat, threat);
    QFETCH(int, winningPlies);
    const TMarkedCell marked = parseMark(picture);
    const TPatternBoard board(marked.position, Five);
    QCOMPARE(board.Threat(marked.cell(), 0).threat, threat);

    TForcedWins exact(Five, false);
    // The side that moves first also makes the winning move, so its wins have odd lengths and the
    // even plies can be skipped. With winningPlies 3 the expected answers are no, yes, yes. The
    // test for > 0 is needed because every length is at least 0, which would turn "no win" into a
    // win at once.
    for (int plies = 1; plies <= 5; plies += 2)
        QCOMPARE(exact.WinsAfter(marked.position, BluePiece, marked.row, marked.column, plies),
                 winningPlies > 0 && plies >= winningPlies);
}

// The shapes after moves and take-backs are those of the same position read afresh.
void TestGomokuSearch::keepsTheShapesWithEachMove()
{
    const TMatrix start = ParseBoard("........."
                                     "...R....."
                                     "....B...."
                                     "...BB.R.."
                                     "..R.B...."
                                     "....R...."
                                     "........."
                                     "7........"
                                     ".........");
    // Compares both sides in every direction as well as the combined threat, because one piece can
    // change what either side makes of the lines through it. It returns a bool instead of using
    // QCOMPARE, whose plain return on failure does not fit a lambda with a result, and the caller
    // adds which move went wrong.
    const auto sameShapes = [](const TPatternBoard& kept, const TMatrix& position) {
        // The fresh board is built from the matrix alone and has seen no Play or Undo, so it
        // serves as the reference for the shapes that the other board updates step by step.
        const TPatternBoard fresh(position, Five);
        for (int cell = 0; cell < CellCount; ++cell) {
            // A shape describes a move to the cell, so occupied cells have nothing to compare.
            if (position.cells[cell] != Empty)
                continue;
            for (int side = 0; side < 2; ++side) {
                for (int direction = 0; direction < DirectionCount; ++direction)
                    if (kept.Shape(cell, side, direction) != fresh.Shape(cell, side, direction))
                        return false;
                if (kept.Threat(cell, side).threat != fresh.Threat(cell, side).threat)
                    return false;
            }
        }
        return true;
    };
    TPatternBoard board(start, Five);
    TMatrix position = start;
    // Indices count from 0: 41 is row 5, column 6, and 50 is the cell below it. The moves lie in
    // and around the pieces already placed, so that they lengthen some lines and block others. The
    // even positions in the list are blue's and the odd ones red's.
    const std::array<int, 8> moves = {41, 50, 21, 58, 32, 13, 48, 67}; // blue and red in turn
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int side = static_cast<int>(i % 2);
        // Guards the fixed list against a change of the starting picture: a move to an occupied
        // cell would make the comparison meaningless.
        QCOMPARE(position.cells[moves[i]], Empty);
        board.Play(moves[i], side);
        // The matrix is changed alongside the board, so that the fresh board is built from the
        // same pieces.
        position.cells[moves[i]] = side == 0 ? BluePiece : RedPiece;
        QVERIFY2(sameShapes(board, position), qPrintable(QStringLiteral("after move %1").arg(i + 1)));
    }
    // Takes the moves back last one first, so each Undo meets the position its Play left behind,
    // and i % 2 gives the same side as before. The index is unsigned, so the condition tests it
    // before decrementing; a loop on i >= 0 would not end.
    for (std::size_t i = moves.size(); i-- > 0;) {
        board.Undo(moves[i], static_cast<int>(i % 2));
        position.cells[moves[i]] = Empty;
        QVERIFY2(sameShapes(board, position), qPrintable(QStringLiteral("after taking back move %1").arg(i + 1)));
    }
}

void TestGomokuSearch::listsExactlyTheRepliesToAnOpenThree_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TWinRules>("rules");
    QTest::addColumn<int>("mover");
    // The three fills 5,4 to 5,6, and red holds by taking 5,3 or 5,7. Taking an outer cell such as
    // 5,2 fails: blue plays 5,7 and has both 5,3 and 5,8 to finish.
    QTest::newRow("open three in a row") << QString::fromLatin1("........."
                                                                "........."
                                                                "..R......"
                                                                "........."
                                                                "...BBB..."
                                                                "........."
                                                                "......R.."
                                                                "........."
                                                                ".........")
                                         << Five << int(RedPiece);
    // Blue's pieces are at 2,2, 3,3 and 5,5, and its open four needs 4,4 with 1,1 and 6,6 free.
    // Taking any of these three cells stops it, so a split three has one more reply than the row
    // above.
    QTest::newRow("split three on a diagonal") << QString::fromLatin1("........."
                                                                      ".B......."
                                                                      "..B..R..."
                                                                      "........."
                                                                      "....B...."
                                                                      "......R.."
                                                                      "........."
                                                                      "........."
                                                                      ".........")
                                               << Five << int(RedPiece);
    // Besides 5,3 and 5,7 against red's three, blue may play 1,5 or 1,6. Each makes a four in row
    // 1 that red must answer before it can build its own, which is enough to deny red a win within
    // three plies.
    QTest::newRow("with fours of the mover's own") << QString::fromLatin1("RBBB....."
                                                                          "........."
                                                                          "........."
                                                                          "........."
                                                                          "...RRR..."
                                                                          "........."
                                                                          "........."
                                                                          "........."
                                                                          ".........")
                                                   << Five << int(BluePiece);
    // With six needed, the four pieces from 3,3 to 6,3 play the part of an open three. Red must
    // take 2,3 or 7,3; after 1,3 blue plays 7,3 and can finish at 2,3 or 8,3.
    QTest::newRow("runs of six, four in a column") << QString::fromLatin1("........."
                                                                          "....R...."
                                                                          "..B......"
                                                                          "..B......"
                                                                          "..B...R.."
                                                                          "..B......"
                                                                          "........."
                                                                          "........."
                                                                          ".........")
                                                   << Six << int(RedPiece);
}

// Against an open three the listed moves are exactly those after which the opponent has no
// win within three plies: the replies that stop its open four, and the mover's own fours.
void TestGomokuSearch::listsExactlyTheRepliesToAnOpenThree()
{
    QFETCH(QString, picture);
    QFETCH(TWinRules, rules);
    QFETCH(int, mover);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    TPatternBoard board(position, rules);
    const THistory history{};
    TThreatMoves moves;
    GenerateThreatMoves(board, sideOf(mover), -1, history, CellCount, moves);
    // The outcome has to say that there are moves to choose from, and the defending flag that they
    // are answers to a threat. The list is read only after both hold, as a failing check ends the
    // test here.
    QCOMPARE(moves.outcome, TThreatMoves::Moves);
    QVERIFY(moves.defending);

    TForcedWins exact(rules, false);
    int listed = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (position.cells[cell] != Empty)
            continue;
        // Only the first moves.count entries belong to the list, so the search stops there and not
        // at the end of the container.
        const bool isListed = std::any_of(moves.moves.begin(), moves.moves.begin() + moves.count,
                                          [&](const TThreatMove& move) { return move.cell == cell; });
        TMatrix after = position;
        after.cells[cell] = mover;
        // The mover has played, so the opponent is to move, and three plies are just enough for it
        // to make an open four and finish. Asking for fewer would let moves that ignore the three
        // pass as holding.
        const bool holds = !exact.Wins(after, opponentOf(mover), 3);
        QVERIFY2(isListed == holds, qPrintable(QStringLiteral("row %1, column %2: listed %3, holds %4")
                                                   .arg(cell / BoardSize + 1)
                                                   .arg(cell % BoardSize + 1)
                                                   .arg(isListed)
                                                   .arg(holds)));
        listed += isListed;
    }
    // The loop counts each empty cell once, so this fails if the list repeats a cell or names an
    // occupied one, neither of which the check cell by cell would notice.
    QCOMPARE(listed, moves.count);
}

void TestGomokuSearch::findsWinsByFours_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TWinRules>("rules");
    QTest::addColumn<int>("mover");
    QTest::addColumn<bool>("wins");
    // Blue plays 5,5, a four that red must stop at 5,6. Then 7,5 makes a four in row 7 and, with
    // 4,5, 5,5 and 6,5, another in the column. They finish at 7,6 and 3,5, red can fill one, and
    // the win takes five plies.
    QTest::newRow("a four, then two") << QString::fromLatin1("........."
                                                             "........."
                                                             "........."
                                                             "....B...."
                                                             "RBBB....."
                                                             "....B...."
                                                             "RBBB....."
                                                             "....R...."
                                                             ".........")
                                      << Five << int(BluePiece) << true;
    // Red at 1,6 completes five pieces in row 1 and five in column 6. The blue pieces at 1,1 and
    // 7,6 leave one finishing cell for each, 1,7 and 6,6, so the two fours come in one move and
    // win in three plies.
    QTest::newRow("runs of six, two fours for red") << QString::fromLatin1("BRRRR...."
                                                                           ".....R..."
                                                                           ".....R..."
                                                                           ".....R..."
                                                                           ".....R..."
                                                                           "........."
                                                                           ".....B..."
                                                                           "........."
                                                                           ".........")
                                                    << Six << int(RedPiece) << true;
    // Blue can make a four at 5,5 or 5,6, and red answers on the other of the two. The new piece
    // then joins only one blue piece below it, 7,5 or 7,6, so no second four follows and the
    // attack ends.
    QTest::newRow("fours that lead nowhere") << QString::fromLatin1("........."
                                                                    "........."
                                                                    "........."
                                                                    "........."
                                                                    "RBBB....."
                                                                    "........."
                                                                    "....BBR.."
                                                                    "........."
                                                                    ".........")
                                             << Five << int(BluePiece) << false;
}

// A win found by fours holds against every defence, as the exhaustive search confirms over
// its length; where it finds none, the fours alone do not win either.
void TestGomokuSearch::findsWinsByFours()
{
    QFETCH(QString, picture);
    QFETCH(TWinRules, rules);
    QFETCH(int, mover);
    QFETCH(bool, wins);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    TPatternBoard board(position, rules);
    TSearchBudget budget(1'000'000, neverCancelled);
    // The search works on this very board, not on a position of its own, which is why the hash is
    // compared at the end of the test.
    TContinuousFours fours(board, budget);
    int first = -1;
    const int plies = fours.Win(sideOf(mover), 10, &first);
    // Win reports the length of the win through its result and the first move through the pointer.
    // A failing QCOMPARE leaves the test, so first is not used unless a win was both expected and
    // reported.
    QCOMPARE(plies > 0, wins);
    TForcedWins exact(rules, false);
    if (wins) {
        QVERIFY(plies % 2 == 1);
        // The first move comes back as an index from 0 and is turned into a row and column from 1.
        // The exhaustive search may use every defence, not just blocks of the fours, and must
        // still find the win within the reported length.
        QVERIFY(exact.WinsAfter(position, mover, first / BoardSize + 1, first % BoardSize + 1, plies));
        // Makes sure the picture holds no win at once, so that a passing row really needed a four
        // before the last move.
        QVERIFY(!exact.Wins(position, mover, 1));
    } else {
        // A win in three plies must begin with a move that threatens to finish in two ways, and
        // that is itself a win by fours. If the exhaustive search found one here, the search by
        // fours would have missed it.
        QVERIFY(!exact.Wins(position, mover, 3));
    }
    // The position is left as it was.
    QCOMPARE(board.Board().Hash(), TPatternBoard(position, rules).Board().Hash());
}

void TestGomokuSearch::topLevelHoldsOrWins_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TWinRules>("rules");
    QTest::addColumn<int>("mover");
    QTest::addColumn<int>("plies"); // > 0: the mover wins within so many; 0: the opponent gets no win within 5
    QTest::newRow("runs of five, against an open three") << QString::fromLatin1("........."
                                                                                "........."
                                                                                "..R......"
                                                                                "........."
                                                                                "...BBB..."
                                                                                "........."
                                                                                "......R.."
                                                                                "........."
                                                                                ".........")
                                                         << Five << int(RedPiece) << 0;
    // This adds a blue piece at 6,5 below the end of the split three, and red pieces at 6,4 and
    // 6,7. The reply has to deny a win over five plies here, two more than in the test of the
    // listed replies, so it must also reckon with what blue can build from the pair in column 5.
    QTest::newRow("runs of five, against a split three and a two") << QString::fromLatin1("........."
                                                                                          ".B......."
                                                                                          "..B..R..."
                                                                                          "........."
                                                                                          "....B...."
                                                                                          "...RB.R.."
                                                                                          "........."
                                                                                          "........."
                                                                                          ".........")
                                                                   << Five << int(RedPiece) << 0;
    QTest::newRow("runs of six, against four in a column") << QString::fromLatin1("........."
                                                                                  "....R...."
                                                                                  "..B......"
                                                                                  "..B......"
                                                                                  "..B...R.."
                                                                                  "..B......"
                                                                                  "........."
                                                                                  "........."
                                                                                  ".........")
                                                           << Six << int(RedPiece) << 0;
    QTest::newRow("runs of five, a four, then two") << QString::fromLatin1("........."
                                                                           "........."
                                                                           "........."
                                                                           "....B...."
                                                                           "RBBB....."
                                                                           "....B...."
                                                                           "RBBB....."
                                                                           "....R...."
                                                                           ".........")
                                                    << Five << int(BluePiece) << 5;
    QTest::newRow("runs of six, two fours") << QString::fromLatin1("BRRRR...."
                                                                   ".....R..."
                                                                   ".....R..."
                                                                   ".....R..."
                                                                   ".....R..."
                                                                   "........."
                                                                   ".....B..."
                                                                   "........."
                                                                   ".........")
                                            << Six << int(RedPiece) << 3;
    // Wins of nine plies, past the root's exact search of seven, from seeded games between the
    // lower levels, that the alpha-beta misses: its threat search takes a longer line, or one
    // that wins nothing soon, for a short win, or its leaves see only a longer win.
    // The three on the right of row 6 wins with the rising diagonal through 4,4; not the one on the left.
    QTest::newRow("runs of five, a three on the right side") << QString::fromLatin1("........."
                                                                                    "........."
                                                                                    ".RB......"
                                                                                    "B..R....."
                                                                                    "..RB...B."
                                                                                    "...RR...."
                                                                                    "....RB..."
                                                                                    ".....BB.."
                                                                                    ".B.BR.R..")
                                                             << Five << int(RedPiece) << 9;
    // The four in column 5 at 4,5 feeds the rising diagonal; a three on the falling one needs thirteen plies.
    QTest::newRow("runs of five, a four in a column") << QString::fromLatin1("........."
                                                                                 "........."
                                                                                 "...B..B.."
                                                                                 "B.....R.."
                                                                                 ".B.RR...."
                                                                                 "....R...."
                                                                                 "...B....."
                                                                                 "....R...."
                                                                                 "....B....")
                                                          << Five << int(RedPiece) << 9;
    // Five cells in the middle win; threes from 2,8 need eleven plies.
    QTest::newRow("runs of five, threes in the middle") << QString::fromLatin1(".RBBBR..."
                                                                        "B........"
                                                                        "....R..B."
                                                                        "B....R..."
                                                                        "....R.R.."
                                                                        "........."
                                                                        "........B"
                                                                        "........."
                                                                        ".........")
                                                 << Five << int(RedPiece) << 9;
    // Only the four in row 8 wins in nine plies; other lines win later.
    QTest::newRow("runs of five, a four first") << QString::fromLatin1(".......B."
                                                                       "........B"
                                                                       "........."
                                                                       "..B.R.B.."
                                                                       "..RBB...."
                                                                       "..RR....."
                                                                       "........."
                                                                       ".RRR.B..."
                                                                       "....B....")
                                                << Five << int(RedPiece) << 9;
}

// The top level, where the gomoku search plays, takes a short win and stops a short loss, as
// the exhaustive search judges its move.
void TestGomokuSearch::topLevelHoldsOrWins()
{
    QFETCH(QString, picture);
    QFETCH(TWinRules, rules);
    QFETCH(int, mover);
    QFETCH(int, plies);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    // The fixed seed makes the engine's random choices the same on each run, so a failure can be
    // repeated.
    TEngineRandom random(1);
    // Passing the number of levels selects the highest one, so the test follows the top level if
    // more levels are added.
    const TEngineMove move = ChooseEngineMove({position, rules, false, mover}, EngineLevelFor(EngineLevelCount), random,
                                              neverCancelled);
    // The move has to lie on the board before it is used as an index in the next check.
    QVERIFY(TMatrix::contains(move.row, move.column));
    QCOMPARE(position(move.row, move.column), Empty);
    TForcedWins exact(rules, false);
    // Any move that wins within the given plies passes, not one fixed cell, so the engine may
    // change its choice among equal wins. The engine's own move counts as the first ply.
    if (plies > 0) {
        QVERIFY(exact.WinsAfter(position, mover, move.row, move.column, plies));
        return;
    }
    TMatrix after = position;
    after(move.row, move.column) = mover;
    // The mover's piece is on the board and the opponent moves next, so the five plies start with
    // the opponent's move and leave it three moves of its own.
    QVERIFY(!exact.Wins(after, opponentOf(mover), 5));
}

void TestGomokuSearch::topLevelStopsLongerWins_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TWinRules>("rules");
    QTest::addColumn<int>("mover");
    QTest::addColumn<int>("plies"); // the opponent, were it to move, wins within so many; after the move it must not
    // Early positions from seeded games between the lower levels, where nearly every move lets
    // the opponent win in eleven plies, past the root's exact search, and the alpha-beta plays one of them.
    // Only 3,7 holds: it joins blue's diagonal from 4,6 to 2,8 to its pieces at 3,8 and 4,7.
    QTest::newRow("runs of five, one cell holds") << QString::fromLatin1("........."
                                                                         ".......B."
                                                                         ".......B."
                                                                         ".....BB.."
                                                                         ".......R."
                                                                         "........."
                                                                         "........R"
                                                                         ".R......."
                                                                         ".........")
                                                  << Five << int(RedPiece) << 11;
    // Only three cells hold, all on blue's falling diagonal through 5,6 and 7,8.
    QTest::newRow("runs of five, three cells on a diagonal hold") << QString::fromLatin1("........."
                                                                                         "........."
                                                                                         "........."
                                                                                         "........."
                                                                                         "....RB..."
                                                                                         "...RB...."
                                                                                         "..B..B.BR"
                                                                                         "..R......"
                                                                                         "R......B.")
                                                                  << Five << int(RedPiece) << 11;
}

// Where the opponent threatens a win longer than the root's exact search sees, the top level's
// move leaves it none within that length, as the exhaustive search judges.
void TestGomokuSearch::topLevelStopsLongerWins()
{
    QFETCH(QString, picture);
    QFETCH(TWinRules, rules);
    QFETCH(int, mover);
    QFETCH(int, plies);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    TForcedWins exact(rules, false);
    // Confirms the premise of the row before the engine is asked: given the move, the opponent
    // would win within that length. Without this, a picture with no threat would let any reply
    // pass.
    QVERIFY(exact.Wins(position, opponentOf(mover), plies));
    TEngineRandom random(1);
    const TEngineMove move = ChooseEngineMove({position, rules, false, mover}, EngineLevelFor(EngineLevelCount), random,
                                              neverCancelled);
    QVERIFY(TMatrix::contains(move.row, move.column));
    QCOMPARE(position(move.row, move.column), Empty);
    TMatrix after = position;
    after(move.row, move.column) = mover;
    // Uses the same length as the check before the move, so the two results differ only through
    // the piece just placed. A win longer than that remains possible and is not judged here.
    QVERIFY(!exact.Wins(after, opponentOf(mover), plies));
}

// Provides a main function that creates no application object, which is enough because these tests
// need no event loop. The include after it brings in the meta-object code that Q_OBJECT requires
// for a class defined in a source file.
QTEST_APPLESS_MAIN(TestGomokuSearch)
#include "tst_gomokusearch.moc"
