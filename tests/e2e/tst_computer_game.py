"""tst_computer_game.py: one player against the computer, on a real X server: a whole game by
mouse and one by keyboard, then taking back, making again and a hint, as a player would.

usage: tst_computer_game.py PELVAR XWATCH
"""
import sys
import unittest

from xsession import BLACK, MAROON, NAVY, WHITE, XSession, answer_start_dialogs, cell_centre, cell_top, find_board

PELVAR, XWATCH = sys.argv[1], sys.argv[2]
CELLS = [(row, column) for row in range(9, 0, -1) for column in range(1, 10)]  # bottom left first
PIECE = {BLACK: ".", NAVY: "B", MAROON: "R"}


def read_board(screen, board):
    """The position as drawn: '.', 'B' or 'R' for every cell, row by row."""
    return {cell: PIECE.get(cell_top(screen, board, *cell), "?") for cell in CELLS}


def winner(position):
    """'B' or 'R' when four in a row stand in any direction, else None."""
    for (row, column), piece in position.items():
        if piece not in "BR":
            continue
        for dr, dc in ((0, 1), (1, 0), (1, 1), (1, -1)):
            if all(position.get((row + k * dr, column + k * dc)) == piece for k in range(4)):
                return piece
    return None


def cursor_cells(screen, board):
    """The cells the keyboard cursor's white dots are drawn on: an empty cell and a piece are
    black, navy or maroon, nothing white, inside the grid lines."""
    found = []
    for row, column in CELLS:
        left, top = board[0] + 62 * (column - 1), board[1] + 58 * (row - 1)
        if any(screen.pixel(left + dx, top + dy) == WHITE for dx in range(4, 58) for dy in (4, 5)):
            found.append((row, column))
    return found


def counts(position):
    return sum(p == "B" for p in position.values()), sum(p == "R" for p in position.values())


class ComputerGame(unittest.TestCase):
    def start(self, x, *options):
        game = x.spawn([PELVAR, *options], "pelvar")
        window = answer_start_dialogs(x, game.pid, "Anna")  # the player's name only
        x.wait_until(lambda: any(s[1] == window and s[2] == 255 for s in x.opacity_steps()), 20, "fade-in")
        board = x.wait_until(lambda: find_board(x.screenshot()), 10, "the board on screen")
        return game, board

    def quit(self, x, game, asks):
        """Ctrl+Q, and "Ja" when a running game makes it ask."""
        x.key("ctrl+q")
        if asks:
            x.activate(x.wait_window(game.pid, "Avsluta"))
            x.key("Return")  # "Ja" has the focus
        self.assertEqual(game.wait(20), 0)

    def position(self, x, board):
        return read_board(x.screenshot(), board)

    def play_until_won(self, x, board, player, computer, move):
        """The player moves by `move(position)` until someone has four in a row; after each of
        the player's moves the computer answers with exactly one piece. Returns the last
        position and how many moves the player made."""
        moves = 0
        position = self.position(x, board)
        while winner(position) is None:
            before = counts(position)
            move(position)
            moves += 1
            mine = 0 if player == "B" else 1
            position = x.wait_until(lambda: (lambda p: counts(p)[mine] == before[mine] + 1 and p)(
                self.position(x, board)), 10, "the player's move")
            if winner(position):
                break
            theirs = 1 - mine
            position = x.wait_until(lambda: (lambda p: counts(p)[theirs] == before[theirs] + 1 and p)(
                self.position(x, board)), 20, "the computer's answer")
            self.assertEqual(counts(position)[mine], before[mine] + 1)
            self.assertNotIn("?", position.values())
            self.assertLess(moves, 41)
        return position, moves

    def test_by_mouse_then_take_back_make_again_and_a_hint(self):
        with XSession(xwatch=XWATCH) as x:
            game, board = self.start(x, "--computer", "red", "--level", "3", "--seed", "11")
            self.assertEqual(counts(self.position(x, board)), (0, 0))

            def click_first_free(position):
                x.click(*cell_centre(board, *next(c for c in CELLS if position[c] == ".")))

            won, _ = self.play_until_won(x, board, "B", "R", click_first_free)
            self.assertEqual(winner(won), "R")  # the strongest level beats this player

            # Taking back: the computer's win goes with the player's move before it.
            x.key("ctrl+z")
            taken = x.wait_until(lambda: (lambda p: counts(p) == (counts(won)[0] - 1, counts(won)[1] - 1) and p)(
                self.position(x, board)), 10, "both moves taken back")
            self.assertIsNone(winner(taken))
            x.key("ctrl+y")
            x.wait_until(lambda: self.position(x, board) == won, 10, "both moves made again")
            x.key("ctrl+z")
            x.wait_until(lambda: self.position(x, board) == taken, 10, "taken back again")

            # A hint on the player's turn: the cursor shows on a free cell, and Space claims it;
            # the computer answers.
            self.assertEqual(cursor_cells(x.screenshot(), board), [])
            x.key("ctrl+h")
            hinted = x.wait_until(lambda: cursor_cells(x.screenshot(), board), 10, "the hint's cursor")
            self.assertEqual(len(hinted), 1)
            self.assertEqual(taken[hinted[0]], ".")
            x.key("space")
            x.wait_until(lambda: self.position(x, board)[hinted[0]] == "B", 10, "the hinted cell claimed")
            x.wait_until(lambda: counts(self.position(x, board)) == (counts(taken)[0] + 1, counts(taken)[1] + 1),
                         20, "the computer's answer to the hint")

            self.quit(x, game, winner(self.position(x, board)) is None)

    def test_by_keyboard_against_a_computer_that_opens(self):
        with XSession(xwatch=XWATCH) as x:
            game, board = self.start(x, "--computer=blue", "--level=1", "--seed=5")
            # Blue is the computer's: it opens the game by itself.
            x.wait_until(lambda: counts(self.position(x, board)) == (1, 0), 10, "the computer's first move")
            cursor = [5, 5]

            def walk_to_first_free(position):
                row, column = next(c for c in CELLS if position[c] == ".")
                keys = ["Down"] * (row - cursor[0]) + ["Up"] * (cursor[0] - row) \
                    + ["Right"] * (column - cursor[1]) + ["Left"] * (cursor[1] - column)
                x.key(*(keys or ["Right", "Left"]), "space")  # a first arrow shows the cursor
                cursor[:] = [row, column]

            won, moves = self.play_until_won(x, board, "R", "B", walk_to_first_free)
            self.assertIn(winner(won), ("B", "R"))
            print(f"keyboard game: {moves} moves of the player's, won by {winner(won)}")
            x.key("ctrl+z")
            x.wait_until(lambda: self.position(x, board) != won and winner(self.position(x, board)) is None, 10,
                         "the win taken back")
            x.key("ctrl+shift+z")
            x.wait_until(lambda: self.position(x, board) == won, 10, "made again")
            self.quit(x, game, asks=False)  # the game is won: nothing to ask


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
