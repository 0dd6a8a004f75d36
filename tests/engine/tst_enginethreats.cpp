// tst_enginethreats.cpp: the top level finds forced wins by threats, for either colour and
// every kind of rules, sees through positions that only look won, finds the one move that
// saves a position, also when that move is a threat of its own, and of several wins plays
// a shortest. And the threat search itself tries, with gravity, the defence that lies beneath
// the cell it makes claimable.
#include "AsciiBoard.h"
#include "ClaimRule.h"
#include "Engine.h"
#include "FillUpSolver.h"
#include "ForcedWins.h"
#include "SearchBoard.h"
#include "ThreatSearch.h"
#include "WinTest.h"

#include <QTest>

namespace {

struct TNamedRules {
    TWinRules rules;
    bool gravity;
};

const TNamedRules defaultFour{TWinRules{}, false};
const TNamedRules gravityFour{TWinRules{}, true};
const TNamedRules defaultFive{TWinRules{true, true, true, true, 5}, false};
const TNamedRules defaultSix{TWinRules{true, true, true, true, 6}, false};
const TNamedRules noRisingFour{TWinRules{true, true, false, true, 4}, false};
const TNamedRules gravityFive{TWinRules{true, true, true, true, 5}, true};
const TNamedRules rowsOnlyGravityFour{TWinRules{true, false, false, false, 4}, true};

} // namespace

Q_DECLARE_METATYPE(TNamedRules)

namespace {

const std::atomic<bool> neverCancelled{false};

TEngineMove topLevelMove(const TMatrix& position, const TNamedRules& rules, std::int32_t mover)
{
    TEngineRandom random(1);
    return ChooseEngineMove({position, rules.rules, rules.gravity, mover}, EngineLevelFor(EngineLevelCount), random,
                            neverCancelled);
}

// The picture with its '*' cells empty, and those cells.
struct TMarkedCells {
    TMatrix position;
    QList<QPair<int, int>> cells;
};

TMarkedCells parseMarks(const QString& picture)
{
    TMarkedCells marked;
    for (int i = 0; i < picture.size(); ++i)
        if (picture[i] == '*')
            marked.cells.append({i / BoardSize + 1, i % BoardSize + 1});
    marked.position = ParseBoard(QString(picture).replace('*', '.').toUtf8().constData());
    return marked;
}

// The columns every table of positions starts with: the picture, the rules, the side to move.
void addPositionColumns()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TNamedRules>("rules");
    QTest::addColumn<int>("mover");
}

QString where(const TEngineMove& move, const TMatrix& position)
{
    return QStringLiteral("(%1, %2), score %3, in\n%4").arg(move.row).arg(move.column).arg(move.score).arg(DrawBoard(position));
}

} // namespace

class TestEngineThreats : public QObject {
    Q_OBJECT
private slots:
    void winsWhatIsForced_data();
    void winsWhatIsForced();
    void claimsNoWinThatIsNotThere_data();
    void claimsNoWinThatIsNotThere();
    void findsTheOnlyDefence_data();
    void findsTheOnlyDefence();
    void playsTheShortestWin_data();
    void playsTheShortestWin();
    void gravityWeighsAWaitingCellByItsRow_data();
    void gravityWeighsAWaitingCellByItsRow();
    void threatSearchTriesTheReplyBeneath_data();
    void threatSearchTriesTheReplyBeneath();
};

