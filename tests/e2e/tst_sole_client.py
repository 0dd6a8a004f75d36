"""tst_sole_client.py: the game as its X server's only client, the way `xinit pelvar` runs it.

Such a server resets or ends when its last client leaves; started with -terminate, it ends.
The game asks for the display before Qt starts, so it must keep that connection until Qt
holds its own: a moment without one would end the server and Qt would abort.

usage: tst_sole_client.py PELVAR XWATCH
"""
import sys
import unittest

from xsession import XSession, answers_pings, loaded

PELVAR, XWATCH = sys.argv[1], sys.argv[2]


class SoleClient(unittest.TestCase):
    def test_starts_on_a_server_that_ends_with_its_last_client(self):
        with XSession(server_options=["-terminate"], window_manager=False) as x:
            game = x.spawn([PELVAR], "pelvar")
            # No client of the test's own may come and go before the game's: wait until Qt's
            # platform plugin is in, which is after the game's own check of the display.
            x.wait_until(lambda: game.poll() is not None or loaded(game, "libqxcb"), 20, "the X11 platform plugin")
            prompt = x.wait_until(lambda: game.poll() is not None or x.windows(game.pid, "Nytt spel"), 20,
                                  "the name prompt")
            self.assertIsNone(game.poll(), "the game ended at start: " + x.log("pelvar"))
            # Still there over several round trips through the game's event loop.
            self.assertTrue(answers_pings(x, XWATCH, prompt[0], 3), "the game stopped answering: " + x.log("pelvar"))
            self.assertIsNone(game.poll(), "the game ended: " + x.log("pelvar"))
            self.assertIsNone(x.server.poll(), "the X server ended")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
