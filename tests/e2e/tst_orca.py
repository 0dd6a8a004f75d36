"""tst_orca.py: a whole keyboard game, and a game against the computer, heard through Debian's
screen reader Orca, in Swedish: what Orca speaks at each step, read from its debug log.

usage: /usr/bin/python3 tst_orca.py PELVAR
"""
import re
import sys
import unittest

from accessibility_bus import AccessibilityBus
from orca_speech import OrcaSpeech
from xsession import XSession

PELVAR = sys.argv[1]

# Orca's own commands, desktop layout: Insert is the Orca key.
STATUS_BAR = ("Insert+KP_Enter", "Insert+KP_Enter")  # pressed twice: "speak status bar"


def cell(row, column, piece):
    return f"Rad {row}, kolumn {column}: {piece}"


class OrcaSession(unittest.TestCase):
    def answer_prompt(self, x, orca, game, prompt, name, exclude=(), heard=True):
        """Hears a name prompt open, types the name and confirms; returns its X window."""
        mark = orca.mark()
        window = x.wait_window(game.pid, "Nytt spel", exclude=exclude)
        x.activate(window)
        if heard:
            orca.wait_for(mark, ["Nytt spel dialog.", f"{prompt} text."])
        x.type(name)
        x.key("Return")
        return window

    def move(self, x, orca, keys, heard):
        """Presses the keys of one move and waits until Orca has said `heard`, in order."""
        mark = orca.mark()
        x.key(*keys)
        return orca.wait_for(mark, heard)

    def enter_flat_review(self, x, orca, line):
        """Keypad 8 until Orca reads `line` in flat review. Orca at times reads the line as
        "blank" when entering flat review just after its status bar command; it is then asked
        to leave flat review and enter again, up to three times."""
        for attempt in range(3):
            orca.settle()
            try:
                return self.move(x, orca, ["KP_Up"], [line])
            except AssertionError:
                if attempt == 2:
                    raise
                x.key("KP_Subtract")

    def test_a_keyboard_game_heard_through_orca(self):
        with XSession() as x, AccessibilityBus(x) as bus, OrcaSpeech(x, bus) as orca:
            game = x.spawn([PELVAR], "pelvar", env=without_leak_checks(bus.env))

            # The start: the prompts read by caption and prompt, the options with "OK" focused.
            # The first prompt may open before Qt has joined the accessibility bus, unheard.
            first = self.answer_prompt(x, orca, game, "Ange namnet på den blåa spelaren:", "Anna", heard=False)
            self.answer_prompt(x, orca, game, "Ange namnet på den röda spelaren:", "Olle", exclude=(first,))
            mark = orca.mark()
            x.activate(x.wait_window(game.pid, "Alternativ"))
            orca.wait_for(mark, ["Alternativ dialog.", "OK tryckknapp."])

            # The rule toggles are toggle buttons: pressed or not when focused and when changed.
            self.move(x, orca, ["Tab"], ["Fyll nedåt växlingsknapp inte nedtryckt."])
            self.move(x, orca, ["space"], ["blanksteg", "nedtryckt"])
            self.move(x, orca, ["space"], ["blanksteg", "inte nedtryckt"])
            # The run length says its new value; round from 4 to 6 and back to 4.
            self.move(x, orca, ["Tab"], ["4 i rad tryckknapp."])
            self.move(x, orca, ["space"], ["blanksteg", "5 i rad"])
            self.move(x, orca, ["space"], ["blanksteg", "6 i rad"])
            self.move(x, orca, ["space"], ["blanksteg", "4 i rad"])
            self.move(x, orca, ["Tab"], ["Horisontellt växlingsknapp nedtryckt."])
            self.move(x, orca, ["shift+Tab", "shift+Tab", "shift+Tab"], ["OK tryckknapp."])

            # Once the board is shown: the window, the cursor's cell, then whose turn it is.
            mark = orca.mark()
            x.key("Return")
            orca.wait_for(mark, ["Pelvar ram.", cell(5, 5, "tom") + ".", "Anna."], seconds=30)
            window = x.wait_window(game.pid, "Pelvar")
            x.activate(window)

            # The status line on demand: Orca's status bar command.
            self.move(x, orca, STATUS_BAR, ["Anna statusrad."])
            # And in flat review (keypad 8 enters it, Orca key + keypad 7 goes to the top line,
            # keypad minus leaves): the status line, the buttons and the clock. The keys are
            # the keypad's own with Num Lock off (KP_Up, KP_Home), as a player's keypad sends
            # them; asked for as KP_8, xdotool would toggle Num Lock around the key, and Orca,
            # when late, reads the key with Num Lock on: a plain "8".
            self.enter_flat_review(x, orca, re.compile(r"Rad 5, kolumn 1: tom .*"))
            self.move(x, orca, ["Insert+KP_Home"],
                      [re.compile(r"Anna Nytt spel Alternativ Scenario Om\.\.\. Avsluta \d\d\D\d\d")])
            self.move(x, orca, ["KP_Subtract"], ["Lämnar platt granskningsläge."])
            # Qt's accessibility bridge gives a key to the game after all when Orca takes more
            # than 100 ms to claim it, and Orca beside a sanitized game can be that slow: its
            # commands may then reach the board as an arrow, Home or Enter. Hence they come
            # before the cursor is shown, where Enter claims nothing, and the cursor is then
            # brought back to the centre cell: column 5, up against the top edge, four down.
            x.key("5")
            x.key(*["Up"] * 8)
            x.key(*["Down"] * 4)
            orca.settle()

            # Left and right speak the cell the cursor lands on.
            self.move(x, orca, ["Left"], [cell(5, 4, "tom") + "."])
            self.move(x, orca, ["Right"], [cell(5, 5, "tom") + "."])

            # Up and Down speak the one cell the cursor lands on, not its row.
            for key, row in (("Up", 4), ("Down", 5)):
                heard = cell(row, 5, "tom") + "."
                self.assertEqual(self.cells_heard(x, orca, [key], heard), [heard])

            mark = orca.mark()
            x.key("Down", "Down", "Down", "Down", "Home")
            orca.wait_for(mark, [cell(9, 1, "tom") + "."])

            # Each claim: the cell and its colour, then whose turn it is; a refused move is
            # said to be refused. Blue builds the bottom row, red the row above.
            self.move(x, orca, ["space"], ["blanksteg", cell(9, 1, "blå") + ". Olle."])
            self.move(x, orca, ["space"], ["blanksteg", "Ogiltigt drag. " + cell(9, 1, "blå") + "."])
            self.move(x, orca, ["Up", "Return"], [cell(8, 1, "röd") + ". Anna."])
            for column in (2, 3):
                self.move(x, orca, ["Down", "Right", "space"], [cell(9, column, "blå") + ". Olle."])
                self.move(x, orca, ["Up", "Return"], [cell(8, column, "röd") + ". Anna."])
            # Blue's fourth in a row wins, and the winning cells are named.
            self.move(x, orca, ["Down", "Right", "space"],
                      [cell(9, 4, "blå") + ". Vinnare: Anna (blå), rad 9, kolumn 1–4."])
            self.move(x, orca, STATUS_BAR, ["Vinnare: Anna (blå) statusrad."])

            # A second game: the names offered again are read once, whole.
            mark = orca.mark()
            x.key("ctrl+n")
            said = orca.wait_for(mark, ["Nytt spel dialog.", "Ange namnet på den blåa spelaren: text.",
                                        re.compile(r"Anna\b.*")])
            self.assertEqual(names_heard(said, "Anna"), ["Anna markerad."], said)
            mark = orca.mark()
            x.key("Return")
            said = orca.wait_for(mark, ["Nytt spel dialog.", "Ange namnet på den röda spelaren: text.",
                                        re.compile(r"Olle\b.*")])
            self.assertEqual(names_heard(said, "Olle"), ["Olle markerad."], said)
            mark = orca.mark()
            x.key("Return")
            orca.wait_for(mark, ["Alternativ dialog.", "OK tryckknapp."])
            mark = orca.mark()
            x.key("Return")
            # Whose turn it is may come before the window's activation or after.
            orca.wait_for(mark, [cell(5, 5, "tom") + "."], seconds=30)
            orca.wait_for(mark, ["Anna."])
            self.move(x, orca, ["space"], ["blanksteg", cell(5, 5, "blå") + ". Olle."])
            # A move taken back and made again is heard as a move is.
            self.move(x, orca, ["ctrl+z"], [cell(5, 5, "tom") + ". Anna."])
            self.move(x, orca, ["ctrl+y"], [cell(5, 5, "blå") + ". Olle."])
            # A hint is heard as the cell the cursor lands on.
            self.move(x, orca, ["ctrl+h"], [re.compile(r"Rad \d, kolumn \d: tom\.")])

            # Quitting a game under way asks first; after "Ja" nothing more is said while the
            # window fades out and the program ends.
            mark = orca.mark()
            x.key("ctrl+q")
            orca.wait_for(mark, ["Avsluta dialog Vill du avbryta aktuell omgång?", "Ja tryckknapp."])
            mark = orca.mark()
            x.key("space")
            self.assertEqual(game.wait(30), 0)
            orca.settle()
            self.assertEqual([text for text in orca.since(mark) if text != "blanksteg"], [])

    def test_a_game_against_the_computer_heard_through_orca(self):
        with XSession() as x, AccessibilityBus(x) as bus, OrcaSpeech(x, bus) as orca:
            game = x.spawn([PELVAR, "--computer", "red", "--level", "1", "--seed", "3"], "pelvar",
                           env=without_leak_checks(bus.env))
            # Only the player's name is asked for.
            self.answer_prompt(x, orca, game, "Ange namnet på den blåa spelaren:", "Anna", heard=False)
            mark = orca.mark()
            x.activate(x.wait_window(game.pid, "Alternativ"))
            orca.wait_for(mark, ["Alternativ dialog.", "OK tryckknapp."])
            mark = orca.mark()
            x.key("Return")
            orca.wait_for(mark, ["Pelvar ram.", cell(5, 5, "tom") + ".", "Anna."], seconds=30)
            x.activate(x.wait_window(game.pid, "Pelvar"))

            # The player's move names the computer as the one to move; the computer's move is
            # heard as a player's is, and hands the turn back.
            computer_move = re.compile(r"Rad \d, kolumn \d: röd\. Anna\.")
            self.move(x, orca, ["Down"], [cell(6, 5, "tom") + "."])
            self.move(x, orca, ["space"], ["blanksteg", cell(6, 5, "blå") + ". Datorn.", computer_move])
            self.move(x, orca, STATUS_BAR, ["Anna statusrad."])
            # Taking back goes back to the player's own move; making again brings the
            # computer's answer back too; a hint names a free cell.
            self.move(x, orca, ["ctrl+z"], [cell(6, 5, "tom") + ". Anna."])
            self.move(x, orca, ["ctrl+y"], [computer_move])
            self.move(x, orca, ["ctrl+h"], [re.compile(r"Rad \d, kolumn \d: tom\.")])

            mark = orca.mark()
            x.key("ctrl+q")
            orca.wait_for(mark, ["Avsluta dialog Vill du avbryta aktuell omgång?", "Ja tryckknapp."])
            x.key("space")
            self.assertEqual(game.wait(30), 0)

    def cells_heard(self, x, orca, keys, cell_heard):
        """Every cell Orca speaks after `keys`, once it has said `cell_heard` and fallen silent."""
        mark = orca.mark()
        x.key(*keys)
        orca.wait_for(mark, [cell_heard])
        orca.settle()
        return [text for text in orca.since(mark) if text.startswith("Rad ")]


def without_leak_checks(env):
    """`env` with the leak check off, for a game built with the sanitizers (others ignore it).
    Qt 6.4's AT-SPI bridge holds each key it passes to the screen reader until the reader
    answers, and drops those it stops waiting for without freeing them: Orca, slowed down beside
    a sanitized game, answers late. The AT-SPI test and every other session still check the
    game for leaks."""
    return dict(env, ASAN_OPTIONS="detect_leaks=0")


def names_heard(said, name):
    """What was said of the name field's text `name`: every utterance that starts with it."""
    return [text for text in said if text.split(" ")[0] == name]


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
