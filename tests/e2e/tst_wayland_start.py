"""tst_wayland_start.py: the game on a Wayland desktop, a weston compositor without a screen.

Through Xwayland (a Wayland session with an X server, no platform chosen) the game runs on
X11, where its fades work: the name prompts are answered, the main window fades in and a
game is played to a win with the keyboard.
On Wayland itself (QT_QPA_PLATFORM=wayland) the first name prompt is drawn, cursor and all,
and the game keeps running. weston's headless backend has no input devices: keys reach the
game only as X events sent to its windows, and nothing at all reaches it on Wayland.

usage: tst_wayland_start.py PELVAR XWATCH
"""
import os
import re
import subprocess
import sys
import unittest

from xsession import Screen, XSession, answers_pings, loaded, minimal_environment

PELVAR, XWATCH = sys.argv[1], sys.argv[2]


class Weston(XSession):
    """A headless weston with Xwayland instead of Xvfb and openbox."""

    def __enter__(self):
        runtime = os.path.join(self.logs, "runtime")
        os.mkdir(runtime, 0o700)
        # Xwayland's socket folder; an X server would make it, weston does not.
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        socket = f"pelvar-{os.getpid()}"
        self.spawn(["weston", "--backend=headless-backend.so", "--width=1920", "--height=1080", "--xwayland",
                    f"--socket={socket}"], "weston", env=minimal_environment(XDG_RUNTIME_DIR=runtime))
        listening = self.wait_until(lambda: re.search(r"xserver listening on display (:\d+)", self.log("weston")),
                                    20, "weston and its Xwayland")
        self.env = minimal_environment(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, DISPLAY=listening.group(1),
                                       XDG_SESSION_TYPE="wayland", DBUS_SESSION_BUS_ADDRESS="disabled:")
        return self

    def x(self, *argv):
        return self.run(list(argv), check=False).stdout


def window_screen(w, window):
    """The pixels of `window` as the X server holds them."""
    ppm = subprocess.run(["import", "-silent", "-display", w.env["DISPLAY"], "-window", str(window), "-depth", "8",
                          "ppm:-"], env=w.env, check=True, capture_output=True).stdout
    magic, width, height, maximum, data = ppm.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255", magic
    return Screen(data, int(width), int(height))


def label_ink_right(w, window):
    """The rightmost column of dark ink in the player label's band of `window`: the
    background there is light, so only the label's black text is dark."""
    screen = window_screen(w, window)
    right = -1
    for y in range(min(90, screen.height)):
        for x in range(min(1100, screen.width)):
            if max(screen.pixel(x, y)) < 60:
                right = max(right, x)
    return right


class WaylandStart(unittest.TestCase):
    def test_through_xwayland_on_x11_with_fades(self):
        with Weston() as w:
            opacity = w.spawn([XWATCH, "opacity"], "opacity", stdout=True)
            w.wait_until(lambda: "ready" in w.read(opacity), 10, "xwatch")
            game = w.spawn([PELVAR], "pelvar")
            w.wait_until(lambda: loaded(game, "libqxcb"), 20, "the X11 platform plugin")
            self.assertFalse(loaded(game, "libqwayland"))

            def window(title, exclude=()):
                found = w.x("xdotool", "search", "--all", "--pid", str(game.pid), "--onlyvisible",
                            "--name", f"^{title}$").split()
                found = [int(i) for i in found if int(i) not in exclude]
                return found[0] if found else None

            # No input devices: keys go to the window as X events of their own.
            answered = []
            for title, text in (("Nytt spel", "Anna"), ("Nytt spel", "Olle"), ("Alternativ", None)):
                dialog = w.wait_until(lambda: window(title, answered), 20, f"dialog '{title}'")
                if text:
                    w.x("xdotool", "type", "--window", str(dialog), "--delay", "30", text)
                w.x("xdotool", "key", "--window", str(dialog), "Return")
                answered.append(dialog)
            main = w.wait_until(lambda: window("Pelvar"), 20, "the main window")

            def steps():
                return [line.split() for line in w.read(opacity).splitlines()
                        if len(line.split()) == 3 and int(line.split()[1], 16) == main]
            w.wait_until(lambda: any(s[2] == "255" for s in steps()), 20, "the fade-in to reach 255")
            alphas = [int(s[2]) for s in steps() if s[2].isdigit()]
            self.assertGreaterEqual(len(alphas), 10, alphas) # seen step by step, not in one jump
            self.assertEqual(alphas, sorted(alphas), alphas)

            # A whole game by keyboard: blue along the bottom row from its first cell, red
            # above it; blue's fourth piece wins and the label grows to name the winner.
            to_move = w.wait_until(lambda: label_ink_right(w, main) > 0 and label_ink_right(w, main), 10,
                                   "the first player's name")
            keys = ["Tab", "Down", "Down", "Down", "Down", "Home", "Return"]
            keys += ["Up", "Return", "Down", "Right", "Return"] * 3
            w.x("xdotool", "key", "--window", str(main), "--delay", "40", *keys)
            winner = w.wait_until(lambda: label_ink_right(w, main) > to_move + 200 and label_ink_right(w, main), 20,
                                  "the winner named in the label")
            self.assertGreater(winner, to_move + 200)
            # Still running after the win, and still turning its event loop: five pings
            # answered, one after the other.
            self.assertTrue(answers_pings(w, XWATCH, main, 5))
            self.assertIsNone(game.poll())

    def test_on_the_wayland_platform_the_prompt_is_drawn(self):
        with Weston() as w:
            env = dict(w.env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
            game = w.spawn([PELVAR], "pelvar", env=env)
            w.wait_until(lambda: loaded(game, "libqwayland") or game.poll() is not None, 20, "the Wayland plugin")

            def after_title():
                log = w.log("pelvar")
                titled = log.find('set_title("Nytt spel")')
                return log[titled:] if titled >= 0 else ""

            def frames_of_prompt():
                return len(re.findall(r"wl_surface@\d+\.attach\(wl_buffer", after_title()))

            def frames_answered():
                """Frames the compositor has answered: each a round trip through the game's loop."""
                return len(re.findall(r"wl_callback@\d+\.done\(", after_title()))
            # The prompt's buffers reach the compositor: the first drawing and the cursor's blink.
            w.wait_until(lambda: frames_of_prompt() >= 2 or game.poll() is not None, 20, "the prompt drawn")
            self.assertIsNone(game.poll(), w.log("pelvar")[-2000:])
            self.assertGreaterEqual(frames_of_prompt(), 2)
            # Still running over several further frames: the cursor blinks on, each blink
            # answered by the compositor.
            answered = frames_answered()
            w.wait_until(lambda: frames_answered() >= answered + 3 or game.poll() is not None, 20,
                         "three more frames answered")
            self.assertIsNone(game.poll(), w.log("pelvar")[-2000:])
            self.assertGreaterEqual(frames_answered(), answered + 3)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
