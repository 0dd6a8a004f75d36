"""tst_dialog_centring.py: the dialogs' whole frames, title bar included, centred on the screen.

Under openbox, which tells a window's frame before it is mapped, each dialog appears in its
final place at once: every position seen from its first mapping on is the centred one.

usage: tst_dialog_centring.py PELVAR
"""
import re
import sys
import time
import unittest

from xsession import XSession

PELVAR = sys.argv[1]


def frame_geometry(x, window):
    """The window manager's frame around a client: its top-level ancestor, in root coordinates."""
    while True:
        tree = x.run(["xwininfo", "-tree", "-id", str(window)]).stdout
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
        if parent == root:
            break
        window = parent
    info = x.run(["xwininfo", "-id", str(window)]).stdout
    value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def watch_frame(x, pid, title, exclude=()):
    """The dialog's window and every distinct frame geometry seen from its mapping until it
    has held still for a quarter of a second by the monotonic clock, over several polls."""
    window = x.wait_window(pid, title, exclude=exclude)
    seen = [frame_geometry(x, window)]
    still_since, polls = time.monotonic(), 0
    while time.monotonic() - still_since < 0.25 * x.slowness or polls < 5:
        current = frame_geometry(x, window)
        polls += 1
        if current != seen[-1]:
            seen.append(current)
            still_since, polls = time.monotonic(), 0
    return window, seen


class DialogCentring(unittest.TestCase):
    def assert_centred(self, x, seen, what):
        left, top, width, height = seen[-1]
        self.assertGreater(height, 84, f"{what}: no title bar in the frame {seen[-1]}")
        self.assertLessEqual(abs(2 * left + width - x.width), 2, f"{what}: frame {seen[-1]} not centred across")
        self.assertLessEqual(abs(2 * top + height - x.height), 2, f"{what}: frame {seen[-1]} not centred down")
        self.assertEqual(len(seen), 1, f"{what}: moved after mapping: {seen}")

    def test_prompt_and_options_frames_are_centred(self):
        with XSession() as x:
            game = x.spawn([PELVAR], "pelvar")
            blue, seen = watch_frame(x, game.pid, "Nytt spel")
            self.assert_centred(x, seen, "the blue name prompt")
            print("name prompt frame:", seen[-1])
            x.activate(blue)
            x.key("Return")
            red, seen = watch_frame(x, game.pid, "Nytt spel", exclude=(blue,))
            self.assert_centred(x, seen, "the red name prompt")
            x.activate(red)
            x.key("Return")
            _, seen = watch_frame(x, game.pid, "Alternativ")
            self.assert_centred(x, seen, "the options dialog")
            print("options frame:", seen[-1])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
