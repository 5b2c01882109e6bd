#!/usr/bin/python3
"""From a key to the game's accessible event, with a screen reader's client
listening: the time from sending K on the stock to the status bar's
notification of the result, and from an arrow key to the place's focus.

Run in the screen-reader tests' set-up (a private bus session, an X server,
the accessibility bus):
  bash tests/a11y/atspi_test.sh build/game GAME_PROGRAM /tmp/latency bench/a11y_latency.py [ROUNDS]
The game's path comes first, as atspi_test.sh gives it. The key goes in
through the accessibility bus's own keyboard (XTest behind it), the event is
the one the bus hands a client such as Orca; what Orca then takes of its own
is not counted. Prints the median and the longest of each.
"""
import os
import statistics
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GAME = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 30
# The main window's title as xdotool matches it, from tools/xtests/lib.sh.
TITLE = os.environ["DOPPEL_MAIN_TITLE"]
KEY_K, KEY_LEFT, KEY_RIGHT, KEY_UP = 45, 113, 114, 111  # X key codes on Xvfb's keyboard

arrived = []


def on_event(event):
    now = time.perf_counter()
    try:
        role = event.source.getRoleName() if event.source else ""
    except GLib.GError:
        # An object the game has replaced since (a place told anew, the
        # notification before the last).
        role = ""
    arrived.append((now, event.type, role))


def pump_until(test, seconds=5):
    end = time.perf_counter() + seconds
    context = GLib.MainContext.default()
    while time.perf_counter() < end:
        context.iteration(False)
        found = test()
        if found:
            return found
    return None


def timed(keycode, wanted):
    """Sends the key; the time until the first event that wanted accepts."""
    arrived.clear()
    start = time.perf_counter()
    pyatspi.Registry.generateKeyboardEvent(keycode, None, pyatspi.KEY_PRESSRELEASE)
    hit = pump_until(lambda: next((a for a in arrived if wanted(a)), None))
    if hit is None:
        sys.exit(f"no event after key {keycode}")
    return (hit[0] - start) * 1000


game = subprocess.Popen([GAME], cwd="/")
try:
    wid = subprocess.check_output(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE],
                                  text=True).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:state-changed:focused")
    subprocess.check_call(["xdotool", "key", "F2"])
    time.sleep(1)
    subprocess.check_call(["xdotool", "key", "Return"])
    time.sleep(1)
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    # The cursor onto the stock: column 9, then Up.
    subprocess.check_call(["xdotool", "key", "9", "Up"])
    pump_until(lambda: False, 1)

    turn, move = [], []
    for i in range(ROUNDS):
        turn.append(timed(KEY_K, lambda a: a[1].startswith("object:state-changed:showing")
                          and a[2] == "notification"))
        pump_until(lambda: False, 0.15)
        # Right to the waste and Left back: each a focus on the new place.
        for keycode in (KEY_RIGHT, KEY_LEFT):
            move.append(timed(keycode, lambda a: a[1].startswith("object:state-changed:focused")))
            pump_until(lambda: False, 0.15)
    for what, ms in [("K on the stock to the result's notification", turn),
                     ("arrow key to the place's focus", move)]:
        print(f"{what}: median {statistics.median(ms):.1f} ms, longest {max(ms):.1f} ms, "
              f"{len(ms)} keys")
finally:
    game.kill()
    game.wait()
