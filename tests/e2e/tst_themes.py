"""tst_themes.py: the game's windows look the same on every desktop. The real program plays the
same short session plainly, under a GNOME session with a dark GTK theme, with Qt's GTK theme
plugin named outright, and under qt6ct with a dark palette, a large serif font and the Windows
style; every dialog, and the main window's label and buttons, must match the plain run pixel for
pixel, apart from where the blinking text cursor happens to be in its blink.

usage: tst_themes.py PELVAR XWATCH LSAN_SUPPRESSIONS
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

from xsession import BUTTON_LEFT, XSession, loaded

PELVAR, XWATCH, LSAN_SUPPRESSIONS = sys.argv[1], sys.argv[2], sys.argv[3]

# The main window's band above the board (whose place is chosen at random), left of the clock.
TOP_BAND = (0, 0, BUTTON_LEFT["Avsluta"] + 100, 110)


def crop(screen, area):
    left, top, width, height = area
    stride = screen.width * 3
    return b"".join(screen.data[y * stride + left * 3:y * stride + (left + width) * 3] for y in range(top, top + height))


def window_picture(x, window):
    """The pixels of `window` as the X server shows them, and its width."""
    ppm = subprocess.run(["import", "-silent", "-display", x.display, "-window", str(window), "-depth", "8", "ppm:-"],
                         env=x.env, check=True, capture_output=True).stdout
    magic, width, height, maximum, data = ppm.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255", magic
    return int(width), data


def first_difference(a, b, width):
    """Where two pictures of the same area first differ, and how many pixels do."""
    pixels = [i // 3 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3]]
    if not pixels:
        return "the same"
    x, y = pixels[0] % width, pixels[0] // width
    i = pixels[0] * 3
    return f"{len(pixels)} pixels differ, the first at ({x}, {y}): {tuple(a[i:i + 3])} against {tuple(b[i:i + 3])}"


class Run:
    """One session of the game on its own X server, with what it showed at each step."""

    def __init__(self, x, env):
        self.x, self.env = x, env
        self.game = None
        self.seen = {}  # step -> the set of distinct pictures of its window
        self.widths = {}  # step -> the width of its pictures

    def look(self, step, blinking, window=None, area=None):
        """Pictures of `window`, or of the screen's `area`, once settled (two pictures alike);
        where a text cursor blinks, until both of its states were seen (or two and a half
        seconds passed)."""
        def picture():
            if window:
                return window_picture(self.x, window)
            return area[2], crop(self.x.screenshot(), area)
        if not blinking:
            last = [None]

            def settled():
                current = picture()
                alike, last[0] = current == last[0], current
                return alike
            self.x.wait_until(settled, 10, f"{step} settled")
            self.widths[step], self.seen[step] = last[0][0], {last[0][1]}
            return
        pictures = set()
        deadline = time.monotonic() + 2.5 * self.x.slowness
        while len(pictures) < 2 and time.monotonic() < deadline:
            width, data = picture()
            pictures.add(data)
            time.sleep(0.1)
        self.widths[step], self.seen[step] = width, pictures

    def dialog(self, title, step, blinking=False, exclude=()):
        """The window `title` that is not one of `exclude`, activated and looked at."""
        window = self.x.wait_window(self.game.pid, title, exclude=exclude)
        self.x.activate(window)
        self.look(step, blinking, window=window)
        return window

    def play(self, started=lambda game: None):
        """A short session: `started` is called with the game once its first prompt shows."""
        x = self.x
        self.game = x.spawn([PELVAR], "pelvar", env=self.env)
        # The first game: both names typed, the options as they open.
        blue = self.dialog("Nytt spel", "blue prompt, empty", blinking=True)
        started(self.game)
        x.type("Anna")
        self.look("blue prompt, typed", True, window=blue)
        x.key("Return")
        red = self.dialog("Nytt spel", "red prompt, empty", blinking=True, exclude=(blue,))
        x.type("Olle")
        self.look("red prompt, typed", True, window=red)
        x.key("Return")
        options = self.dialog("Alternativ", "options")
        x.key("Return")
        window = x.wait_window(self.game.pid, "Pelvar")
        x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "the fade-in")
        self.look("main window", False, area=TOP_BAND)
        # The about box, then a new game asked for: the question, and the names offered again.
        x.key("F1")
        self.dialog("Om Pelvar", "about box")
        x.key("Return")
        x.wait_until(lambda: not x.windows(self.game.pid, "Om Pelvar"), 10, "the about box closed")
        x.activate(window)
        x.key("ctrl+n")
        question = self.dialog("Nytt spel", "question", exclude=(blue, red))
        x.key("Return")
        blue = self.dialog("Nytt spel", "blue prompt, offered again", blinking=True, exclude=(blue, red, question))
        x.key("Return")
        red = self.dialog("Nytt spel", "red prompt, offered again", blinking=True, exclude=(blue, red, question))
        x.key("Return")
        x.activate(x.wait_window(self.game.pid, "Alternativ", exclude=(options,)))
        x.key("Return")
        x.wait_until(lambda: not x.windows(self.game.pid, "Alternativ"), 10, "the options closed")
        x.activate(window)
        x.key("ctrl+q")
        self.dialog("Avsluta", "quit question")
        x.key("Return")
        status = self.game.wait(30 * x.slowness)
        assert status == 0, f"the game ended with {status}"


class Themes(unittest.TestCase):
    plain = None

    @classmethod
    def setUpClass(cls):
        with XSession(xwatch=XWATCH) as x:
            cls.plain = Run(x, x.env)
            cls.plain.play()

    def play_themed(self, settings, expected_library, unexpected_library=None):
        def check_plugins(game):
            self.assertTrue(loaded(game, expected_library), f"{expected_library} not loaded")
            if unexpected_library:
                self.assertFalse(loaded(game, unexpected_library), f"{unexpected_library} loaded")

        with XSession(xwatch=XWATCH) as x:
            run = Run(x, dict(x.env, **settings))
            run.play(started=check_plugins)
            for step, designed in self.plain.seen.items():
                themed = run.seen[step]
                for picture in themed - designed:
                    self.fail(f"{step}: one of {len(themed)} pictures is none of the plain run's {len(designed)}: "
                              + first_difference(next(iter(designed)), picture, self.plain.widths[step]))

    def test_a_gnome_session_with_a_dark_gtk_theme(self):
        """Qt would load its GTK theme plugin here; the game starts without it."""
        self.play_themed({"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark"}, "libqxcb", "libqgtk3")

    def test_the_gtk_theme_plugin_named_outright(self):
        # GLib and GTK keep some allocations for the life of the process, on purpose: see the
        # suppressions' own comments.
        self.play_themed({"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark", "QT_QPA_PLATFORMTHEME": "gtk3",
                          "LSAN_OPTIONS": f"suppressions={LSAN_SUPPRESSIONS}"}, "libqgtk3")

    def test_qt6ct_with_a_dark_palette_a_large_font_and_another_style(self):
        with tempfile.TemporaryDirectory(prefix="pelvar-qt6ct-") as config:
            os.mkdir(os.path.join(config, "qt6ct"))
            with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w", encoding="utf-8") as conf:
                conf.write("[Appearance]\ncustom_palette=true\n"
                           "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\nstyle=Windows\n"
                           '[Fonts]\ngeneral="DejaVu Serif,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
                           'fixed="DejaVu Sans Mono,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
            self.play_themed({"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config}, "libqt6ct")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
