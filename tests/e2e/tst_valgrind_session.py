"""tst_valgrind_session.py: a whole game on a real X server with the program under valgrind's
memcheck: no invalid read or write, no use of an undefined value, no block definitely lost.

usage: tst_valgrind_session.py PELVAR XWATCH SUPPRESSIONS [--slowness N]
The slowness (default: $PELVAR_E2E_SLOWNESS, else 10) stretches every wait: memcheck runs
the program many times slower than usual.
"""
import argparse
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # no cache files in the source tree
from xsession import BUTTON_LEFT, NAVY, MAROON, XSession, answer_start_dialogs, cell_centre, cell_top, find_board

ERROR_EXIT = 97  # what valgrind exits with when it found an error; the game itself never does


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("pelvar")
    parser.add_argument("xwatch")
    parser.add_argument("suppressions")
    parser.add_argument("--slowness", type=float, default=float(os.environ.get("PELVAR_E2E_SLOWNESS", "10")))
    return parser.parse_args()


ARGS = parse_arguments()


def memcheck(log):
    return ["valgrind", "--tool=memcheck", f"--error-exitcode={ERROR_EXIT}", "--leak-check=full",
            "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite", "--num-callers=40",
            f"--suppressions={ARGS.suppressions}", "--gen-suppressions=all", f"--log-file={log}", ARGS.pelvar]


def never_falls(values):
    return all(a <= b for a, b in zip(values, values[1:]))


class ValgrindSession(unittest.TestCase):
    def test_a_whole_game_leaves_no_memory_error(self):
        with XSession(xwatch=ARGS.xwatch, slowness=ARGS.slowness) as x:
            log = os.path.join(x.logs, "memcheck.log")
            game = x.spawn(memcheck(log), "pelvar")
            try:
                self.play_to_a_win_and_quit(x, game)
                status = game.wait(60 * ARGS.slowness)  # the leak search takes a while
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
            with open(log, encoding="utf-8", errors="replace") as f:
                report = f.read()
            summary = re.search(r"ERROR SUMMARY: (\d+) errors", report)
            self.assertIsNotNone(summary, "valgrind wrote no summary:\n" + report[-3000:])
            self.assertEqual((status, int(summary.group(1))), (0, 0), "memcheck found errors:\n" + report)

    def play_to_a_win_and_quit(self, x, game):
        window = answer_start_dialogs(x, game.pid, "Anna", "Olle")

        # Timing is not the point here; the fade only has to rise to opaque.
        x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
        fade_in = [s[2] for s in x.opacity_steps() if s[1] == window]
        self.assertTrue(never_falls(fade_in), fade_in)

        board = x.wait_until(lambda: find_board(x.screenshot()), 10, "the board on screen")
        # Blue takes the bottom row from the left, red the row above; blue's fourth wins.
        moves = [(9, 1), (8, 1), (9, 2), (8, 2), (9, 3), (8, 3), (9, 4)]
        for number, (row, column) in enumerate(moves):
            x.click(*cell_centre(board, row, column))
            colour = NAVY if number % 2 == 0 else MAROON
            x.wait_until(lambda: cell_top(x.screenshot(), board, row, column) == colour, 5, f"move {number + 1}")

        # "Avsluta" after a win: no question, a fade-out, and the window closes.
        steps_before = len(x.opacity_steps())
        x.click(BUTTON_LEFT["Avsluta"] + 50, 36)
        x.wait_until(lambda: not x.windows(game.pid, "Pelvar"), 20, "the window to close")
        fade_out = [s[2] for s in x.opacity_steps()[steps_before:] if s[1] == window]
        self.assertTrue(fade_out and fade_out[-1] < 15 and never_falls(fade_out[::-1]), fade_out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