void TestEngineThreats::winsWhatIsForced_data()
{
    addPositionColumns();
    QTest::addColumn<int>("plies"); // the win's last move comes at most this many plies on
    // Red makes a four along row 5, then an open four down column 6.
    QTest::newRow("5, red, fours")
        << QString::fromLatin1("B.......B"
                               "........."
                               ".....R..."
                               ".....R..."
                               ".BRRR...."
                               "........."
                               "........."
                               "....B...."
                               "B.......B")
        << defaultFive << int(RedPiece) << 5;
    // Blue's winning cells (6, 5) and (5, 5) lie one above the other: a piece beneath the
    // lower one makes red take it and opens the upper one.
    QTest::newRow("rows only, gravity, 4, blue, stacked winning cells")
        << QString::fromLatin1("........."
                               "........."
                               ".......RR"
                               ".......RR"
                               ".....BBBR"
                               "RBBB.RBRB"
                               "BRBR.BRBR"
                               "RBRBRRBRB"
                               "BRBRBBRBR")
        << rowsOnlyGravityFour << int(BluePiece) << 5;
    // The rest come from games of the computer against itself: the first moves of a forced
    // win by threats, found by the threat search with a large budget.
    QTest::newRow("gravity, 4, blue, 3 threats, game 0 move 13")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "...BRB.B."
                               "B.RRBRRRB")
        << gravityFour << int(BluePiece) << 31;
    QTest::newRow("gravity, 4, blue, 1 threat, game 0 move 19")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "...R....."
                               "...BBB.R."
                               "...BRB.BR"
                               "B.RRBRRRB")
        << gravityFour << int(BluePiece) << 27;
    QTest::newRow("gravity, 4, blue, 1 threat, game 3 move 31")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "...R....."
                               "..BBBRRB."
                               "R.RRRBBB."
                               "B.RBRRBR."
                               "RBRRBBBRB")
        << gravityFour << int(BluePiece) << 27;
    QTest::newRow("no rising diagonal, 4, blue, 2 threats, game 0 move 3")
        << QString::fromLatin1("........."
                               "......R.."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "....B...."
                               ".........")
        << noRisingFour << int(BluePiece) << 29;
    QTest::newRow("no rising diagonal, 4, red, 2 threats, game 0 move 4")
        << QString::fromLatin1("........."
                               "......R.."
                               "........."
                               "........."
                               "........."
                               "........."
                               ".....B..."
                               "....B...."
                               ".........")
        << noRisingFour << int(RedPiece) << 29;
    QTest::newRow("no rising diagonal, 4, blue, 1 threat, game 0 move 5")
        << QString::fromLatin1("........."
                               "......R.."
                               "........."
                               "........."
                               ".....R..."
                               "........."
                               ".....B..."
                               "....B...."
                               ".........")
        << noRisingFour << int(BluePiece) << 27;
    QTest::newRow("no rising diagonal, 4, blue, 2 threats, game 1 move 3")
        << QString::fromLatin1("........."
                               "........."
                               "......R.."
                               "........."
                               "........."
                               "........."
                               ".......B."
                               "........."
                               ".........")
        << noRisingFour << int(BluePiece) << 29;
}

// The mover reports a forced win, then plays it out against the top level's defence.
void TestEngineThreats::winsWhatIsForced()
{
    QFETCH(QString, picture);
    QFETCH(TNamedRules, rules);
    QFETCH(int, mover);
    QFETCH(int, plies);
    TMatrix position = ParseBoard(picture.toUtf8().constData());
    const TEngineMove first = topLevelMove(position, rules, mover);
    QVERIFY2(IsForcedScore(first.score) && first.score > 0, qPrintable(where(first, position)));

    std::int32_t side = mover;
    for (int ply = 1; ply <= plies; ++ply) {
        const TEngineMove move = ply == 1 ? first : topLevelMove(position, rules, side);
        QVERIFY2(MayClaim(position, rules.gravity, move.row, move.column), qPrintable(where(move, position)));
        position(move.row, move.column) = side;
        std::int32_t winner = 0;
        if (FindWinningRun(position, rules.rules, winner)) {
            QCOMPARE(winner, mover);
            return;
        }
        side = side == BluePiece ? RedPiece : BluePiece;
    }
    QFAIL(qPrintable(QStringLiteral("no win within %1 plies:\n%2").arg(plies).arg(DrawBoard(position))));
}

void TestEngineThreats::claimsNoWinThatIsNotThere_data()
{
    addPositionColumns();
    // Blue's three on row 8 has free cells at both ends, but neither can be claimed yet, and a
    // piece beneath either only lets red block it.
    QTest::newRow("rows only, gravity, 4, blue, open three over holes")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "..BBB...."
                               "..RBR..RR")
        << rowsOnlyGravityFour << int(BluePiece);
}

// Each looks won for the mover, by threats that are not what they seem.
void TestEngineThreats::claimsNoWinThatIsNotThere()
{
    QFETCH(QString, picture);
    QFETCH(TNamedRules, rules);
    QFETCH(int, mover);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    const TEngineMove move = topLevelMove(position, rules, mover);
    QVERIFY2(MayClaim(position, rules.gravity, move.row, move.column), qPrintable(where(move, position)));
    QVERIFY2(!IsForcedScore(move.score), qPrintable(where(move, position)));
}

