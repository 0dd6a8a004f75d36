"""tst_desktop_timings.py: the desktop's double-click time and text-cursor blink reach the game
through XSETTINGS, published here by xsettingsd: read at start, followed when the manager
changes them, and taken from a manager that starts while the game runs.

usage: tst_desktop_timings.py PELVAR XWATCH
"""
import os
import signal
import sys
import time
import unittest

from xsession import MAROON, NAVY, XSession, answer_start_dialogs, answers_pings, cell_centre, cell_top, find_board

PELVAR, XWATCH = sys.argv[1], sys.argv[2]

# Clicks this far apart are a double-click only under the desktop's long time: a margin of
# 1.5 s either way, which no delay of a loaded machine bridges.
LONG_DOUBLE_CLICK_MS = 2500
QT_DOUBLE_CLICK_MS = 400
CLICK_GAP_S = 1.0


class SettingsManager:
    """xsettingsd publishing `settings` (name to value) on the session's screen."""

    def __init__(self, x, settings):
        self.x = x
        self.config = os.path.join(x.logs, "xsettingsd.conf")
        self.write(settings)
        self.process = x.spawn(["xsettingsd", "-c", self.config], "xsettingsd")
        x.wait_until(lambda: "Took ownership" in x.log("xsettingsd"), 10, "xsettingsd to own the selection")
        window = next(line.split()[3] for line in x.log("xsettingsd").splitlines() if "Created window" in line)
        self.window = int(window, 16)

    def write(self, settings):
        with open(self.config, "w") as config:
            config.writelines(f"{name} {value}\n" for name, value in settings.items())

    def published(self):
        return self.x.run(["xprop", "-id", str(self.window), "_XSETTINGS_SETTINGS"], check=False).stdout

    def change(self, settings):
        """Publishes `settings` instead, and returns once the property holds them."""
        before = self.published()
        self.write(settings)
        self.process.send_signal(signal.SIGHUP)
        self.x.wait_until(lambda: self.published() != before, 10, "xsettingsd to publish the change")


def double_click_slowly(x, point):
    x.click(*point)
    time.sleep(CLICK_GAP_S)
    # The pointer is there already: a move to where it is would wait for motion that never comes.
    x.run(["xdotool", "click", "1"])


class DesktopTimings(unittest.TestCase):
    def test_two_slow_clicks_are_a_double_click_under_a_long_double_click_time(self):
        with XSession(xwatch=XWATCH) as x:
            manager = SettingsManager(x, {"Net/DoubleClickTime": LONG_DOUBLE_CLICK_MS})
            game = x.spawn([PELVAR], "pelvar")
            window = answer_start_dialogs(x, game.pid, "Anna", "Olle")
            board = x.wait_until(lambda: find_board(x.screenshot()), 20, "the board on screen")
            bells = x.settled_bell_count()

            # The second press is a double-click: it claims nothing and rings nothing.
            double_click_slowly(x, cell_centre(board, 9, 1))
            self.assertEqual(x.settled_bell_count(), bells, "the second click was taken as a click on a taken cell")
            self.assertEqual(cell_top(x.screenshot(), board, 9, 1), NAVY)

            # Back to Qt's own time while the game runs: the same clicks are two clicks, and
            # the second, on the cell red just took, rings once.
            manager.change({"Net/DoubleClickTime": QT_DOUBLE_CLICK_MS})
            self.assertTrue(answers_pings(x, XWATCH, window, 1), "the game stopped answering")
            double_click_slowly(x, cell_centre(board, 9, 2))
            self.assertEqual(cell_top(x.screenshot(), board, 9, 2), MAROON, "red's click was not a move")
            self.assertEqual(x.settled_bell_count(), bells + 1)

    def test_the_name_fields_cursor_stays_drawn_once_the_desktop_turns_blinking_off(self):
        with XSession(xwatch=XWATCH) as x:
            game = x.spawn([PELVAR], "pelvar")
            prompt = x.wait_window(game.pid, "Nytt spel")
            x.activate(prompt)
            left, top, _, _ = x.geometry(prompt)
            field = (left + 7, top + 47, 370, 33)

            def picture():
                screen = x.screenshot()
                return b"".join(screen.data[(y * screen.width + field[0]) * 3:(y * screen.width + field[0] + field[2]) * 3]
                                for y in range(field[1], field[1] + field[3]))

            # Qt's own blink first: the field shown with its cursor, then without, then with it
            # again (a picture that comes back, so not a window still being drawn).
            runs = []

            def blinked():
                p = picture()
                if not runs or runs[-1] != p:
                    runs.append(p)
                return len(runs) >= 3 and runs[-1] == runs[-3]

            x.wait_until(blinked, 10, "the cursor to blink")
            shown = max(runs[-1], runs[-2], key=sum)  # a light cursor on the dark field

            # A manager that starts now announces itself; the game reads it and stops blinking.
            SettingsManager(x, {"Net/CursorBlink": 0})
            self.assertTrue(answers_pings(x, XWATCH, prompt, 1), "the game stopped answering")
            # The field repaints after the change is read; from then on the cursor never goes.
            x.wait_until(lambda: picture() == shown, 5, "the cursor drawn")
            deadline = time.monotonic() + 3.0  # three of Qt's cycles, two and a half of GNOME's
            samples = 0
            while time.monotonic() < deadline or samples < 5:
                self.assertTrue(picture() == shown, f"the cursor was hidden in picture {samples + 1}")
                samples += 1
            print(f"the cursor drawn in {samples} pictures over 3 s")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
