"""measure.py: every figure of the game's speed and memory in one run, as a Markdown table.

usage: measure.py BUILD_DIR [--runs N] [--out FILE] [--pelvar PROGRAM]

Start-up and memory are measured on a private X server (Xvfb 1920 x 1080 with openbox)
against two bare Qt programs built beside the game, in the same run and on the same
server: the time until the first name prompt is mapped against a bare dialog's first
window (hyperfine), and the peak memory once the main window has faded in against a bare
full-screen window showing the same picture. The per-frame and per-move costs come from
the Google Benchmark programs, headless.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from xsession import XSession, answer_start_dialogs  # noqa: E402

PICTURE = os.path.join(SOURCE, "resources", "background.jpg")
RATIO_TARGET = 1.2
FRAME_TARGET_MS = 2.0
SETTLE = 0.5  # seconds after the window is complete before its memory is read, for both programs


def vm_peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def stop(process):
    if process.poll() is None:
        process.kill()
    process.wait()


# -- start-up ---------------------------------------------------------------------------------
def startup_times(x, build, runs, pelvar, commands=None):
    """Median wall-clock and CPU milliseconds from start to the first window mapped, of each
    command (by default the game and the bare dialog)."""
    launcher = os.path.join(build, "bench", "bench_first_window")
    commands = commands or {
        "pelvar": f"{launcher} {pelvar}",
        "bare dialog": f"{launcher} {os.path.join(build, 'bench', 'bench_bare_dialog')}",
    }
    wall = {name: [] for name in commands}
    cpu = {name: [] for name in commands}
    # Short alternating rounds: other work on the machine then slows both programs alike.
    for _ in range(runs):
        with tempfile.NamedTemporaryFile(suffix=".json") as export:
            subprocess.run(["hyperfine", "--shell=none", "--warmup", "1", "--runs", "1",
                            "--export-json", export.name, *commands.values()],
                           env=x.env, check=True, stdout=subprocess.DEVNULL)
            with open(export.name) as exported:
                results = json.load(exported)["results"]
        for name, result in zip(commands, results):
            wall[name] += result["times"]
            cpu[name].append(result["user"] + result["system"])  # one run: its own user and system time
    return {name: (statistics.median(wall[name]) * 1000, statistics.median(cpu[name]) * 1000) for name in commands}


# -- peak memory ------------------------------------------------------------------------------
def opacity(x, window):
    out = x.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_OPACITY"], check=False).stdout
    value = out.rsplit("=", 1)[-1].strip()
    return int(value) // 16843009 if value.isdigit() else None


def pelvar_peak(x, pelvar):
    game = x.spawn([pelvar], "pelvar")
    try:
        window = answer_start_dialogs(x, game.pid, "Anna", "Olle")
        x.wait_until(lambda: opacity(x, window) == 255, 20, "the fade-in")
        time.sleep(SETTLE)
        return vm_peak_kib(game.pid)
    finally:
        stop(game)


def bare_picture_peak(x, build):
    bare = x.spawn([os.path.join(build, "bench", "bench_bare_picture"), PICTURE], "bare_picture", stdout=True)
    try:
        x.wait_until(lambda: "painted" in x.read(bare), 20, "the bare picture window")
        time.sleep(SETTLE)
        return vm_peak_kib(bare.pid)
    finally:
        stop(bare)


def peak_memory(x, build, runs, pelvar):
    game, bare = [], []
    for _ in range(runs):  # alternating, so a change in the machine's load hits both alike
        game.append(pelvar_peak(x, pelvar))
        bare.append(bare_picture_peak(x, build))
    return statistics.median(game) / 1024, statistics.median(bare) / 1024


# -- under GNOME ------------------------------------------------------------------------------
# A GNOME session with a dark GTK theme: there every Qt program loads Qt's GTK theme plugin,
# GTK and GLib with it, unless it keeps out of the desktop's settings as the game does.
GNOME = {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark"}
GTK_PLUGIN_NAMED = dict(GNOME, QT_QPA_PLATFORMTHEME="gtk3")


def first_window_peak(x, argv, title, settings):
    """Peak memory in KiB once the program's first window `title` is mapped."""
    program = x.spawn(argv, "first_window", env=dict(x.env, **settings))
    try:
        x.wait_window(program.pid, title)
        time.sleep(SETTLE)
        return vm_peak_kib(program.pid)
    finally:
        stop(program)


