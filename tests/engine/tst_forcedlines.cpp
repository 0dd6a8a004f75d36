// tst_forcedlines.cpp: the top level never lets a short forced line slip. Each row names a
// rule set, a kind of position and its length in plies, and the seed of the first game to
// look in: the first of the games from that seed whose end holds such a position (see
// tests/support/ForcedPositions.h) is the one checked. The top level's move must keep the win
// within the same plies, or keep the winner from a forced run within five plies, as the
// exhaustive search (tests/support/ForcedWins.h) judges it. The search itself is first checked
// against the same search with nothing left out.
#include "AsciiBoard.h"
#include "Engine.h"
#include "ForcedPositions.h"

#include <QTest>

Q_DECLARE_METATYPE(TForcedKind)

namespace {

// Games tried from a row's seed before the row counts as finding no position.
constexpr int GamesPerRow = 40;

const TForcedRuleSet& ruleSet(const QString& name)
{
    const TForcedRuleSet* set = FindForcedRuleSet(name.toUtf8().constData());
    Check(set != nullptr, "a rule set of ForcedRuleSets");
    return *set;
}

QString describe(const TForcedPosition& forced)
{
    return QStringLiteral("game %1 move %2, %3 to move, in\n%4")
        .arg(forced.game)
        .arg(forced.ply)
        .arg(forced.mover == BluePiece ? QStringLiteral("blue") : QStringLiteral("red"))
        .arg(DrawBoard(forced.position));
}

} // namespace

class TestForcedLines : public QObject {
    Q_OBJECT
private slots:
    void searchLeavesOutNothingThatMatters_data();
    void searchLeavesOutNothingThatMatters();
    void topLevelKeepsTheForcedLine_data();
    void topLevelKeepsTheForcedLine();
};

void TestForcedLines::searchLeavesOutNothingThatMatters_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("seed"); // the game
    // Gravity leaves nothing out, so only the rules without it.
    for (const char* rules : {"default", "run of 5", "no rising diagonal"})
        for (const int seed : {1, 2, 3})
            QTest::addRow("%s, game %d", rules, seed) << QString::fromLatin1(rules) << seed;
}

// On every position found near the game's end, for both sides, up to 7 plies: the search
// that leaves out dead cells answers as the one that tries every move.
void TestForcedLines::searchLeavesOutNothingThatMatters()
{
    QFETCH(QString, rules);
    QFETCH(int, seed);
    const TForcedRuleSet& set = ruleSet(rules);
    TForcedWins pruned(set.rules, set.gravity);
    TForcedWins everyMove(set.rules, set.gravity, false);
    const std::vector<TForcedPosition> found = ForcedPositionsOfGame(set, static_cast<std::uint64_t>(seed), pruned);
    QVERIFY2(!found.empty(), "the game ends with no forced line");
    for (const TForcedPosition& forced : found)
        for (const std::int32_t side : {BluePiece, RedPiece})
            for (const int plies : {3, 5, 7}) {
                const bool answer = pruned.Wins(forced.position, side, plies);
                QVERIFY2(answer == everyMove.Wins(forced.position, side, plies),
                         qPrintable(QStringLiteral("%1 within %2 plies for %3: %4").arg(answer).arg(plies).arg(side).arg(describe(forced))));
            }
}

void TestForcedLines::topLevelKeepsTheForcedLine_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<TForcedKind>("kind");
    QTest::addColumn<int>("plies");
    QTest::addColumn<int>("seed"); // the first game looked in
    const TForcedKind win = TForcedKind::Win;
    const TForcedKind defence = TForcedKind::Defence;
    // Seed 1 for every sort of position the games give; the other seeds lead to positions
    // that the top level once got wrong, or that it gets wrong without its threat search.
    const struct {
        const char* rules;
        TForcedKind kind;
        int plies;
        std::initializer_list<int> seeds;
    } sorts[] = {
        {"default", win, 3, {1}},
        {"default", win, 5, {1, 3, 15}},
        {"default", win, 7, {1, 7, 23, 27, 88, 752}},
        {"default", defence, 3, {1, 38}},
        {"default", defence, 5, {1, 6, 15}},
        {"run of 5", win, 3, {1}},
        {"run of 5", win, 5, {1, 9, 19}},
        {"run of 5", win, 7, {1, 42, 248, 263}},
        {"run of 5", defence, 5, {1}},
        {"gravity", win, 3, {1}},
        {"gravity", win, 5, {1, 40, 269}},
        {"gravity", win, 7, {1, 40, 714}},
        {"gravity", defence, 3, {1}},
        {"gravity", defence, 5, {1, 40}},
        {"no rising diagonal", win, 3, {1}},
        {"no rising diagonal", win, 5, {1, 24}},
        {"no rising diagonal", win, 7, {1, 112, 143}},
        {"no rising diagonal", defence, 3, {1}},
        {"no rising diagonal", defence, 5, {1, 4, 7}},
        {"run of 5, gravity", win, 3, {1}},
        {"run of 5, gravity", win, 5, {1}},
        {"run of 5, gravity", win, 7, {1, 560, 646}},
        {"run of 5, gravity", defence, 5, {1, 145}},
    };
    for (const auto& sort : sorts)
        for (const int seed : sort.seeds)
            QTest::addRow("%s, %s %d plies, games from %d", sort.rules,
                          sort.kind == win ? "win within" : "defence against", sort.plies, seed)
                << QString::fromLatin1(sort.rules) << sort.kind << sort.plies << seed;
}

void TestForcedLines::topLevelKeepsTheForcedLine()
{
    QFETCH(QString, rules);
    QFETCH(TForcedKind, kind);
    QFETCH(int, plies);
    QFETCH(int, seed);
    const TForcedRuleSet& set = ruleSet(rules);
    TForcedWins solver(set.rules, set.gravity);
    std::optional<TForcedPosition> forced;
    for (int game = seed; game < seed + GamesPerRow && !forced; ++game)
        forced = ForcedPositionOfGame(set, static_cast<std::uint64_t>(game), kind, plies, solver);
    QVERIFY2(forced, "no game holds such a position");

    const std::atomic<bool> never{false};
    TEngineRandom random(forced->game);
    const TEngineMove move = ChooseEngineMove({forced->position, set.rules, set.gravity, forced->mover},
                                              EngineLevelFor(EngineLevelCount), random, never);
    const QString where = QStringLiteral("played (%1, %2), score %3, %4").arg(move.row).arg(move.column).arg(move.score).arg(describe(*forced));
    QVERIFY2(move.row != 0 && forced->position(move.row, move.column) == Empty, qPrintable(where));
    QVERIFY2(ForcedMoveHolds(*forced, move.row, move.column, solver), qPrintable(where));
}

QTEST_APPLESS_MAIN(TestForcedLines)
#include "tst_forcedlines.moc"
