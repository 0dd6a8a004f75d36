"""tst_readme_start.py: the start command the README gives under "Play", run as a reader
would from the top of a fresh copy of the source tree, brings up the game's first name prompt.

usage: tst_readme_start.py SOURCE_DIR
The command builds before it starts the game. It runs in a copy of the tree without any
build directory, in a temporary folder, so that it builds from nothing and never touches
the trees whose tests run alongside it.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache files in the source tree
from xsession import XSession

SOURCE = os.path.abspath(sys.argv[1])


def readme_start_command():
    """The single line of the first shell block in the README's "Play" section."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = re.search(r"^## Play\n(.*?)(?=^## |\Z)", text, re.S | re.M)
    if not section:
        return None
    block = re.search(r"^```(?:sh|bash|shell)?\n(.*?)^```", section.group(1), re.S | re.M)
    lines = [line for line in block.group(1).splitlines() if line.strip()] if block else []
    return lines[0] if len(lines) == 1 else None


def fresh_copy(target):
    """The source tree as a clone would have it: the files git tracks and the new ones it does
    not ignore; no build trees, no ignored files, no repository data."""
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                            check=True, capture_output=True).stdout
    tree = os.path.join(target, "pelvar")
    for name in filter(None, (os.fsdecode(n) for n in listed.split(b"\0"))):
        source, copy = os.path.join(SOURCE, name), os.path.join(tree, name)
        if not os.path.lexists(source):  # removed from the working tree, not yet from git
            continue
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copy2(source, copy, follow_symlinks=False)
    return tree


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return None


def group_of(pid):
    try:
        return os.getpgid(pid)
    except ProcessLookupError:
        return None


def stop_group(process):
    """Everything the command started lives in its own process group."""
    for sig, seconds in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
        if process.poll() is not None:
            break
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            pass


class ReadmeStart(unittest.TestCase):
    def test_the_start_command_opens_the_first_name_prompt(self):
        command = readme_start_command()
        self.assertIsNotNone(command, "the README's Play section has no single-line start command")
        with XSession() as x, tempfile.TemporaryDirectory(prefix="pelvar-readme-") as scratch:
            tree = fresh_copy(scratch)
            log = open(os.path.join(x.logs, "start.log"), "wb")
            # bash runs a lone command in its own process, so the game is our direct child.
            started = subprocess.Popen(["bash", "-c", command], cwd=tree, env=x.env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
            try:
                def prompt_of_pelvar():
                    if started.poll() is not None:
                        raise AssertionError(f"'{command}' ended with {started.returncode} before the prompt showed")
                    found = x.run(["xdotool", "search", "--onlyvisible", "--name", "^Nytt spel$"], check=False)
                    for window in found.stdout.split():
                        pid = x.run(["xdotool", "getwindowpid", window], check=False).stdout.strip()
                        if pid.isdigit() and process_name(int(pid)) == "pelvar" and group_of(int(pid)) == started.pid:
                            return int(pid)
                    return None

                try:
                    # Slow only when the command has to build first.
                    x.wait_until(prompt_of_pelvar, 900, "a 'Nytt spel' window of a process named pelvar")
                except AssertionError as failure:
                    log.flush()
                    with open(log.name, encoding="utf-8", errors="replace") as output:
                        raise AssertionError(f"{failure}\n--- output of '{command}':\n{output.read()[-4000:]}")
            finally:
                stop_group(started)
                log.close()
            self.assertIsNotNone(started.poll(), "the game outlived its process group's end")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
