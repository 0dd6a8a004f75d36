"""check_isolation.py: no test sees what the shell that runs the suite exports.

usage: check_isolation.py CTEST BUILD_DIR PLATFORM
Run by CTest as the test tests_isolated_environment, with PELVAR_SEED=42 of its own and
QT_QPA_PLATFORM set to PLATFORM, a value with ':' and '=' in it.
Every registered test must unset the same variables this one does (pelvar_test_environment),
and this one's own environment holds none of them, nor any other Qt or PELVAR_ setting,
except what it set itself. Every Qt Test program started by hand runs headless.
"""
import json
import os
import subprocess
import sys
import unittest

CTEST, BUILD, PLATFORM = sys.argv[1], sys.argv[2], sys.argv[3]
SELF = "tests_isolated_environment"
# Settings that change only what Qt logs, never what a test sees; kept for debugging.
LOGGING = {"QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "QT_DEBUG_PLUGINS", "QT_FATAL_WARNINGS",
           "QT_FORCE_STDERR_LOGGING", "QT_ASSUME_STDERR_HAS_CONSOLE", "QT_LOGGING_TO_CONSOLE"}


def registered_tests():
    listing = subprocess.run([CTEST, "--test-dir", BUILD, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    return json.loads(listing)["tests"]


def modifications(test):
    """(unset names, {name: value} set) from the test's ENVIRONMENT_MODIFICATION."""
    entries = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT_MODIFICATION"), [])
    unset, settings = set(), {}
    for entry in entries:
        name, operation = entry.split("=", 1)
        if operation == "unset:":
            unset.add(name)
        elif operation.startswith("set:"):
            settings[name] = operation[len("set:"):]
    return unset, settings


class Isolation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tests = registered_tests()
        own = next(t for t in cls.tests if t["name"] == SELF)
        cls.unset, cls.settings = modifications(own)

    def test_every_test_unsets_the_shells_settings(self):
        self.assertIn("QT_SCALE_FACTOR", self.unset)
        self.assertIn("PELVAR_SEED", self.unset)
        for test in self.tests:
            missing = self.unset - modifications(test)[0]
            self.assertEqual(missing, set(), f"{test['name']} inherits these from the shell")

    def test_nothing_from_the_shell_reaches_a_test(self):
        leaked = sorted(name for name in os.environ
                        if (name in self.unset or name.startswith(("QT_", "PELVAR_")))
                        and name not in self.settings and name not in LOGGING)
        self.assertEqual(leaked, [], "set in the shell, seen by a test")

    def test_test_programs_started_by_hand_stay_off_the_desktop(self):
        """Each Qt Test program, as a developer starts it: no QT_QPA_PLATFORM, a DISPLAY that
        answers nothing. On the X11 platform its QApplication would abort; offscreen it lists
        its test functions."""
        env = {name: value for name, value in os.environ.items()
               if name == "PATH" or name.endswith("SAN_OPTIONS")}  # the sanitizer pass's own
        env["DISPLAY"] = ":4711"
        # CTest names no command for a program that is not built (in a partial build).
        programs = sorted({t["command"][0] for t in self.tests
                           if "command" in t and os.path.basename(t["command"][0]).startswith("tst_")})
        self.assertTrue(programs)
        for program in programs:
            with self.subTest(program=os.path.basename(program)):
                run = subprocess.run([program, "-functions"], env=env, capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 0, run.stderr[-2000:])

    def test_a_tests_own_setting_reaches_it(self):
        self.assertEqual(self.settings.get("PELVAR_SEED"), "42")
        self.assertEqual(os.environ.get("PELVAR_SEED"), "42")
        self.assertEqual(os.environ.get("QT_QPA_PLATFORM"), PLATFORM)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
