// tst_randomplay.cpp: thousands of random clicks, keys, shortcuts, moves taken back and made
// again, hints, accessible presses and dialog answers on the real main window (RandomPlayer),
// each step checked against a small model of the rules (RandomPlayChecks).
#include "OffscreenOpacity.h"
#include "PelvarAccessible.h"
#include "RandomPlayAccessible.h"
#include "RandomPlayChecks.h"
#include "RandomPlayer.h"
#include "ReplayNumber.h"
#include "mainWin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace RandomPlay;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The sanitizers slow every step down; fewer steps keep the suite within its time.
constexpr int defaultSteps = sanitized ? 1500 : 2500;
constexpr unsigned defaultSeeds[] = {11u, 2718u, 31415u};
// The seed that runs with accessibility switched on, last, since it stays on.
constexpr unsigned accessibleSeed = 31415u;

// Every `pictureEvery` steps, and after a window opens, the board's picture is compared too.
constexpr int pictureEvery = 10;

// The window against the player's model; returns whether the picture was compared.
bool verify(const Player& player, bool picture)
{
    if (!player.window()) {
        QTest::qFail("the main window is gone", __FILE__, __LINE__);
        return false;
    }
    verifyAgreement(*player.window(), player.model(), player.focus(), player.accessible(), picture);
    return picture;
}

// One seed's run: every step performed, then checked. Returns how many pictures were compared.
int play(Player& player, int steps)
{
    int pictures = 0;
    player.start();
    if (!QTest::currentTestFailed())
        pictures += verify(player, true);
    if (QTest::currentTestFailed()) {
        player.dumpRecent();
        return pictures;
    }
    for (int step = 1; step <= steps; ++step) {
        player.step();
        if (!QTest::currentTestFailed())
            pictures += verify(player, step % pictureEvery == 0 || player.openedWindow());
        if (QTest::currentTestFailed()) {
            player.dumpRecent();
            return pictures;
        }
    }
    return pictures;
}

} // namespace


class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomPlayAgreesWithTheRules_data();
    void randomPlayAgreesWithTheRules();
};

void TestRandomPlay::initTestCase()
{
    // As in the program: the windows closing must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(QGuiApplication::primaryScreen());
    SilenceOffscreenOpacityWarnings();
    // As the program does: the accessible interfaces of the buttons and the board.
    InstallPelvarAccessibility();
}

// PELVAR_SEED, PELVAR_STEPS and PELVAR_ACCESSIBLE replay one run as printed; the defaults
// otherwise.
void TestRandomPlay::randomPlayAgreesWithTheRules_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("accessible");

    bool refused = false;
    const std::optional<quint32> steps = ReplayNumber("PELVAR_STEPS", refused);
    if (refused)
        return;
    const int stepCount = steps && *steps > 0 ? int(std::min<quint32>(*steps, 10'000'000)) : defaultSteps;
    const std::optional<quint32> accessible = ReplayNumber("PELVAR_ACCESSIBLE", refused);
    if (refused)
        return;
    const std::optional<quint32> replay = ReplayNumber("PELVAR_SEED", refused);
    if (refused)
        return;
    if (replay) {
        QTest::addRow("seed %u", *replay) << unsigned(*replay) << stepCount << (accessible.value_or(0) != 0);
        return;
    }
    for (unsigned seed : defaultSeeds)
        QTest::addRow("seed %u%s", seed, seed == accessibleSeed ? ", accessible" : "") << seed << stepCount << (seed == accessibleSeed);
}

void TestRandomPlay::randomPlayAgreesWithTheRules()
{
    QFETCH(unsigned, seed);
    QFETCH(int, steps);
    QFETCH(bool, accessible);
    qInfo("seed %u, %d steps%s (replay with PELVAR_SEED=%u PELVAR_STEPS=%d PELVAR_ACCESSIBLE=%d)", seed, steps,
          accessible ? ", accessibility on" : "", seed, steps, int(accessible));
    QElapsedTimer clock;
    clock.start();
    Player player(seed, steps, accessible);
    const int pictures = play(player, steps);
    if (QTest::currentTestFailed())
        return;
    const Stats& stats = player.stats();
    qInfo("seed %u: %d steps in %lld ms: %d clicks, %d board keys, %d shortcuts, %d accessible "
          "presses, %d presses where nothing may happen, %d moves, %d refused, %d wins, %d taken back, "
          "%d made again, %d hints, %d clear-pieces switches, %d windows against the computer with %d of its moves, %d new games, %d scenarios, %d option dialogs, %d windows reopened, "
          "%d pictures compared%s",
          seed, stats.steps, static_cast<long long>(clock.elapsed()), stats.clicks, stats.boardKeys,
          stats.shortcuts, stats.accessiblePresses, stats.disturbances, stats.moves, stats.refused,
          stats.wins, stats.takenBack, stats.madeAgain, stats.hints, stats.clearPiecesToggled, stats.computerWindows, stats.computerMoves, stats.newGames, stats.scenarios, stats.optionDialogs, stats.reopened, pictures,
          accessible ? qPrintable(QStringLiteral(", %1 accessibility events").arg(accessibilityUpdates())) : "");

    // A run that never got anywhere would prove nothing.
    QVERIFY2(stats.moves > steps / 20, "too few moves were accepted");
    QVERIFY2(stats.refused > 0, "no move was refused");
    QVERIFY2(stats.wins > 0, "no game was won");
    QVERIFY2(stats.scenarios > 0, "no scenario was started");
    QVERIFY2(stats.boardKeys > 0 && stats.shortcuts > 0 && stats.accessiblePresses > 0,
             "keys, shortcuts or accessible presses were left out");
    QVERIFY2(stats.takenBack > 0 && stats.madeAgain > 0 && stats.hints > 0,
             "no move was taken back or made again, or no hint shown");
    QVERIFY2(stats.computerMoves > 0, "the computer never moved");
    QVERIFY2(stats.disturbances > 0, "nothing was pressed where nothing may happen");
    if (accessible)
        QVERIFY2(accessibilityUpdates() > 0, "no accessibility event was sent");
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
