#!/usr/bin/python3
"""What Orca says while the game is played by keys.

Started by atspi_test.sh inside a private D-Bus session with an X server and
the AT-SPI bus: starts Debian's Orca with a debug log (no speech synthesizer
is needed, the log has every SPEECH OUTPUT), deals the winnable deal by F2 and
Enter, and reads the log: after three cursor moves, after D on an ace and K
on a run that fits, at the win, and the clock on request.

usage: orca_speech.py GAME WINNABLE_DEAL_H
"""
import os
import re
import subprocess
import sys
import threading
import time
import tty

import pyatspi

from winnable_table import WinnableDeal, card, counted

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
LOG = os.path.join(os.environ["HOME"], "orca-debug.log")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


deal = WinnableDeal(DEAL_HEADER)
steps, exposed, face_down, hidden = deal.steps, deal.exposed, deal.face_down, deal.hidden


# Orca writes its debug file through a buffer that reaches the disk only in
# blocks; a terminal gets every line at once. So the debug file is a
# pseudo-terminal, drained into LOG as it comes.
master, slave = os.openpty()
tty.setraw(slave)
DEBUG_FILE = os.ttyname(slave)
log_text = []


def drain():
    with open(LOG, "wb") as copy:
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            copy.write(chunk)
            copy.flush()
            log_text.append(chunk.decode("utf-8", errors="replace"))


threading.Thread(target=drain, daemon=True).start()


def spoken():
    """Everything Orca said so far, in order."""
    return re.findall(r"SPEECH OUTPUT: '(.*?)'", "".join(log_text))


def expect_speech(what, want, since, seconds=15):
    """Waits until the phrases of want were said, in this order, after since."""
    end = time.time() + seconds
    while True:
        said = spoken()[since:]
        position = 0
        for line in said:
            if position < len(want) and (line == want[position] if isinstance(want[position], str)
                                         else want[position].fullmatch(line)):
                position += 1
        if position == len(want):
            print(f"ok: {what}: {want}")
            return
        if time.time() > end:
            fail(f"{what}: Orca did not say {want}; it said {said}")
        time.sleep(0.1)


def key(*names):
    subprocess.check_call(["xdotool", "key", "--delay", "200"] + list(names))


env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
# No speech server: Orca logs what it would say, and a speech server that it
# started would outlive the test. The spawn command fails at once.
orca_env = dict(env, SPEECHD_CMD="/bin/false")
# Orca looks for other Orcas of the same user on the whole machine (pgrep),
# refuses to start beside one and, with --replace, kills them. This one lives
# in the test's own bus session: its pgrep finds no other, so it neither
# stops nor is stopped by a screen reader elsewhere.
shim = os.path.join(os.environ["HOME"], "bin")
os.makedirs(shim, exist_ok=True)
with open(os.path.join(shim, "pgrep"), "w") as f:
    f.write("#!/bin/sh\nexit 1\n")
os.chmod(os.path.join(shim, "pgrep"), 0o755)
orca_env["PATH"] = shim + os.pathsep + orca_env["PATH"]
orca = subprocess.Popen(["orca", "--debug-file=" + DEBUG_FILE], env=orca_env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
game = None
try:
    expect_speech("Orca started", ["Screen reader on."], 0, 30)
    game = subprocess.Popen([GAME], env=env, cwd="/")
    app_name = os.path.basename(GAME)
    wid = ""
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", os.environ["DOPPEL_MAIN_TITLE"]],
                               capture_output=True, text=True).stdout.split()
        if found:
            wid = found[0]
            break
        time.sleep(0.1)
    if not wid:
        fail("the game's window did not appear")
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    expect_speech("the first button", ["neues Spiel push button."], 0)

    mark = len(spoken())
    key("F2")
    expect_speech("the question", ["Neues Spiel?", "Ja push button."], mark)
    key("Return")
    time.sleep(1)
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])

    def column(c, text):
        return [f"Reihe {c} push button.", text + "."]

    # Three cursor moves: the first arrow key shows the frame on column 1.
    for keyname, c in [("Right", 1), ("Right", 2), ("Right", 3)]:
        mark = len(spoken())
        key(keyname)
        expect_speech(f"after {keyname} on column {c}", column(c, deal.column_text(c)),
                      mark)

    # D on the ace of column 2: the ace goes, the card under it waits face down.
    if card(exposed[2]) != "Kreuz As" or steps[0] != ("DoubleClickColumn", "1"):
        fail("the winnable deal no longer has its first ace in column 2")
    key("Left")
    mark = len(spoken())
    key("d")
    expect_speech("after D on the ace", column(2, counted(hidden[2] - 1) +
                                               "eine wartende Karte, noch verdeckt"), mark)

    # K turns the waiting card; K on column 5 selects its card, K on column 6
    # lays it there: the next winning steps.
    if steps[1:4] != [("ClickColumn", "1"), ("ClickColumn", "4"), ("ClickColumn", "5")]:
        fail("the winning steps no longer go on with columns 2, 5 and 6")
    mark = len(spoken())
    key("k")
    expect_speech("after K on the waiting card",
                  column(2, counted(hidden[2] - 1) + card(face_down[2][-1])), mark)
    key("Right", "Right", "Right")
    mark = len(spoken())
    key("k")
    expect_speech("after K selecting column 5", column(5, "ausgew\u00e4hlt: " + counted(hidden[5]) +
                                                    card(exposed[5])), mark)
    key("Right")
    mark = len(spoken())
    key("k")
    expect_speech("after K on the fitting column 6",
                  column(6, counted(hidden[6]) + card(exposed[6]) + ", " + card(exposed[5])), mark)

    # The rest of the game by the places' actions, then what Orca says at the win.
    app = next(a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == app_name)
    frame = next(w for w in app if w.getRoleName() == "frame")
    names = {"ClickColumn": "Reihe", "DoubleClickColumn": "Reihe", "ClickStock": "verdeckter Stapel",
             "ClickWaste": "offener Ablagestapel", "DoubleClickWaste": "offener Ablagestapel"}
    mark = len(spoken())
    for action, index in steps[4:]:
        name = names[action] + (f" {int(index) + 1}" if names[action] == "Reihe" else "")
        obj = next(c for c in frame if c.name == name)
        a = obj.queryAction()
        a.doAction(1 if action.startswith("Double") else 0)
    expect_speech("at the win", ["Eintrag in die Bestzeitliste panel.",
                                 "Gratulation, bitte geben Sie Ihren Namen ein: text.", "Platz: 1."],
                  mark, 60)

    # At last the clock on request: Orca reads the status bar at Orca+Keypad Enter twice.
    mark = len(spoken())
    subprocess.check_call(["xdotool", "key", "--delay", "100", "Insert+KP_Enter", "Insert+KP_Enter"])
    expect_speech("the clock on request", [re.compile(r"\d+:\d\d statusbar\."), "Spielzeit."], mark)

    # The clock ticked all along, and was spoken only when asked for.
    clock_lines = [line for line in spoken() if re.search(r"\b\d+:\d\d\b", line)]
    if len(clock_lines) != 1:
        fail(f"Orca spoke the clock {len(clock_lines)} times: {clock_lines}")
    print("ok: the clock was spoken once, on request")
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.kill()
    orca.wait()
