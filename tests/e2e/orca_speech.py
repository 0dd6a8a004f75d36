"""orca_speech.py: Debian's screen reader Orca on an AccessibilityBus, speaking Swedish, with
every text it speaks read back from its debug log.

Speech goes through speech-dispatcher to ALSA's null device: nothing is heard, but Orca speaks
exactly as it would to a player. Every process is started through the XSession and stopped by
its process id. Run with /usr/bin/python3 (Orca and pyatspi are Debian's).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

# Orca's own launcher, run with two changes: each debug line is flushed at once (the log is
# otherwise buffered until Orca exits), and it neither renames itself nor looks for other
# Orcas of this user, so that it neither stops nor is stopped by another test's Orca.
LAUNCHER = r"""
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader("orca_launcher", loader))
loader.exec_module(launcher)
from orca import debug
printed = debug.println
def println(level, text="", timestamp=False):
    printed(level, text, timestamp)
    if debug.debugFile:
        debug.debugFile.flush()
debug.println = println
launcher.setProcessName = lambda name: False
launcher.otherOrcas = lambda: []
sys.argv[0] = "orca"
sys.exit(launcher.main())
"""

# "SPEECH OUTPUT: 'text'{voice}", "'text' voice=name{voice}" or "'text'[{voice}]"; a key
# echo ends in a space.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=[^{\[]*)? ?\[?\{[^\n]*\}\]?$", re.MULTILINE)


class OrcaSpeech:
    def __init__(self, x, bus):
        self.x, self.bus = x, bus
        self.home = os.path.join(x.logs, "orca-home")
        self.log = os.path.join(x.logs, "orca-debug.log")
        self.process = None

    def __enter__(self):
        runtime = os.path.join(self.home, "runtime")
        locales = os.path.join(self.home, "locales")
        speechd = os.path.join(self.home, "speech-dispatcher")
        prefs = os.path.join(self.home, "orca-prefs")
        for folder in (runtime, locales, prefs):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        # Orca's own texts come from its Swedish catalogue once the C library knows sv_SE.
        subprocess.run(["localedef", "-i", "sv_SE", "-f", "UTF-8", os.path.join(locales, "sv_SE.UTF-8")],
                       check=True, capture_output=True)
        # The stock configuration aborts without a sound device.
        shutil.copytree("/etc/speech-dispatcher", speechd)
        with open(os.path.join(speechd, "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        self.env = dict(self.bus.env, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        LOCPATH=locales, LANG="sv_SE.UTF-8", LC_ALL="sv_SE.UTF-8", LANGUAGE="sv")
        self.x.spawn(["speech-dispatcher", "-s", "-t", "0", "-C", speechd, "-L", speechd],
                     "speech-dispatcher", env=self.env)
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        self.x.wait_until(lambda: os.path.exists(socket), 20, "speech-dispatcher's socket")
        self.process = self.x.spawn(
            [sys.executable, "-c", LAUNCHER, "--debug-file", self.log, "-u", prefs, "-d", "braille"],
            "orca", env=self.env)
        # Orca is ready once it has announced itself.
        self.x.wait_until(lambda: self.spoken(), 60, "Orca's first words")
        return self

    def __exit__(self, *exc):
        # Orca may ignore SIGTERM: a grace period, then SIGKILL, by its process id.
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return False

    def spoken(self):
        """Every text Orca has spoken so far, in order."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [m.group(1).strip() for m in SPOKEN.finditer(text)]

    def mark(self):
        """A place in the speech: what comes after it is what the next steps make Orca say."""
        return len(self.spoken())

    def since(self, mark):
        return self.spoken()[mark:]

    def settle(self, quiet=1.5, seconds=20):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        last = {"count": -1, "since": 0.0}

        def quiet_enough():
            count, now = len(self.spoken()), time.monotonic()
            if count != last["count"]:
                last.update(count=count, since=now)
            return now - last["since"] >= quiet
        self.x.wait_until(quiet_enough, seconds, "Orca to fall silent")

    def wait_for(self, mark, wanted, seconds=20):
        """Waits until Orca, after `mark`, has spoken every text in `wanted` in that order (each
        a whole utterance or a compiled pattern matching one); returns what it said since."""
        def heard():
            said = self.since(mark)
            position = 0
            for want in wanted:
                while position < len(said) and not _matches(want, said[position]):
                    position += 1
                if position == len(said):
                    return None
                position += 1
            return said
        try:
            return self.x.wait_until(heard, seconds, f"Orca to say {wanted}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.since(mark)}") from None


def _matches(want, text):
    return want.fullmatch(text) is not None if isinstance(want, re.Pattern) else want == text