void TestEngineThreats::findsTheOnlyDefence_data()
{
    addPositionColumns();
    // From games of the computer against itself. The marked cells are the mover's moves after
    // which the opponent has no win by threats; "a four" where the one defence is a threat of
    // the mover's own, which the opponent must answer first.
    QTest::newRow("gravity, 4, blue, game 1 move 25")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               ".RBR...R."
                               "*RRB...B."
                               "RBBR.RBB."
                               "RRBBBRRBB")
        << gravityFour << int(BluePiece);
    QTest::newRow("gravity, 4, red, a four, game 1 move 32")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "R........"
                               "BB......."
                               "RRBR...R."
                               "BRRBB.*B."
                               "RBBRRRBB."
                               "RRBBBRRBB")
        << gravityFour << int(RedPiece);
    QTest::newRow("gravity, 4, blue, game 3 move 15")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "......R.."
                               "......B.."
                               "B.R*R.B.."
                               "RBRRBBBR.")
        << gravityFour << int(BluePiece);
    QTest::newRow("gravity, 4, red, a four, game 3 move 22")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "..BB..R.."
                               "..RR*.BB."
                               "B.RBR.BR."
                               "RBRRBBBR.")
        << gravityFour << int(RedPiece);
    QTest::newRow("6, red, game 0 move 22")
        << QString::fromLatin1(".....B..."
                               "..R...R.."
                               "..R.R...."
                               "..*BBBB*."
                               "....R.R.."
                               "..R..RB.."
                               "....BRBB."
                               "....BRB.."
                               ".........")
        << defaultSix << int(RedPiece);
    QTest::newRow("5, red, game 1 move 10")
        << QString::fromLatin1("........."
                               "....RR..."
                               "........."
                               "....B...."
                               "....BB.R."
                               "....B.B.."
                               "....R..*."
                               "........."
                               ".........")
        << defaultFive << int(RedPiece);
    QTest::newRow("5, blue, game 0 move 7")
        << QString::fromLatin1("........."
                               "...*RRR*."
                               "........."
                               "........."
                               "........."
                               "...B.B..."
                               "........."
                               "....B...."
                               ".........")
        << defaultFive << int(BluePiece);
    QTest::newRow("gravity, 5, blue, game 1 move 27")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "..R......"
                               "..B*..R.."
                               "..RB.RB.."
                               "..BBBRR.."
                               "..BRRBRRB"
                               "..BRBBRBR")
        << gravityFive << int(BluePiece);
    // From the ends of seeded games (tests/support/ForcedPositions): the marked cells are those
    // after which the exhaustive search finds the opponent no forced run within five plies.
    // The top level once played elsewhere: on the full board, into the one line its threat
    // search could not see; in the others, a move that lets a short win in, when its threat
    // search ran out of positions or when every move seemed to lose in the end.
    QTest::newRow("gravity, 5, red, nearly full, game 145 move 73")
        << QString::fromLatin1("R.RR.RRRR"
                               "B.BB.BBBR"
                               "R*BR.BBBR"
                               "BBRB.RRRB"
                               "BBBR.RRBR"
                               "BRRRBBBBR"
                               "RBRBRRRRB"
                               "BBRBBRBRB"
                               "RRBBBRBRB")
        << gravityFive << int(RedPiece);
    QTest::newRow("no rising diagonal, 4, red, game 7 move 9")
        << QString::fromLatin1("....BR..."
                               ".......R."
                               "..R......"
                               "........."
                               "........."
                               ".B......."
                               "........."
                               "..B*....."
                               "B.R.B....")
        << noRisingFour << int(RedPiece);
    QTest::newRow("5, blue, game 1 move 14")
        << QString::fromLatin1("........."
                               ".B......."
                               "........."
                               "....BRB.."
                               "...R.B..B"
                               "...RR...."
                               ".....R..."
                               "..BRR.B.."
                               "...*.....")
        << defaultFive << int(BluePiece);
    QTest::newRow("4, red, game 38 move 7")
        << QString::fromLatin1("........."
                               "........."
                               "........."
                               "..B......"
                               "...R....."
                               ".RB......"
                               "..R......"
                               ".B.B*...."
                               ".........")
        << defaultFour << int(RedPiece);
}

// The opponent has a forced win against all but the marked moves.
void TestEngineThreats::findsTheOnlyDefence()
{
    QFETCH(QString, picture);
    QFETCH(TNamedRules, rules);
    QFETCH(int, mover);
    const TMarkedCells marked = parseMarks(picture);
    const TEngineMove move = topLevelMove(marked.position, rules, mover);
    QVERIFY2(marked.cells.contains(QPair<int, int>{move.row, move.column}), qPrintable(where(move, marked.position)));
}

