#!/usr/bin/python3
"""The winnable deal won by keys alone with Orca running, as a player who
knows the jump keys plays it: the keys of each action counted, and each
action's result heard, read from Orca's debug log.

Started by atspi_test.sh like orca_speech.py. The cursor goes the short way:
a digit key to a column (none when it stands there), the place above a
column by Up, the stock and the waste from each other by Right or Left.
Prints the keys per action, the keys to get there included, and fails where
an action's result is not heard after its own key (K or D, with no key more
to ask for it) or a run moved between columns takes more than 4 keys.

usage: orca_keys_game.py GAME WINNABLE_DEAL_H [REPORT_FILE]
"""
import re
import statistics
import subprocess
import sys
import time

from orca_session import Orca, fail, key, start_game
from winnable_table import WinnableDeal

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
REPORT = sys.argv[3] if len(sys.argv) > 3 else None
steps = WinnableDeal(DEAL_HEADER).steps

# Where the cursor stands: ("column", c), ("stock",), ("waste",).
cursor = ("column", 1)


def keys_to(place):
    """The keys that bring the cursor from where it stands to place."""
    global cursor
    if place == cursor:
        return []
    if place[0] == "column":
        keys = [str(place[1] % 10)]
    elif cursor[0] in ("stock", "waste"):
        # The waste stands right of the stock.
        keys = ["Right" if place[0] == "waste" else "Left"]
    elif cursor == ("column", 9 if place[0] == "stock" else 10):
        keys = ["Up"]
    else:
        keys = ["9" if place[0] == "stock" else "0", "Up"]
    cursor = place
    return keys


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
counts = {"stock turn": [], "run moved between columns": [], "waste card onto a column": [],
          "card to a foundation": [], "waiting card turned": [], "whole table": []}
try:
    game, wid = start_game(GAME)
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    orca.expect("the first button", ["neues Spiel push button."], 0)
    key("F2")
    orca.expect("the question", ["Ja push button."], 0)
    press(["Return"], re.compile(r"^Neues Spiel gegeben; "), "the deal")

    pending = None  # (what, keys) of a selection waiting for its move
    total = 0
    for number, (action, index) in enumerate(steps):
        last = number == len(steps) - 1
        if number == len(steps) // 2:
            # Half way, the whole table (while the name is typed at the win,
            # the key is the name box's).
            press(["t"], re.compile(r"^Ablagestapel 1 "), "the whole table")
            counts["whole table"].append(1)
            total += 1
        if action.endswith("Column"):
            place = ("column", int(index) + 1)
        else:
            place = ("stock",) if action == "ClickStock" else ("waste",)
        keys = keys_to(place) + (["d"] if action.startswith("Double") else ["k"])
        total += len(keys)
        if last:
            press(keys, re.compile(r"gewonnen in \d+:\d\d"), "the win")
            counts["card to a foundation"].append(len(keys))
            break
        if action == "ClickStock":
            press(keys, re.compile(r"^(aufgedeckt|umgedreht): "), f"step {number}: stock turn")
            counts["stock turn"].append(len(keys))
        elif action.startswith("Double"):
            press(keys, re.compile(r" auf Ablagestapel \d"), f"step {number}: to a foundation")
            counts["card to a foundation"].append(len(keys))
        elif action == "ClickWaste":
            press(keys, re.compile(r"^ausgew\u00e4hlt: "), f"step {number}: waste selected")
            pending = ("waste card onto a column", len(keys))
        else:
            said = press(keys, re.compile(r"^(ausgew\u00e4hlt: |aufgedeckt: |.* auf .*Reihe \d+; )"),
                         f"step {number}: column click")
            if any(re.match(r"^aufgedeckt: ", s) for s in said):
                counts["waiting card turned"].append(len(keys))
            elif any(re.search(r" auf .*Reihe \d+; ", s) for s in said) and pending:
                counts[pending[0]].append(pending[1] + len(keys))
                pending = None
            else:
                pending = ("run moved between columns", len(keys))

    lines = ["| action | times | keys each: median | most | fewest |", "|---|---|---|---|---|"]
    for what, n in counts.items():
        if n:
            lines.append(f"| {what} | {len(n)} | {statistics.median(n):g} | {max(n)} | {min(n)} |")
    lines.append(f"| the whole game, deal to win | 1 | {total} keys | | |")
    print("\n".join(lines))
    if REPORT:
        with open(REPORT, "w") as f:
            f.write("\n".join(lines) + "\n")
    if max(counts["run moved between columns"]) > 4:
        fail("a run moved between columns took more than 4 keys")
    print("ok: the winnable deal won by keys alone, every result heard")
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
