"""tst_clear_pieces.py: the clear-pieces look on a real X server: asked for on the command line,
a ring on every blue piece, a cross on every red one, the winning run outlined; Ctrl+T takes it
away and brings it back.

usage: tst_clear_pieces.py PELVAR XWATCH [SCREENSHOT.png]
"""
import sys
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
