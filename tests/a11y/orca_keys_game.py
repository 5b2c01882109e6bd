#!/usr/bin/python3
"""The winnable deal won by keys alone with Orca running, as a player who
knows the game's keys plays it: the keys of each action counted against the
mouse's inputs (a click or a double-click each), and each action's result
heard, read from Orca's debug log.

Started by atspi_test.sh like orca_speech.py. The keys: S turns the stock
from anywhere, O goes to the waste, a digit to a column (none where the
cursor stands already), K and D click there, and Alt with a digit lays the
run (or the waste's card) where the cursor stands onto that column. A click
that selects a column's run is told apart from one that turns its waiting
card by what the column says on the accessibility bus.

Prints the keys per action; fails where an action's result is not heard
after its own keys, where the whole game takes more than 1.2 keys per mouse
input, or where Orca's log shows the focused place thrown away.

usage: orca_keys_game.py GAME WINNABLE_DEAL_H [REPORT_FILE]
"""
import re
import sys
import time

import pyatspi

from orca_session import Orca, fail, key, start_game_heard
from winnable_table import WinnableDeal

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
REPORT = sys.argv[3] if len(sys.argv) > 3 else None
steps = WinnableDeal(DEAL_HEADER).steps

# Where the cursor stands: ("column", c) or ("waste",); the deal puts it on
# column 1.
cursor = ("column", 1)


def keys_to(place):
    """The keys that bring the cursor from where it stands to place."""
    global cursor
    if place == cursor:
        return []
    cursor = place
    return [str(place[1] % 10)] if place[0] == "column" else ["o"]


def heard_since(mark):
    """What Orca said after mark, without its echo of the keys pressed."""
    return [s for s in orca.spoken()[mark:] if not re.fullmatch(r"\S{1,6} ", s)]


def press(keys, want, what, seconds=10):
    """Presses the keys and waits until Orca says something that want matches."""
    mark = orca.mark()
    key(*keys, delay=60)
    end = time.time() + seconds
    while time.time() < end:
        said = heard_since(mark)
        if any(want.search(s) for s in said):
            return said
        time.sleep(0.02)
    fail(f"{what}: after {keys} Orca said {heard_since(mark)}")


orca = Orca()
game = None
counts = {}
MOVED = re.compile(r" auf .*Reihe \d+; ")


def counted(what, keys, mouse):
    entry = counts.setdefault(what, [0, 0, 0])
    entry[0] += 1
    entry[1] += len(keys)
    entry[2] += mouse


try:
    game, wid = start_game_heard(orca, GAME, "neues Spiel push button.")
    key("F2")
    orca.expect("the question", ["Ja push button."], 0)
    press(["Return"], re.compile(r"^Neues Spiel gegeben; "), "the deal")
    app = next(a for a in pyatspi.Registry.getDesktop(0)
               if a is not None and a.name == GAME.rsplit("/", 1)[-1])
    frame = next(w for w in app if w.getRoleName() == "frame")

    def column_says(c):
        return next(o for o in frame if o.name == f"Reihe {c}").description

    destroyed_before = "".join(orca.text).count("Locus of focus is being destroyed")
    total_keys = total_mouse = 0
    i = 0
    while i < len(steps):
        action, index = steps[i]
        last = i == len(steps) - 1
        if i == len(steps) // 2:
            # Half way, the whole table (while the name is typed at the win,
            # the key is the name box's).
            press(["t"], re.compile(r"^Ablagestapel 1 "), "the whole table")
            counted("whole table", ["t"], 0)
        c = int(index) + 1
        if action == "ClickStock":
            keys, mouse, what, want = ["s"], 1, "stock turn", re.compile(r"^(aufgedeckt|umgedreht): ")
        elif action == "ClickWaste":
            target = int(steps[i + 1][1]) + 1
            keys = keys_to(("waste",)) + [f"alt+{target % 10}"]
            mouse, what, want = 2, "waste card onto a column", MOVED
            i += 1
        elif action == "DoubleClickWaste":
            keys = keys_to(("waste",)) + ["d"]
            mouse, what, want = 1, "waste card to a foundation", re.compile(r" auf Ablagestapel \d")
        elif action == "DoubleClickColumn":
            keys = keys_to(("column", c)) + ["d"]
            mouse, what, want = 1, "column card to a foundation", re.compile(r" auf Ablagestapel \d")
        else:
            says = column_says(c)
            keys = keys_to(("column", c))
            if says.startswith("eine wartende Karte") or says == "leer":
                keys += ["k"]
                mouse, what, want = 1, "waiting card turned", re.compile(r"^aufgedeckt: ")
            else:
                target = int(steps[i + 1][1]) + 1
                keys += [f"alt+{target % 10}"]
                mouse, what, want = 2, "run moved between columns", MOVED
                i += 1
        if last:
            want = re.compile(r"gewonnen in \d+:\d\d")
        press(keys, want, f"step {i}: {what}")
        counted(what, keys, mouse)
        total_keys += len(keys)
        total_mouse += mouse
        i += 1
    total_keys += 1  # the whole table
    destroyed = "".join(orca.text).count("Locus of focus is being destroyed") - destroyed_before

    lines = ["| action | times | keys | mouse inputs |", "|---|---|---|---|"]
    for what, (times, keys, mouse) in counts.items():
        lines.append(f"| {what} | {times} | {keys} | {mouse} |")
    lines.append(f"| the whole game, deal to win | 1 | {total_keys} | {total_mouse} |")
    print("\n".join(lines))
    if REPORT:
        with open(REPORT, "w") as f:
            f.write("\n".join(lines) + "\n")
    if destroyed:
        fail(f"Orca's log says {destroyed} times that the focused place was destroyed")
    if total_keys * 10 > total_mouse * 12:
        fail(f"{total_keys} keys for {total_mouse} mouse inputs: more than 1.2 a piece")
    print(f"ok: the winnable deal won by keys alone, every result heard, "
          f"{total_keys} keys for {total_mouse} mouse inputs, no place destroyed")
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
