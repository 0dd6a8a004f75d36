"""tst_clear_pieces.py: the clear-pieces look on a real X server: asked for on the command line,
a ring on every blue piece, a cross on every red one, the winning run outlined; Ctrl+T takes it
away and brings it back. And asked for by the desktop: GNOME's high-contrast setting, passed on
by Debian's own settings portal, turns it on and off while the game runs.

usage: tst_clear_pieces.py PELVAR XWATCH [SCREENSHOT.png]
"""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

from xsession import BLACK, WHITE, XSession, answer_start_dialogs, cell_centre, find_board

PELVAR, XWATCH = sys.argv[1], sys.argv[2]
SCREENSHOT = sys.argv[3] if len(sys.argv) > 3 else None
ORANGE = (230, 100, 0)  # the outline


def cell_corner(board, row, column):
    """The top-left pixel of a cell, inside the grid lines."""
    return board[0] + 1 + 62 * (column - 1), board[1] + 1 + 58 * (row - 1)


def shape(screen, board, row, column):
    """'ring', 'cross' or None: what the white pixels at a cell's centre and on its ring say."""
    x, y = cell_corner(board, row, column)
    centre = screen.pixel(x + 30, y + 28)
    on_ring = screen.pixel(x + 30 + 14, y + 28)
    if centre == WHITE and on_ring != WHITE:
        return "cross"
    if centre != WHITE and on_ring == WHITE:
        return "ring"
    return None


def piece_colour(screen, board, row, column):
    """The gradient's colour just inside the outline and beside the shape."""
    x, y = cell_corner(board, row, column)
    r, g, b = screen.pixel(x + 8, y + 4)
    return {(False, True): "navy", (True, False): "maroon"}.get((r > 100 and g == b == 0, b > 100 and r == g == 0))


def outlined(screen, board, row, column):
    x, y = cell_corner(board, row, column)
    return all(screen.pixel(x + dx, y + dy) == ORANGE for dx, dy in ((0, 0), (1, 1), (60, 56), (30, 0), (0, 28)))


class ClearPieces(unittest.TestCase):
    def test_shapes_and_the_winning_run(self):
        with XSession(xwatch=XWATCH) as x:
            game = x.spawn([PELVAR, "--clear-pieces"], "pelvar")
            window = answer_start_dialogs(x, game.pid, "Anna", "Olle")
            x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
            board = x.wait_until(lambda: find_board(x.screenshot()), 10, "the board on screen")

            blue = [(9, 1), (9, 2), (9, 3), (9, 4)]
            red = [(8, 1), (8, 2), (8, 3)]
            for row, column in [blue[0], red[0], blue[1], red[1], blue[2], red[2], blue[3]]:
                x.click(*cell_centre(board, row, column))
            x.wait_until(lambda: outlined(x.screenshot(), board, 9, 4), 5, "the winning run outlined")

            screen = x.screenshot()
            for cell in blue:
                self.assertEqual(shape(screen, board, *cell), "ring", cell)
                self.assertEqual(piece_colour(screen, board, *cell), "navy", cell)  # the gradient still shows
                self.assertTrue(outlined(screen, board, *cell), cell)
            for cell in red:
                self.assertEqual(shape(screen, board, *cell), "cross", cell)
                self.assertEqual(piece_colour(screen, board, *cell), "maroon", cell)
                self.assertFalse(outlined(screen, board, *cell), cell)
            self.assertIsNone(shape(screen, board, 5, 5))
            self.assertEqual(screen.pixel(*cell_corner(board, 5, 5)), BLACK)
            if SCREENSHOT:
                x.save_png(SCREENSHOT)

            # Ctrl+T: the look as designed, every shape and the outline gone; again: back.
            x.key("ctrl+t")
            x.wait_until(lambda: shape(x.screenshot(), board, 9, 1) is None, 5, "the look off")
            screen = x.screenshot()
            for cell in blue + red:
                self.assertIsNone(shape(screen, board, *cell), cell)
                self.assertFalse(outlined(screen, board, *cell), cell)
            x.key("ctrl+t")
            x.wait_until(lambda: outlined(x.screenshot(), board, 9, 1), 5, "the look on again")
            self.assertEqual(shape(x.screenshot(), board, 8, 2), "cross")

            x.key("ctrl+q")  # a won game: no question
            self.assertEqual(game.wait(20), 0)


    def test_the_desktops_high_contrast_setting(self):
        with XSession(xwatch=XWATCH) as x, GnomeSettings(x) as desktop:
            desktop.set_high_contrast(True)
            game = x.spawn([PELVAR], "pelvar", env=desktop.env)  # no option
            window = answer_start_dialogs(x, game.pid, "Anna", "Olle")
            x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
            board = x.wait_until(lambda: find_board(x.screenshot()), 10, "the board on screen")
            x.click(*cell_centre(board, 9, 1))
            x.click(*cell_centre(board, 8, 1))
            x.wait_until(lambda: shape(x.screenshot(), board, 8, 1) == "cross", 10, "the clear pieces")
            self.assertEqual(shape(x.screenshot(), board, 9, 1), "ring")
            # Switched off on the desktop: the look as designed; on again: back.
            desktop.set_high_contrast(False)
            x.wait_until(lambda: shape(x.screenshot(), board, 8, 1) is None, 10, "the look as designed")
            self.assertEqual(piece_colour(x.screenshot(), board, 8, 1), "maroon")
            desktop.set_high_contrast(True)
            x.wait_until(lambda: shape(x.screenshot(), board, 9, 1) == "ring", 10, "the clear pieces again")
            x.key("ctrl+q")
            x.activate(x.wait_window(game.pid, "Avsluta"))
            x.key("Return")
            self.assertEqual(game.wait(20), 0)


