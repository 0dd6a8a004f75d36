// gomocup.cpp: plays the top level against an outside gomoku engine that speaks the Gomocup
// (piskvork) protocol on its standard input and output, with runs of five along all four
// directions (the protocol's freestyle rule: a longer run wins too), from seeded random
// openings each played once with each colour, and prints the score as a Markdown table with
// each side's processor time per move. The outside engine is started afresh for every game,
// in the folder given by --folder, and is told the board, then asked for its move, each turn.
//   bench_gomocup --engine PATH [--turn MS] [--openings N] [--plies P] [--seed S]
//                 [--folder DIR] [--memory BYTES] [--nodes N]
// --turn is the engine's time a move (the protocol's timeout_turn), by its own clock. --nodes
// also limits its positions a move (the max_node extension some engines read), which, unlike
// its clock, does not depend on what else the machine runs: give then a --turn long enough.
#include "BenchOptions.h"
#include "Engine.h"
#include "WinTest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const TWinRules RunOfFive{true, true, true, true, 5};

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The outside engine as a child process, one line of the protocol at a time.
class TOutsideEngine {
public:
    TOutsideEngine(const char* path, const char* folder)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            fail("no pipe");
        m_pid = fork();
        if (m_pid < 0)
            fail("no fork");
        if (m_pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[0]);
            close(toChild[1]);
            close(fromChild[0]);
            close(fromChild[1]);
            if (folder && chdir(folder) != 0)
                _exit(126);
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_in = fdopen(toChild[1], "w");
        m_out = fdopen(fromChild[0], "r");
    }
    ~TOutsideEngine()
    {
        send("END");
        std::fclose(m_in);
        std::fclose(m_out);
        int status = 0;
        for (int tries = 0; tries < 50 && waitpid(m_pid, &status, WNOHANG) == 0; ++tries)
            usleep(20'000);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    TOutsideEngine(const TOutsideEngine&) = delete;
    TOutsideEngine& operator=(const TOutsideEngine&) = delete;

    void send(const std::string& line)
    {
        std::fprintf(m_in, "%s\n", line.c_str());
        std::fflush(m_in);
    }
    // The next line that is not commentary.
    std::string answer()
    {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, m_out)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (line.rfind("MESSAGE", 0) == 0 || line.rfind("DEBUG", 0) == 0 || line.empty())
                continue;
            return line;
        }
        fail("the outside engine stopped answering");
        return {};
    }
    // Its processor time so far, in milliseconds, from /proc.
    double milliseconds() const
    {
        const std::string path = "/proc/" + std::to_string(m_pid) + "/stat";
        FILE* file = std::fopen(path.c_str(), "r");
        if (!file)
            return 0;
        char text[1024] = {};
        const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[size] = 0;
        const char* rest = std::strrchr(text, ')'); // the name may hold spaces
        unsigned long user = 0;
        unsigned long system = 0;
        if (!rest || std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
            return 0;
        return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "bench_gomocup: %s\n", why);
        std::exit(1);
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

struct TSettings {
    const char* engine = nullptr;
    const char* folder = nullptr;
    long long turn = 200;
    long long memory = 64ll << 20;
    long long nodes = 0; // 0: no limit
};

struct TTimes {
    std::vector<double> ours;
    std::vector<int> depths;
    std::vector<double> theirs;
};

// Some empty cell at random.
int randomCell(const TMatrix& position, TEngineRandom& random)
{
    std::vector<int> cells;
    for (int cell = 0; cell < BoardSize * BoardSize; ++cell)
        if (position.cells[cell] == Empty)
            cells.push_back(cell);
    return cells[random.Below(static_cast<int>(cells.size()))];
}

// 1 when the top level wins, 0 when the outside engine does, 0.5 for a full board.
double playGame(const TSettings& settings, bool oursBlue, std::uint64_t seed, int openingPlies, TTimes& times)
{
    TOutsideEngine outside(settings.engine, settings.folder);
    outside.send("START " + std::to_string(BoardSize));
    if (outside.answer() != "OK")
        TOutsideEngine::fail("the outside engine refused START");
    outside.send("INFO rule 0");
    outside.send("INFO max_memory " + std::to_string(settings.memory));
    outside.send("INFO timeout_match 100000000");
    outside.send("INFO time_left 2147483647");
    outside.send("INFO timeout_turn " + std::to_string(settings.turn));
    if (settings.nodes > 0)
        outside.send("INFO max_node " + std::to_string(settings.nodes));
    TEngineRandom openingRandom(seed);
    TEngineRandom ourRandom(seed * 3 + 1);
    const std::atomic<bool> never{false};
    TMatrix position;
    std::vector<int> played;
    for (int ply = 0; ply < BoardSize * BoardSize; ++ply) {
        const bool blue = ply % 2 == 0;
        int cell = -1;
        if (ply < openingPlies) {
            cell = randomCell(position, openingRandom);
        } else if (blue == oursBlue) {
            const double start = threadMilliseconds();
            const TEngineMove move = ChooseEngineMove({position, RunOfFive, false, blue ? BluePiece : RedPiece},
                                                      EngineLevelFor(EngineLevelCount), ourRandom, never);
            times.ours.push_back(threadMilliseconds() - start);
            if (move.depth > 0)
                times.depths.push_back(move.depth);
            cell = (move.row - 1) * BoardSize + move.column - 1;
        } else {
            // The whole board each turn: 1 marks the outside engine's own stones.
            const double start = outside.milliseconds();
            std::string reply;
            for (int attempt = 0; attempt < 20; ++attempt) {
                outside.send("BOARD");
                for (std::size_t i = 0; i < played.size(); ++i) {
                    const bool ownStone = (i % 2 == 0) == blue;
                    outside.send(std::to_string(played[i] % BoardSize) + "," + std::to_string(played[i] / BoardSize) + ","
                                 + (ownStone ? "1" : "2"));
                }
                outside.send("DONE");
                reply = outside.answer();
                if (reply.rfind("ERROR", 0) != 0)
                    break;
                usleep(100'000); // an answer given before its search had quite ended: ask again
            }
            times.theirs.push_back(outside.milliseconds() - start);
            int x = -1;
            int y = -1;
            if (std::sscanf(reply.c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= BoardSize || y >= BoardSize
                || position.cells[y * BoardSize + x] != Empty) {
                std::fprintf(stderr, "bench_gomocup: the outside engine answered \"%s\"\n", reply.c_str());
                std::exit(1);
            }
            cell = y * BoardSize + x;
        }
        if (position.cells[cell] != Empty)
            TOutsideEngine::fail("a move on an occupied cell");
        position.cells[cell] = blue ? BluePiece : RedPiece;
        played.push_back(cell);
        std::int32_t winner = 0;
        if (FindWinningRun(position, RunOfFive, winner))
            return (winner == BluePiece) == oursBlue ? 1.0 : 0.0;
    }
    return 0.5;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchOptions options(argc, argv);
    TSettings settings;
    settings.engine = options.Text("--engine");
    settings.folder = options.Text("--folder");
    settings.turn = options.Number("--turn", settings.turn, 1);
    settings.memory = options.Number("--memory", settings.memory, 1 << 20);
    settings.nodes = options.Number("--nodes", 0);
    const int openings = static_cast<int>(options.Number("--openings", 8, 1));
    const int plies = static_cast<int>(options.Number("--plies", 2));
    const auto seed = static_cast<std::uint64_t>(options.Number("--seed", 1));
    if (!settings.engine) {
        std::fprintf(stderr, "usage: bench_gomocup --engine PATH [--turn MS] [--openings N] [--plies P] [--seed S] "
                             "[--folder DIR] [--memory BYTES] [--nodes N]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    TTimes times;
    std::array<std::array<int, 3>, 2> tally{}; // [as blue, as red][won, drawn, lost]
    double score = 0;
    for (int g = 0; g < 2 * openings; ++g) {
        const bool oursBlue = g % 2 == 0;
        const double result = playGame(settings, oursBlue, seed * 100'003 + static_cast<std::uint64_t>(g / 2), plies, times);
        score += result;
        ++tally[oursBlue ? 0 : 1][result == 1.0 ? 0 : result == 0.0 ? 2 : 1];
        std::fprintf(stderr, "game %d: level 3 as %s scored %.1f\n", g + 1, oursBlue ? "blue" : "red", result);
    }
    const auto text = [](const std::array<int, 3>& t) {
        return std::to_string(t[0]) + " – " + std::to_string(t[1]) + " – " + std::to_string(t[2]);
    };
    std::array<int, 3> all{};
    for (int i = 0; i < 3; ++i)
        all[static_cast<std::size_t>(i)] = tally[0][static_cast<std::size_t>(i)] + tally[1][static_cast<std::size_t>(i)];
    std::vector<int> depths = times.depths;
    std::sort(depths.begin(), depths.end());
    std::printf("| Rules | Games | Score of level 3 | Won – drawn – lost | as blue | as red | level 3 ms a move (median, most) | "
                "median depth | outside ms a move (median, most) |\n");
    std::printf("|---|---:|---:|---|---|---|---|---:|---|\n");
    std::printf("| run of 5 | %d | %.1f %% | %s | %s | %s | %.0f, %.0f | %d | %.0f, %.0f |\n", 2 * openings,
                100.0 * score / (2 * openings), text(all).c_str(), text(tally[0]).c_str(), text(tally[1]).c_str(),
                median(times.ours), times.ours.empty() ? 0.0 : *std::max_element(times.ours.begin(), times.ours.end()),
                depths.empty() ? 0 : depths[depths.size() / 2], median(times.theirs),
                times.theirs.empty() ? 0.0 : *std::max_element(times.theirs.begin(), times.theirs.end()));
    return 0;
}