def gnome_figures(x, build, runs, pelvar):
    """Start-up and peak memory at the first window, under GNOME: the game as it starts, the
    game with the GTK theme plugin named outright, and the bare dialog."""
    launcher = os.path.join(build, "bench", "bench_first_window")
    bare = os.path.join(build, "bench", "bench_bare_dialog")
    programs = {
        "pelvar": ([pelvar], "Nytt spel", GNOME),
        "pelvar, GTK plugin named": ([pelvar], "Nytt spel", GTK_PLUGIN_NAMED),
        "bare dialog": ([bare], "Bare dialog", GNOME),
    }
    commands = {name: " ".join(["env", *(f"{k}={v}" for k, v in settings.items()), launcher, *argv])
                for name, (argv, _, settings) in programs.items()}
    startup = startup_times(x, build, runs, pelvar, commands)
    peaks = {name: [] for name in programs}
    for _ in range(runs):
        for name, (argv, title, settings) in programs.items():
            peaks[name].append(first_window_peak(x, argv, title, settings))
    return {name: (startup[name], statistics.median(peaks[name]) / 1024) for name in programs}


# -- Google Benchmark -------------------------------------------------------------------------
def google_benchmark(program, env, runs):
    """Median real and CPU time in milliseconds of each benchmark, over `runs` repetitions."""
    argv = [program, "--benchmark_format=json", f"--benchmark_repetitions={runs}",
            "--benchmark_report_aggregates_only=true"]
    out = subprocess.run(argv, env=env, check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    figures = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            if entry.get("error_occurred"):
                raise RuntimeError(f"{entry['run_name']}: {entry.get('error_message')}")
            unit = scale[entry.get("time_unit", "ns")]
            name = entry["run_name"].removesuffix("/real_time")
            figures[name] = (entry["real_time"] * unit, entry["cpu_time"] * unit)
    return figures


def headless_figures(build, x, runs):
    bench = os.path.join(build, "bench")
    offscreen = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    offscreen.pop("DISPLAY", None)
    figures = {}
    for program in ("bench_fade", "bench_board", "bench_wintest", "bench_controls", "bench_resources"):
        for name, times in google_benchmark(os.path.join(bench, program), offscreen, runs).items():
            figures[name] = times
    # The same frame on the X server, with the transfer of the window's pixels to it.
    figures["FadeFrame on Xvfb"] = google_benchmark(os.path.join(bench, "bench_fade"), x.env, runs)["FadeFrame"]
    return figures


# -- report -----------------------------------------------------------------------------------
def duration(ms):
    return f"{ms * 1000:.2f} µs" if ms < 0.1 else f"{ms:.3f} ms"


def verdict(ok):
    return "met" if ok else "**missed**"


def gnome_rows(gnome, runs):
    (bare_wall, bare_cpu), bare_peak = gnome["bare dialog"]
    rows = []
    for name, label, target in (("pelvar", "Under GNOME with a dark GTK theme", 1.0),
                                ("pelvar, GTK plugin named", "The same with Qt's GTK theme plugin named outright", None)):
        (wall, cpu), peak = gnome[name]
        ratio = wall / bare_wall
        goal = f" (≤ {target:g} ×)" if target else ""
        result = verdict(ratio <= target) if target else ""
        rows.append(f"| {label}: start-up to the first prompt (median of {runs}) | {wall:.1f} ms (CPU {cpu:.1f} ms) "
                    f"| {bare_wall:.1f} ms (CPU {bare_cpu:.1f} ms), bare Qt dialog under GNOME | {ratio:.2f} ×{goal} "
                    f"| {result} |")
        rows.append(f"| {label}: peak memory at the first prompt (median of {runs}) | {peak:.1f} MiB "
                    f"| {bare_peak:.1f} MiB, bare Qt dialog under GNOME | {peak / bare_peak:.2f} × | |")
    return rows


def table(startup, memory, figures, runs, gnome=None):
    rows = ["| Measurement | Pelvar | Yardstick | Ratio or target | Result |", "|---|---:|---:|---|---|"]
    (wall, cpu), (bare_wall, bare_cpu) = startup["pelvar"], startup["bare dialog"]
    ratio = wall / bare_wall
    rows.append(f"| Start-up to the first name prompt mapped (median of {runs}) | {wall:.1f} ms (CPU {cpu:.1f} ms) "
                f"| {bare_wall:.1f} ms (CPU {bare_cpu:.1f} ms), bare Qt dialog | {ratio:.2f} × (≤ {RATIO_TARGET} ×) "
                f"| {verdict(ratio <= RATIO_TARGET)} |")
    ratio = memory[0] / memory[1]
    rows.append(f"| Peak memory (VmHWM) once faded in (median of {runs}) | {memory[0]:.1f} MiB "
                f"| {memory[1]:.1f} MiB (bare full-screen picture) | {ratio:.2f} × (≤ {RATIO_TARGET} ×) "
                f"| {verdict(ratio <= RATIO_TARGET)} |")
    if gnome:
        rows += gnome_rows(gnome, runs)
    targeted = [("FadeFrame", "One fade frame, 1920 × 1080 window repainted"),
                ("AcceptedMove", "One accepted move, click to repainted cell")]
    for name, label in targeted:
        if name not in figures:
            continue
        real, cpu = figures[name]
        rows.append(f"| {label} | {duration(real)} (CPU {duration(cpu)}) | | < {FRAME_TARGET_MS:g} ms "
                    f"| {verdict(real < FRAME_TARGET_MS)} |")
    others = [("FadeFrame on Xvfb", "One fade frame on Xvfb, with the transfer to the server"),
              ("AcceptedMoveWithGravity", "Accepted move with gravity"),
              ("WinningMove", "Winning move (label rewritten)"),
              ("RefusedMove", "Refused move (beep only)"),
              ("LoadAndClearBorder", "Load a 64-piece position and clear it"),
              ("RepaintWholeBoard", "Repaint the whole board, 81 cells"),
              ("RepaintBorderPosition", "Repaint the board holding 64 pieces"),
              ("RepaintBorderPositionClearPieces", "The same with the clear pieces"),
              ("PaintOneCell", "Paint one cell"),
              ("EmptyBoard", "Win test, empty board"),
              ("FullBoardNoWinner", "Win test, full board without a winner"),
              ("WonAtTheLastCellScanned", "Win test, won at the last cell scanned"),
              ("DecodeBackground", "Decode the 1600 × 1200 background"),
              ("StretchBackgroundTo1920x1080", "Stretch the background to 1920 × 1080")]
    for name, label in others:
        if name in figures:
            real, cpu = figures[name]
            rows.append(f"| {label} | {duration(real)} (CPU {duration(cpu)}) | | | |")
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=11, help="runs per figure, at least 7 (default 11)")
    parser.add_argument("--out", help="also write the table to this file")
    parser.add_argument("--pelvar", help="measure this build of the game against the same yardsticks "
                                         "(start-up and memory only)")
    args = parser.parse_args()
    if args.runs < 7:
        parser.error("--runs must be at least 7")
    build = os.path.abspath(args.build)
    pelvar = os.path.abspath(args.pelvar or os.path.join(build, "pelvar"))

    with XSession() as x:
        print("start-up ...", file=sys.stderr)
        startup = startup_times(x, build, args.runs, pelvar)
        print("peak memory ...", file=sys.stderr)
        memory = peak_memory(x, build, args.runs, pelvar)
        print("under GNOME ...", file=sys.stderr)
        gnome = gnome_figures(x, build, args.runs, pelvar)
        figures = {}
        if not args.pelvar:
            print("frames, moves, win test ...", file=sys.stderr)
            figures = headless_figures(build, x, args.runs)

    report = table(startup, memory, figures, args.runs, gnome)
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "?")
    report += f"\n\nMachine: {os.cpu_count()} cores ({cpu}), load average {os.getloadavg()[0]:.1f} at the end.\n"
    print(report)
    if args.out:
        with open(args.out, "w") as out:
            out.write(report)


if __name__ == "__main__":
    main()