class GnomeSettings:
    """A GNOME-like session on an XSession: its own bus, home and dconf database, and Debian's
    settings portal with its GTK backend, which passes GNOME's settings on."""

    def __init__(self, x):
        self.x = x
        self.home = tempfile.TemporaryDirectory(prefix="pelvar-home-")
        self.daemon_pid = None

    def __enter__(self):
        runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(runtime, 0o700)
        base = dict(self.x.env, HOME=self.home.name, XDG_RUNTIME_DIR=runtime, XDG_CURRENT_DESKTOP="GNOME",
                    GSETTINGS_BACKEND="dconf")
        out = subprocess.run(["dbus-daemon", f"--config-file={self.bus_config()}", "--fork", "--print-address=1",
                              "--print-pid=1"], env=base, check=True, capture_output=True, text=True).stdout.split()
        self.daemon_pid = int(out[1])
        self.env = dict(base, DBUS_SESSION_BUS_ADDRESS=out[0])
        # Services the bus starts (dconf, the portal's backend) see the display and the home.
        subprocess.run(["dbus-update-activation-environment", "DISPLAY", "HOME", "XDG_RUNTIME_DIR",
                        "XDG_CURRENT_DESKTOP", "GSETTINGS_BACKEND"], env=self.env, check=True)
        self.x.spawn(["/usr/libexec/xdg-desktop-portal"], "xdg-desktop-portal", env=self.env)
        self.x.wait_until(lambda: self.read().startswith("(<<"), 20, "the settings portal")
        return self

    # Only what the settings need is started on demand: dconf and the portal's GTK backend, not
    # the document portal, which would mount a file system in the session's runtime folder.
    SERVICES = ("ca.desrt.dconf.service", "org.freedesktop.impl.portal.desktop.gtk.service")

    def bus_config(self):
        services = os.path.join(self.home.name, "services")
        os.mkdir(services)
        for name in self.SERVICES:
            os.symlink(os.path.join("/usr/share/dbus-1/services", name), os.path.join(services, name))
        config = os.path.join(self.home.name, "session.conf")
        with open(config, "w") as file:
            file.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir={self.home.name}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        return config

    def read(self):
        return subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
             "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.Settings.Read",
             "org.gnome.desktop.a11y.interface", "high-contrast"],
            env=self.env, capture_output=True, text=True).stdout.strip()

    def set_high_contrast(self, on):
        subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.interface", "high-contrast",
                        "true" if on else "false"], env=self.env, check=True)
        self.x.wait_until(lambda: self.read() == f"(<<{'true' if on else 'false'}>>,)", 10, "the portal's answer")

    def __exit__(self, *exc):
        if self.daemon_pid:
            try:
                os.kill(self.daemon_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.home.cleanup()
        return False


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
