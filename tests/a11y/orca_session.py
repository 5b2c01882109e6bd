"""Debian's Orca beside the game, on the test's own accessibility bus.

Started from atspi_test.sh's private D-Bus session with an X server: Orca
runs with a debug log and no speech synthesizer (the log has every SPEECH
OUTPUT line), and what it said is read back from there."""
import os
import re
import subprocess
import sys
import threading
import time
import tty


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


TITLE = os.environ["DOPPEL_MAIN_TITLE"]
# Orca's double-press time in these tests, in seconds (see Orca.__init__).
DOUBLE_PRESS = 2.0


class Orca:
    def __init__(self):
        # Orca writes its debug file through a buffer that reaches the disk only
        # in blocks; a terminal gets every line at once. So the debug file is a
        # pseudo-terminal, drained into the log as it comes.
        self.log = os.path.join(os.environ["HOME"], "orca-debug.log")
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.text = []
        threading.Thread(target=self._drain, daemon=True).start()
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        # No speech server: Orca logs what it would say, and a speech server
        # that it started would outlive the test. The spawn command fails at once.
        env["SPEECHD_CMD"] = "/bin/false"
        # Orca looks for other Orcas of the same user on the whole machine
        # (pgrep), refuses to start beside one and, with --replace, kills them.
        # This one lives in the test's own bus session: its pgrep finds no
        # other, so it neither stops nor is stopped by a screen reader elsewhere.
        shim = os.path.join(os.environ["HOME"], "bin")
        os.makedirs(shim, exist_ok=True)
        with open(os.path.join(shim, "pgrep"), "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(shim, "pgrep"), 0o755)
        env["PATH"] = shim + os.pathsep + env["PATH"]
        # Orca counts a key as pressed twice when the same key string comes
        # again within its double-press time (half a second): the Return that
        # closes a box and an Orca+Keypad Enter after it both reach it as
        # "Return". Its customizations file sets that time to DOUBLE_PRESS, so
        # that a double press sent 0.1 s apart is one on a loaded machine too,
        # and the tests wait longer than that between presses meant apart.
        prefs = os.path.join(os.environ.get("XDG_DATA_HOME") or
                             os.path.join(os.environ["HOME"], ".local", "share"), "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(f"from orca import settings\nsettings.doubleClickTimeout = {DOUBLE_PRESS}\n")
        self.process = subprocess.Popen(["orca", "--debug-file=" + os.ttyname(slave)], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.expect("Orca started", ["Screen reader on."], 0, 30)

    def _drain(self):
        with open(self.log, "wb") as copy:
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                copy.write(chunk)
                copy.flush()
                self.text.append(chunk.decode("utf-8", errors="replace"))

    def spoken(self):
        """Everything Orca said so far, in order."""
        return re.findall(r"SPEECH OUTPUT: '(.*?)'", "".join(self.text))

    def mark(self):
        return len(self.spoken())

    def expect(self, what, want, since, seconds=15):
        """Waits until the phrases of want (texts or patterns) were said, in
        this order, after since; returns what was said by then."""
        end = time.time() + seconds
        while True:
            said = self.spoken()[since:]
            position = 0
            for line in said:
                if position < len(want) and (line == want[position] if isinstance(want[position], str)
                                             else want[position].fullmatch(line)):
                    position += 1
            if position == len(want):
                print(f"ok: {what}: {want}")
                return said
            if time.time() > end:
                fail(f"{what}: Orca did not say {want}; it said {said}")
            time.sleep(0.05)

    def quiet(self, seconds, longest=15):
        """Waits until Orca's log has not grown for `seconds`."""
        end = time.time() + longest
        size, since = len("".join(self.text)), time.time()
        while time.time() < end:
            time.sleep(0.05)
            now = len("".join(self.text))
            if now != size:
                size, since = now, time.time()
            elif time.time() - since >= seconds:
                return
        fail(f"Orca did not fall quiet for {seconds} s within {longest} s")

    def stop(self):
        self.process.kill()
        self.process.wait()


def key(*names, delay=200):
    subprocess.check_call(["xdotool", "key", "--delay", str(delay)] + list(names))


def double_press(name):
    """An Orca command pressed twice: first a pause longer than Orca's
    double-press time, so that no key before it counts as the first press,
    then the two presses well within that time."""
    time.sleep(DOUBLE_PRESS + 0.5)
    key(name, name, delay=100)


def start_game(path, *args):
    """The game started with the test's environment; returns it and its window."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    game = subprocess.Popen([path, *args], env=env, cwd="/")
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                               capture_output=True, text=True).stdout.split()
        if found:
            return game, found[0]
        time.sleep(0.1)
    game.kill()
    fail("the game's window did not appear")


def start_game_heard(orca, path, first_button, *args):
    """The game started, its window given the keyboard, and Orca heard naming
    the first button (`first_button`, as Orca says it); returns the game and
    its window."""
    game, wid = start_game(path, *args)
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    orca.expect("the first button", [first_button], 0)
    return game, wid
