"""tst_screen_reader.py: a whole game on a real X server with the keyboard alone, from the first
name prompt to "Avsluta", heard the way a screen reader hears it through AT-SPI.

usage: /usr/bin/python3 tst_screen_reader.py PELVAR
"""
import sys
import unittest

from accessibility_bus import AccessibilityBus, ScreenReader
from xsession import MAROON, NAVY, XSession, cell_top, find_board

PELVAR = sys.argv[1]

NAME_CHANGED = "object:property-change:accessible-name"


def cell_name(row, column, piece):
    return f"Rad {row}, kolumn {column}: {piece}"


class ScreenReaderSession(unittest.TestCase):
    def read_board(self, reader, table):
        """Every cell's name, row by row: the board's children in order."""
        self.assertEqual(table.childCount, 81)
        names = []
        for index in range(81):
            cell = table[index]
            self.assertEqual(cell.getRoleName(), "table cell")
            names.append(cell.name)
        return names

    @staticmethod
    def checked_changes(reader):
        """(name, checked) of every toggle button heard changing its checked state."""
        return [(name, detail) for kind, role, name, detail in reader.heard
                if kind == "object:state-changed:checked" and role == "toggle button"]

    def assert_activated(self, reader, name):
        """The dialog `name` was heard becoming the active window as it opened."""
        try:
            reader.wait_until(lambda: ("window:activate", "dialog", name) in [h[:3] for h in reader.heard], 10,
                              f"the dialog '{name}' activated")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; heard {[h for h in reader.heard if h[0].startswith('window:')]}")

    def answer_prompt(self, x, reader, game, prompt, name, exclude=()):
        """Reads a name prompt, types the name and confirms; returns the prompt's X window."""
        dialog = reader.wait_until(lambda: (w := reader.window("Nytt spel", "dialog")) and reader.find(w, "text", prompt)
                                   and w, 20, f"the prompt '{prompt}'")
        field = reader.find(dialog, "text", prompt)  # the field is named by its prompt
        self.assertTrue(reader.has_state(field, reader.pyatspi.STATE_EDITABLE))
        window = x.wait_window(game.pid, "Nytt spel", exclude=exclude)
        x.activate(window)
        if exclude:
            self.assert_activated(reader, "Nytt spel")
        else:
            # The program's AT-SPI connection may come up only after the first prompt was
            # activated, too late to send that; a screen reader then finds it active.
            reader.wait_until(lambda: ("window:activate", "dialog", "Nytt spel") in [h[:3] for h in reader.heard]
                              or reader.has_state(dialog, reader.pyatspi.STATE_ACTIVE), 10, "the first prompt active")
        # The field holds the focus once its window is the active one.
        reader.wait_until(lambda: reader.has_state(field, reader.pyatspi.STATE_FOCUSED), 10, "the name field focused")
        x.type(name)
        reader.wait_until(lambda: field.queryText().getText(0, -1) == name, 10, "the typed name")
        reader.heard.clear()  # from here on, what the next dialog says
        x.key("Return")
        return window

    def test_a_keyboard_game_heard_through_atspi(self):
        with XSession() as x, AccessibilityBus(x) as bus:
            reader = ScreenReader(x, "Pelvar")  # listening before the first dialog opens
            game = x.spawn([PELVAR], "pelvar", env=bus.env)
            pyatspi = reader.pyatspi

            # The two name prompts: a dialog named by its caption, the field by its prompt.
            first = self.answer_prompt(x, reader, game, "Ange namnet på den blåa spelaren:", "Anna")
            self.answer_prompt(x, reader, game, "Ange namnet på den röda spelaren:", "Olle", exclude=(first,))

            # The options: the toggles say whether they are down, the run length its value.
            options = reader.wait_until(lambda: reader.window("Alternativ", "dialog"), 20, "the options")
            toggles = {"Fyll nedåt": False, "Horisontellt": True, "Vertikalt": True,
                       "Diagonalt (+)": True, "Diagonalt (-)": True}
            for caption, down in toggles.items():
                button = reader.find(options, "toggle button", caption)
                self.assertIsNotNone(button, caption)
                self.assertEqual(reader.has_state(button, pyatspi.STATE_CHECKED), down, caption)
            self.assertIsNotNone(reader.find(options, "push button", "4 i rad"))
            ok = reader.find(options, "push button", "OK")
            self.assertTrue(reader.has_state(ok, pyatspi.STATE_FOCUSED))
            x.activate(x.wait_window(game.pid, "Alternativ"))
            self.assert_activated(reader, "Alternativ")
            # Each toggle, reached with Tab and pressed twice with Space, says it changed each
            # time: the rules end as they were. "4 i rad" follows "Fyll nedåt" in the chain.
            for caption, tabs in zip(toggles, (1, 2, 1, 1, 1)):
                button = reader.find(options, "toggle button", caption)
                x.key(*["Tab"] * tabs)
                reader.wait_until(lambda: reader.has_state(button, pyatspi.STATE_FOCUSED), 10, f"'{caption}' focused")
                for down in (not toggles[caption], toggles[caption]):
                    reader.heard.clear()
                    x.key("space")
                    reader.wait_until(lambda: self.checked_changes(reader), 10, f"'{caption}' heard pressed")
                    self.assertEqual(self.checked_changes(reader), [(caption, int(down))])
                    self.assertEqual(reader.has_state(button, pyatspi.STATE_CHECKED), down, caption)
            x.key("Tab")
            reader.wait_until(lambda: reader.has_state(ok, pyatspi.STATE_FOCUSED), 10, "OK focused again")
            x.key("Return")

            # The main window after its fade: the board as a table of 81 empty cells, the
            # status line naming blue, the five buttons by their captions.
            window = x.wait_window(game.pid, "Pelvar")
            main = reader.wait_until(lambda: reader.window("Pelvar", "frame"), 20, "the main window")
            table = reader.wait_until(
                lambda: (t := reader.find(main, "table", "Spelplan")) and reader.has_state(t, pyatspi.STATE_SHOWING)
                and t, 20, "the board shown")
            self.assertEqual(self.read_board(reader, table),
                             [cell_name(r, c, "tom") for r in range(1, 10) for c in range(1, 10)])
            status = reader.find(main, "status bar")
            self.assertEqual(status.name, "Anna")
            for caption in ("Nytt spel", "Alternativ", "Scenario", "Om...", "Avsluta"):
                self.assertIsNotNone(reader.find(main, "push button", caption), caption)
            clock = reader.find(main, "label")
            self.assertRegex(clock.name, r"^\d\d\D\d\d$")
            self.assertNotEqual(clock.description, "")  # the long date

            # Tab puts the keyboard on the board; the arrows move the focused cell.
            x.activate(window)
            reader.heard.clear()
            x.key("Tab")
            reader.wait_until(lambda: reader.has_state(table, pyatspi.STATE_FOCUSED), 10, "the board's focus")
            x.key("Down", "Down", "Down", "Down", "Home")
            bottom_left = table[8 * 9]
            reader.wait_until(lambda: reader.has_state(bottom_left, pyatspi.STATE_FOCUSED), 10, "the cursor on 9,1")

            # While the game runs, Ctrl+N asks first; the question is the dialog's description.
            x.key("ctrl+n")
            question = reader.wait_until(lambda: reader.window("Nytt spel", "dialog"), 10, "the question")
            self.assertEqual(question.description, "Vill du avbryta aktuell omgång?")
            x.activate(x.wait_window(game.pid, "Nytt spel"))
            self.assert_activated(reader, "Nytt spel")
            x.key("Tab", "Return")  # "Nej"
            reader.wait_until(lambda: reader.window("Nytt spel", "dialog") is None, 10, "the question closed")
            x.activate(window)

            # Blue builds the bottom row, red the row above, all by keyboard; blue's fourth wins.
            # One move at a time, each heard before the next, as a player listening would play.
            reader.heard.clear()
            moves = [["space"], ["Up", "Return"], ["Down", "Right", "space"], ["Up", "space"],
                     ["Down", "Right", "space"], ["Up", "KP_Enter"], ["Down", "Right", "space"]]
            for number, keys in enumerate(moves, 1):
                x.key(*keys)
                reader.wait_until(lambda: len(reader.heard_names("status bar")) == number, 10, f"move {number} heard")
            self.assertEqual(status.name, "Vinnare: Anna (blå)")

            blue = [(9, 1), (9, 2), (9, 3), (9, 4)]
            red = [(8, 1), (8, 2), (8, 3)]
            expected = [cell_name(r, c, "blå" if (r, c) in blue else "röd" if (r, c) in red else "tom")
                        for r in range(1, 10) for c in range(1, 10)]
            self.assertEqual(self.read_board(reader, table), expected)
            # Heard as it happened: each claimed cell's new name, and whose turn it is, then the winner.
            claimed = [cell for pair in zip(blue, red + [None]) for cell in pair if cell]
            self.assertEqual(reader.heard_names("table cell"),
                             [cell_name(r, c, "blå" if (r, c) in blue else "röd") for r, c in claimed])
            self.assertEqual(reader.heard_names("status bar"), ["Olle", "Anna"] * 3 + ["Vinnare: Anna (blå)"])
            focused = [name for kind, role, name, detail in reader.heard
                       if kind == "object:state-changed:focused" and role == "table cell" and detail == 1]
            self.assertIn(cell_name(9, 4, "blå"), focused)

            # The screen shows what was heard.
            screen = x.screenshot()
            spot = find_board(screen)
            self.assertIsNotNone(spot)
            for row, column in blue:
                self.assertEqual(cell_top(screen, spot, row, column), NAVY, (row, column))
            for row, column in red:
                self.assertEqual(cell_top(screen, spot, row, column), MAROON, (row, column))

            # After the win Ctrl+Q asks nothing: the program fades out and ends.
            x.key("ctrl+q")
            self.assertEqual(game.wait(30), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
