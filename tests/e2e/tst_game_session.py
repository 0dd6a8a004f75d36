"""tst_game_session.py: the real game on a real X server, played through mouse and keyboard.

usage: tst_game_session.py PELVAR XWATCH [SCREENSHOT.png]
"""
import contextlib
import sys
import unittest

from xsession import (BLACK, BUTTON_LEFT, MAROON, NAVY, WHITE, XSession, answer_start_dialogs, cell_centre,
                      cell_top, find_board)

PELVAR, XWATCH = sys.argv[1], sys.argv[2]
SCREENSHOT = sys.argv[3] if len(sys.argv) > 3 else None


def assert_steps(test, seen, expected):
    """One property change per expected step, in order. The watcher reads each value back
    after the change: a later step may already have overwritten it, and the window may
    already be gone (None), but a value from before the step is never possible."""
    test.assertEqual(len(seen), len(expected), seen)
    rising = expected[-1] > expected[0]
    for i, value in enumerate(seen):
        if value is None:
            continue
        later = expected[i:]
        test.assertIn(value, later, f"step {i}: {seen}")
    known = [v for v in seen if v is not None]
    test.assertEqual(known, sorted(known, reverse=not rising), seen)


def visible_steps(x, window):
    """The window's opacity steps from the first that shows it at all."""
    steps = [s for s in x.opacity_steps() if s[1] == window]
    first = next((i for i, s in enumerate(steps) if s[2] is not None and s[2] > 0), len(steps))
    return steps[first:]


def board_picture(screen, board):
    """The board's pixels, row by row."""
    left, top = board
    stride = screen.width * 3
    return b"".join(screen.data[y * stride + left * 3:y * stride + (left + 559) * 3] for y in range(top, top + 523))


class GameSession(unittest.TestCase):
    def test_a_whole_game_from_start_to_quit(self):
        with XSession(xwatch=XWATCH) as x:
            game = x.spawn([PELVAR], "pelvar")
            window = answer_start_dialogs(x, game.pid, "Anna", "Olle")

            # The fade-in: every step reaches the server, then the controls appear.
            expected = list(range(10, 251, 10)) + [255]
            x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
            # The last two steps come back to back: the step to 250 may already read back as
            # 255 while the watcher has yet to report the step to 255 itself.
            with contextlib.suppress(AssertionError):
                x.wait_until(lambda: len(visible_steps(x, window)) >= len(expected), 5, "every fade-in step")
            fade_in = visible_steps(x, window)
            assert_steps(self, [s[2] for s in fade_in], expected)
            print(f"fade-in seen on the server: {fade_in[-1][0] - fade_in[0][0]} ms")
            self.assertEqual(x.geometry(window), (0, 0, 1920, 1080))

            board = x.wait_until(lambda: find_board(x.screenshot()), 10, "the board on screen")
            screen = x.screenshot()
            for caption, left in BUTTON_LEFT.items():
                self.assertEqual(screen.pixel(left, 16), WHITE, caption)        # outline
                self.assertEqual(screen.pixel(left + 99, 56), WHITE, caption)
                self.assertEqual(screen.pixel(left + 2, 18), BLACK, caption)    # face
            self.assertGreaterEqual(board[1], 120)

            # Blue builds the bottom row, red the row above; a taken cell rings once.
            moves = [(9, 1), (8, 1), (9, 2), (8, 2), (9, 3), (8, 3)]
            for row, column in moves:
                x.click(*cell_centre(board, row, column))
            x.wait_until(lambda: cell_top(x.screenshot(), board, 8, 3) == MAROON, 5, "the sixth move")
            bells = x.bell_count()
            x.click(*cell_centre(board, 9, 1))
            x.wait_until(lambda: x.bell_count() == bells + 1, 5, "the bell")
            x.click(*cell_centre(board, 9, 4))  # blue's fourth in a row wins
            x.wait_until(lambda: cell_top(x.screenshot(), board, 9, 4) == NAVY, 5, "the winning move")

            screen = x.screenshot()
            for row, column in moves[0::2] + [(9, 4)]:
                self.assertEqual(cell_top(screen, board, row, column), NAVY, (row, column))
            for row, column in moves[1::2]:
                self.assertEqual(cell_top(screen, board, row, column), MAROON, (row, column))
            if SCREENSHOT:
                x.save_png(SCREENSHOT)

            # After the win a click changes nothing and rings nothing. The about box, asked for
            # after the click, shows only once the game has handled the click; the board is
            # then as before, and the bells before the watcher's mark are the same.
            before = board_picture(screen, board)
            x.click(*cell_centre(board, 5, 5))
            x.key("F1")
            x.activate(x.wait_window(game.pid, "Om Pelvar"))
            x.key("Return")
            x.wait_until(lambda: not x.windows(game.pid, "Om Pelvar"), 10, "the about box closed")
            x.wait_until(lambda: board_picture(x.screenshot(), board) == before, 5, "the board as it was")
            self.assertEqual(cell_top(x.screenshot(), board, 5, 5), BLACK)
            self.assertEqual(x.settled_bell_count(), bells + 1)

            # "Avsluta" after a win: no question, a fade-out, exit code 0.
            steps_before = len(x.opacity_steps())
            x.click(BUTTON_LEFT["Avsluta"] + 50, 36)
            self.assertEqual(game.wait(20), 0)
            fade_out = [s[2] for s in x.opacity_steps()[steps_before:] if s[1] == window]
            # Already opaque: the first step the server sees is 245; the window closes at 5.
            assert_steps(self, fade_out, list(range(245, 4, -10)))

    def test_closed_by_the_window_manager_exits_at_once(self):
        with XSession(xwatch=XWATCH) as x:
            game = x.spawn([PELVAR], "pelvar")
            window = answer_start_dialogs(x, game.pid, "A", "B")
            x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
            steps_before = len(x.opacity_steps())
            x.close_window(window)
            self.assertEqual(game.wait(5), 0)
            self.assertEqual([s for s in x.opacity_steps()[steps_before:] if s[1] == window and s[2] < 255], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