void TestEngineThreats::playsTheShortestWin_data()
{
    addPositionColumns();
    QTest::addColumn<int>("plies");
    // From the ends of seeded games (tests/support/ForcedPositions): the mover can force a run
    // within `plies` plies, and the marked cells are the moves that keep such a win. In the
    // first four the top level once played a win it found first, by a longer line of fours
    // or threats.
    QTest::newRow("4, blue, 5 plies, game 3 move 8")
        << QString::fromLatin1(".BRR.B..."
                               "...B**..."
                               "....B*..."
                               ".R......."
                               "........."
                               "........."
                               "........."
                               "........."
                               "R........")
        << defaultFour << int(BluePiece) << 5;
    QTest::newRow("no rising diagonal, 4, red, 5 plies, game 1 move 5")
        << QString::fromLatin1("........."
                               ".B......."
                               "........."
                               "......B.."
                               "........."
                               "........."
                               "...*.R..."
                               "...RB...."
                               ".........")
        << noRisingFour << int(RedPiece) << 5;
    QTest::newRow("5, blue, 5 plies, game 9 move 10")
        << QString::fromLatin1("........."
                               "R........"
                               "...R....."
                               "..B.B..RR"
                               "...BBBR.."
                               "....*...."
                               "........."
                               "........."
                               ".........")
        << defaultFive << int(BluePiece) << 5;
    QTest::newRow("4, blue, 7 plies, game 7 move 10")
        << QString::fromLatin1("....B.*.B"
                               "....**B*."
                               ".......*."
                               "....R.*.."
                               "........."
                               "R........"
                               "B........"
                               "R........"
                               ".RRB.....")
        << defaultFour << int(BluePiece) << 7;
    // These three once went by a longer line: the shortest is one its threat search does not
    // see (in the first, it starts with a move that is neither a four nor a threat).
    QTest::newRow("5, blue, 7 plies, quiet first move, game 263 move 10")
        << QString::fromLatin1("........."
                               "R........"
                               "........."
                               "..R.BR.R."
                               ".....B..."
                               "....*B..."
                               "...R*BB.."
                               "........."
                               ".........")
        << defaultFive << int(BluePiece) << 7;
    QTest::newRow("gravity, 4, red, 5 plies, game 269 move 31")
        << QString::fromLatin1("........."
                               "........."
                               "B........"
                               "R........"
                               "R...B...."
                               "R.B.RRR.."
                               "B.R.BRB.."
                               "BRBBRBR*B"
                               "RBBBRRBBR")
        << gravityFour << int(RedPiece) << 5;
    QTest::newRow("gravity, 5, red, 7 plies, game 646 move 35")
        << QString::fromLatin1("........."
                               "........."
                               "......B.."
                               "......R.."
                               "..R.B.R*."
                               "..B.RRRRB"
                               "B.B.RRRBB"
                               "R.BBRRBBR"
                               "RBRBBBBRB")
        << gravityFive << int(RedPiece) << 7;
}

// The marks are first checked against the exhaustive search; then the top level must play one.
void TestEngineThreats::playsTheShortestWin()
{
    QFETCH(QString, picture);
    QFETCH(TNamedRules, rules);
    QFETCH(int, mover);
    QFETCH(int, plies);
    const TMarkedCells marked = parseMarks(picture);
    TForcedWins solver(rules.rules, rules.gravity);
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            if (MayClaim(marked.position, rules.gravity, row, column))
                QVERIFY2(solver.WinsAfter(marked.position, mover, row, column, plies)
                             == marked.cells.contains(QPair<int, int>{row, column}),
                         qPrintable(QStringLiteral("(%1, %2) marked wrongly").arg(row).arg(column)));
    const TEngineMove move = topLevelMove(marked.position, rules, mover);
    QVERIFY2(marked.cells.contains(QPair<int, int>{move.row, move.column}), qPrintable(where(move, marked.position)));
}

void TestEngineThreats::gravityWeighsAWaitingCellByItsRow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("side"); // 0 blue, 1 red: whose three waits for its cell
    QTest::addColumn<bool>("favoured");
    // With every other cell filled, blue claims the cells of odd rows counted from the bottom
    // and red those of even ones.
    const char* const third = "........."
                              "........."
                              "........."
                              "........."
                              "........."
                              "........."
                              ".BBB....."
                              ".RBR....."
                              ".BRB.....";
    const char* const fourth = "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               ".BBB....."
                               ".RBR....."
                               ".BRB....."
                               ".RBR.....";
    const auto swapped = [](const char* picture) {
        QString colours = QString::fromLatin1(picture);
        for (QChar& c : colours)
            c = c == 'B' ? QChar('R') : c == 'R' ? QChar('B') : c;
        return colours;
    };
    QTest::newRow("blue, third row") << QString::fromLatin1(third) << 0 << true;
    QTest::newRow("blue, fourth row") << QString::fromLatin1(fourth) << 0 << false;
    QTest::newRow("red, fourth row") << swapped(fourth) << 1 << true;
    QTest::newRow("red, third row") << swapped(third) << 1 << false;
}

