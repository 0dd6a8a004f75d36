"""xsession.py: a private X server with a window manager, and a player's hands on it.

Every process is started here and stopped by its process id; nothing outlives a test.
A program run under a slow tool (valgrind) gets `slowness`: every wait is that many times longer.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time


def minimal_environment(**settings):
    """What a program started by a test sees: the search path, a home, a fixed locale, and
    the settings given; nothing else of the environment the test runs in."""
    env = {name: os.environ[name] for name in ("PATH", "HOME") if name in os.environ}
    env["LC_ALL"] = "C.UTF-8"
    env.update(settings)
    return env


class XSession:
    def __init__(self, width=1920, height=1080, xwatch=None, slowness=1.0, server_options=("-noreset",),
                 window_manager=True):
        self.width, self.height = width, height
        self.server_options = list(server_options)
        self.window_manager = window_manager
        self.xwatch = xwatch
        self.slowness = slowness
        self.processes = []
        self.logs = tempfile.mkdtemp(prefix="pelvar-e2e-")
        self.display = None
        self.env = None
        self.opacity = None
        self.bells = None

    # -- lifetime -----------------------------------------------------------------
    def __enter__(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", *self.server_options],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.server = xvfb
        runtime = os.path.join(self.logs, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = minimal_environment(DISPLAY=self.display, XDG_RUNTIME_DIR=runtime,
                                       DBUS_SESSION_BUS_ADDRESS="disabled:", QT_QPA_PLATFORM="xcb")
        if self.window_manager:
            self.spawn(["openbox", "--sm-disable"], "openbox")
            self.wait_until(lambda: self.run(["wmctrl", "-m"], check=False).returncode == 0, 10, "window manager")
        if self.xwatch:
            self.opacity = self.spawn([self.xwatch, "opacity"], "opacity", stdout=True)
            self.bells = self.spawn([self.xwatch, "bell"], "bell", stdout=True)
            for watcher in (self.opacity, self.bells):
                self.wait_until(lambda w=watcher: "ready" in self.read(w), 10, "xwatch")
        return self

    def __exit__(self, exc_type, *exc):
        if exc_type is not None:
            self.print_logs()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        return False

    def spawn(self, argv, name, stdout=False, env=None):
        log = os.path.join(self.logs, name + ".out")
        # The child keeps its own copies of the files; ours close at once.
        with open(log, "wb") as out, open(os.path.join(self.logs, name + ".err"), "wb") as err:
            process = subprocess.Popen(argv, env=env or self.env, stdout=out if stdout else subprocess.DEVNULL,
                                       stderr=err)
        process.log = log
        self.processes.append(process)
        return process

    def print_logs(self):
        """Every process's standard error, the game's first: what a failing test shows
        beside its own message."""
        names = sorted({os.path.basename(p.log)[:-len(".out")] for p in self.processes if hasattr(p, "log")},
                       key=lambda name: (not name.startswith("pelvar"), name))
        for name in names:
            text = self.log(name).strip()
            if text:
                print(f"--- standard error of {name} ---\n{text[-20000:]}", file=sys.stderr)

    def log(self, name):
        """What a process started as `name` wrote to its standard error."""
        with open(os.path.join(self.logs, name + ".err"), encoding="utf-8", errors="replace") as f:
            return f.read()

    @staticmethod
    def read(process):
        with open(process.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def run(self, argv, check=True):
        return subprocess.run(argv, env=self.env, check=check, capture_output=True, text=True)

    def wait_until(self, condition, seconds, what):
        seconds *= self.slowness
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(0.01)
        raise AssertionError(f"timed out waiting for {what} ({seconds:g} s)")

    # -- windows ------------------------------------------------------------------
    def windows(self, pid, title):
        result = self.run(["xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible",
                           "--name", f"^{title}$"], check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, pid, title, seconds=20, exclude=()):
        def found():
            ids = [w for w in self.windows(pid, title) if w not in exclude]
            return ids[0] if ids else None
        return self.wait_until(found, seconds, f"window '{title}'")

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", str(window)]).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", str(window)], check=False)
        self.wait_until(lambda: self.run(["xdotool", "getactivewindow"], check=False).stdout.strip()
                        == str(window), 10, "active window")

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "30", text])

    def key(self, *keys):
        self.run(["xdotool", "key", *keys])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def close_window(self, window):
        self.run(["wmctrl", "-i", "-c", hex(window)])

    # -- the screen ---------------------------------------------------------------
    def screenshot(self):
        data = subprocess.run(["import", "-silent", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
                              env=self.env, check=True, capture_output=True).stdout
        return Screen(data, self.width, self.height)

    def save_png(self, path):
        subprocess.run(["import", "-silent", "-display", self.display, "-window", "root", path], env=self.env, check=True)

    def opacity_steps(self):
        """Every (milliseconds, window, alpha) the watcher saw, in order. A change made just
        before the window was destroyed, too late to be read back, has alpha None."""
        steps = []
        for line in self.read(self.opacity).splitlines():
            parts = line.split()
            if len(parts) == 3 and (parts[2].isdigit() or parts[2] == "unreadable"):
                steps.append((int(parts[0]), int(parts[1], 16), int(parts[2]) if parts[2].isdigit() else None))
        return steps

    def bell_count(self):
        return sum(1 for line in self.read(self.bells).splitlines() if line.startswith("bell "))

    def settled_bell_count(self):
        """Every bell rung before this call, counted: the watcher sees a mark rung now after
        all of them."""
        marks = self.read(self.bells).count("mark ")
        self.run([self.xwatch, "mark"])
        self.wait_until(lambda: self.read(self.bells).count("mark ") > marks, 5, "the bell watcher's mark")
        lines = self.read(self.bells).splitlines()
        seen = lines[:max(i for i, line in enumerate(lines) if line.startswith("mark "))]
        return sum(1 for line in seen if line.startswith("bell "))


def loaded(process, library):
    """Whether the running `process` has `library` (part of a file name) mapped."""
    try:
        with open(f"/proc/{process.pid}/maps") as maps:
            return library in maps.read()
    except FileNotFoundError:  # ended meanwhile; the caller's poll sees it next
        return False


def answers_pings(session, xwatch, window, count):
    """Whether the program of `window` answers `count` pings in turn, each a round trip through
    its event loop."""
    try:
        run = subprocess.run([xwatch, "ping", str(window), str(count)], env=session.env,
                             capture_output=True, text=True, timeout=20 * session.slowness)
    except subprocess.TimeoutExpired:
        return False
    return run.returncode == 0 and run.stdout.count("pong ") == count


class Screen:
    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


# -- the game on screen ---------------------------------------------------------------
WHITE, BLACK, NAVY, MAROON = (255, 255, 255), (0, 0, 0), (0, 0, 128), (128, 0, 0)
BUTTON_LEFT = {"Nytt spel": 1287, "Alternativ": 1399, "Scenario": 1511, "Om...": 1623, "Avsluta": 1735}


def answer_start_dialogs(x, pid, *names):
    """Types each name asked for (blue's and red's, or the one player's against the computer)
    and accepts the options; returns the main window."""
    prompts = []
    for name in names:
        prompts.append(x.wait_window(pid, "Nytt spel", exclude=tuple(prompts)))
        x.activate(prompts[-1])
        x.type(name)
        x.key("Return")
    options = x.wait_window(pid, "Alternativ")
    x.activate(options)
    x.key("Return")
    return x.wait_window(pid, "Pelvar")


def find_board(screen):
    """The board's top-left corner: the white margin line with a white grid below it,
    searched from the screen's top row so that a board placed too high is found there."""
    line = bytes(WHITE) * 559
    stride = screen.width * 3
    for y in range(0, screen.height - 522):
        row = screen.data[y * stride:(y + 1) * stride]
        start = row.find(line)
        while start != -1:
            if start % 3 == 0:
                x = start // 3
                if all(screen.pixel(x + 62 * k, y + 58 * k) == WHITE for k in range(9)) \
                        and screen.pixel(x + 1, y + 1) == BLACK:
                    return x, y
            start = row.find(line, start + 1)
    return None


def cell_centre(board, row, column):
    return board[0] + 62 * (column - 1) + 31, board[1] + 58 * (row - 1) + 29


def cell_top(screen, board, row, column):
    """The top line of a cell's gradient: its piece colour."""
    return screen.pixel(board[0] + 62 * (column - 1) + 31, board[1] + 58 * (row - 1) + 1)