// The same three valued with gravity and without: only a cell on the owner's rows adds value.
void TestEngineThreats::gravityWeighsAWaitingCellByItsRow()
{
    QFETCH(QString, picture);
    QFETCH(int, side);
    QFETCH(bool, favoured);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    const TRunWindows windows = MakeRunWindows(rowsOnlyGravityFour.rules);
    const int withGravity = TSearchBoard(position, windows, true).Value(side);
    const int without = TSearchBoard(position, windows, false).Value(side);
    if (favoured)
        QVERIFY2(withGravity > without, qPrintable(QStringLiteral("%1 against %2").arg(withGravity).arg(without)));
    else
        QCOMPARE(withGravity, without);
}

void TestEngineThreats::threatSearchTriesTheReplyBeneath_data()
{
    addPositionColumns();
    QTest::addColumn<int>("threatRow"); // the opponent's last move, a threat
    QTest::addColumn<int>("threatColumn");
    // Endgames of seeded games (tests/support/Endgames.h) after the opponent's threat: the
    // marked cell is the mover's only move that does not lose. It lies beneath a cell where
    // the mover would complete a run, so that the opponent must take that cell at once and
    // loses the move its fours need: with gravity such a reply is no block of the fours.
    // Blue's (5, 4) gives row 5 four with (5, 2) above a free cell, and (6, 2) beneath it
    // would make red block there; red's defence is (6, 6), beneath the end of its diagonal
    // from (9, 2) up to (6, 5).
    QTest::newRow("gravity, 5, red, game 7976")
        << QString::fromLatin1("B.B.B.BRB"
                               "B.R.R.RBB"
                               "B.B.R.RRR"
                               "R.R.R.RBR"
                               "B.BBB.RRB"
                               "B.BBR*BRR"
                               "BBRRBRRBB"
                               "BRRBRRRBB"
                               "RRBRRBBRB")
        << gravityFive << int(RedPiece) << 5 << 4;
    // Blue's (2, 2) gives row 2 four with (2, 3) waiting; red's defence is (7, 9), beneath the
    // end of its row 6.
    QTest::newRow("gravity, 5, red, game 5645")
        << QString::fromLatin1("...BRRRB."
                               ".B.BBBRB."
                               ".R.BBRBR."
                               ".RBBBBRR."
                               ".BBRRRBR."
                               "RRRBRRRR."
                               "RBBBBRRB*"
                               "BRBBBRBBR"
                               "BBRRRBRRB")
        << gravityFive << int(RedPiece) << 2 << 2;
}

// The solver proves the marked move the only defence and the threat no win; the threat search,
// asked before the threat, must find that defence and claim no win either.
void TestEngineThreats::threatSearchTriesTheReplyBeneath()
{
    QFETCH(QString, picture);
    QFETCH(TNamedRules, rules);
    QFETCH(int, mover);
    QFETCH(int, threatRow);
    QFETCH(int, threatColumn);
    const TMarkedCells marked = parseMarks(picture);
    QCOMPARE(marked.cells.size(), 1);
    const int replyColumn = marked.cells.front().second;
    QVERIFY(MayClaim(marked.position, rules.gravity, marked.cells.front().first, replyColumn));
    TFillUpSolver solver(rules.rules);
    for (int column = 1; column <= BoardSize; ++column)
        if (marked.position(1, column) == Empty)
            QVERIFY2((solver.ResultAfter(marked.position, mover, column) >= 0) == (column == replyColumn),
                     qPrintable(QStringLiteral("column %1").arg(column)));

    const std::int32_t attacker = mover == BluePiece ? RedPiece : BluePiece;
    TMatrix before = marked.position;
    QCOMPARE(before(threatRow, threatColumn), attacker);
    before(threatRow, threatColumn) = Empty;
    QVERIFY(MayClaim(before, rules.gravity, threatRow, threatColumn));
    QVERIFY(solver.Result(before, attacker) < 1);
    const TRunWindows windows = MakeRunWindows(rules.rules);
    TSearchBoard board(before, windows, rules.gravity);
    TSearchBudget budget(1000000, neverCancelled);
    TThreatSearch threats(board, budget);
    // As deep as the top level's search at the root, with as many fours after the threats.
    const bool won = threats.WinsByThreats(attacker == RedPiece ? 1 : 0, EngineLevelFor(EngineLevelCount).threatDepth, 12);
    QVERIFY(!budget.Stopped());
    QVERIFY2(!won, qPrintable(DrawBoard(before)));
}

QTEST_APPLESS_MAIN(TestEngineThreats)
#include "tst_enginethreats.moc"
