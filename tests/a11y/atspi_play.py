#!/usr/bin/python3
"""The game read and played through the accessibility bus alone.

Started by atspi_test.sh inside a private D-Bus session with an X server and
the AT-SPI bus: deals the winnable deal by the buttons and the message box,
checks the name and the text of all twenty places against that deal, follows
the accessible focus along the arrow keys, plays the deal to the win by the
places' actions, types the winner's name and reads the best-time file.

usage: atspi_play.py GAME WINNABLE_DEAL_H
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from winnable_table import WinnableDeal

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
NAME = "Ohr"

def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=10):
    """Polls the bus until probe() gives something true, and returns it."""
    end = time.time() + seconds
    while True:
        pump()
        value = probe()
        if value:
            return value
        if time.time() > end:
            fail("waited in vain for " + what)
        time.sleep(0.05)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


deal = WinnableDeal(DEAL_HEADER)
steps = deal.steps

# --- the game on the bus ---
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
game = subprocess.Popen([GAME], env=env, cwd="/")
app_name = os.path.basename(GAME)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == app_name:
            return app
    return None


try:
    app = wait_for("the game on the accessibility bus", find_app, 20)
    frame = wait_for("the main window", lambda: next(
        (w for w in app if w.getRoleName() == "frame" and w.name.startswith("Doppelpatience")), None))

    def child(name, role=None):
        return next((c for c in frame if c.name == name and (role is None or c.getRoleName() == role)),
                    None)

    def act(obj, action):
        a = obj.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        if action not in names:
            fail(f"{obj.name} offers {names}, not {action}")
        a.doAction(names.index(action))

    # The four buttons keep their names.
    for button in ["neues Spiel", "Bestzeiten", "Hilfe", "Beenden"]:
        if child(button, "push button") is None:
            fail("no button " + button)

    # "neues Spiel", answered Yes in the message box.
    act(child("neues Spiel"), "Press")

    def yes_button():
        for w in app:
            if w is None or w.getRoleName() not in ("dialog", "alert"):
                continue
            stack = [w]
            while stack:
                o = stack.pop()
                if o.getRoleName() == "push button" and o.name == "Ja":
                    return o
                stack.extend(x for x in o if x is not None)
        return None

    box = wait_for('the message box "Neues Spiel?"', yes_button)
    act(box, "Press")

    places = ([f"Ablagestapel {f}" for f in range(1, 9)] + ["verdeckter Stapel", "offener Ablagestapel"]
              + [f"Reihe {c}" for c in range(1, 11)])
    for name in places:
        wait_for(name, lambda name=name: child(name))

    def place(name):
        # Looked up afresh each time: a place that changes under the focus is
        # told to the reader as a new object.
        found = child(name)
        if found is None:
            fail("no place " + name)
        return found

    stock_after_deal = "49 Karten, 1.Runde: 3 Karten heben, l\u00e4sst sich noch zweimal umdrehen"
    wait_for("the dealt stock", lambda: place("verdeckter Stapel").description == stock_after_deal)

    expected = {f"Ablagestapel {f}": "leer" for f in range(1, 9)}
    expected["verdeckter Stapel"] = stock_after_deal
    expected["offener Ablagestapel"] = "leer"
    for c in range(1, 11):
        expected[f"Reihe {c}"] = deal.column_text(c)
    for name in places:
        got = place(name).description
        if got != expected[name]:
            fail(f"{name} says {got!r}, the table shows {expected[name]!r}")
        role = place(name).getRoleName()
        want_role = "image" if name.startswith("Ablagestapel") else "push button"
        if role != want_role:
            fail(f"{name} is a {role}, not a {want_role}")
    print("ok: the twenty places after the deal")

    # The pictures in words, and the clock as the status bar.
    skull = child("Totenkopf")
    if skull is None or "nicht mehr umdrehen" not in skull.description:
        fail("the loss picture is not told with its message")
    if child("Gratulation! Spiel gewonnen!") is None:
        fail("the win picture has no name")
    clock = next((c for c in frame if c.getRoleName() == "status bar"), None)
    if clock is None or not re.fullmatch(r"\d+:\d\d", clock.name):
        fail("the clock is no status bar showing the time: " + (clock.name if clock else "none"))
    if child("1.Runde: 3 Karten heben", "label") is None:
        fail("the round line is not told")
    print("ok: the pictures, the clock and the round line in words")

    # The accessible focus along the arrow and digit keys: after the deal the
    # frame stands on the first column, and the focus goes where it goes.
    focused = []

    def on_focus(event):
        if event.detail1 and event.source is not None:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    wid = subprocess.check_output(["xdotool", "search", "--onlyvisible", "--name",
                                   os.environ["DOPPEL_MAIN_TITLE"]], text=True).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    moves = [("Right", "Reihe 2"), ("Left", "Reihe 1"), ("Right", "Reihe 2"), ("Up", "Ablagestapel 2"),
             ("Left", "Ablagestapel 1"), ("Left", "offener Ablagestapel"), ("Left", "verdeckter Stapel"),
             ("Down", "Reihe 9"), ("0", "Reihe 10"), ("Up", "offener Ablagestapel"),
             ("Down", "Reihe 10"), ("4", "Reihe 4")]
    for key, where in moves:
        focused.clear()
        subprocess.check_call(["xdotool", "key", key])
        wait_for(f"the focus on {where} after {key}", lambda: focused and focused[-1] == where)
        # Only the place under the frame holds the focused state.
        time.sleep(0.1)
        pump()
        if focused[-1] != where:
            fail(f"after {key} the focus went on to {focused[-1]}, not {where}")
        holders = [n for n in places if place(n).getState().contains(pyatspi.STATE_FOCUSED)]
        if holders != [where]:
            fail(f"after {key} the focused places are {holders}, not {where}")
    # Tab leaves the table for the buttons.
    focused.clear()
    subprocess.check_call(["xdotool", "key", "Tab"])
    wait_for("a button's focus after Tab", lambda: focused and focused[-1] in (
        "neues Spiel", "Bestzeiten", "Hilfe", "Beenden"))
    print("ok: the focus follows the arrow keys, and Tab goes back to the buttons")

    # The whole game by the places' actions.
    target = {"ClickColumn": ("Reihe", "click"), "DoubleClickColumn": ("Reihe", "doubleClick"),
              "ClickStock": ("verdeckter Stapel", "click"),
              "ClickWaste": ("offener Ablagestapel", "click"),
              "DoubleClickWaste": ("offener Ablagestapel", "doubleClick")}
    changed = []

    def on_description(event):
        if event.source is not None:
            changed.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    selections = 0
    for number, (action, index) in enumerate(steps):
        name, what = target[action]
        if name == "Reihe":
            name = f"Reihe {int(index) + 1}"
        act(place(name), what)
        # The action runs after the call returns; the next question is
        # answered after it.
        if place(name).getState().contains(pyatspi.STATE_SELECTED):
            selections += 1
        if number == 0:
            # The first step sends the ace of column 2 to its foundation: both
            # places tell that their text changed.
            if (action, index) != ("DoubleClickColumn", "1"):
                fail("the winning steps no longer begin with the ace of column 2")
            wait_for("the changes of column 2 and its foundation",
                     lambda: {"Reihe 2", "Ablagestapel 4"} <= set(changed))
            if place("Ablagestapel 4").description != "Kreuz As":
                fail("Ablagestapel 4 says " + place("Ablagestapel 4").description)
    if selections == 0:
        fail("no place was ever selected during the game")
    for f in range(1, 9):
        top = place(f"Ablagestapel {f}").description
        if not top.endswith("K\u00f6nig"):
            fail(f"Ablagestapel {f} shows {top!r} at the win, not a king")
    for name in places[8:]:
        if not place(name).description.startswith("leer"):
            fail(f"{name} is not empty at the win: {place(name).description!r}")
    print(f"ok: won by {len(steps)} actions")

    # The name box: named by its prompt, the time and the place as description, the focus.
    box = None
    for panel in frame:
        if panel.name == "Eintrag in die Bestzeitliste":
            box = next((x for x in panel if x.getRoleName() == "text"), None)
    if box is None:
        fail("no name box")
    wait_for("the name box's focus", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
    if (box.name != "Gratulation, bitte geben Sie Ihren Namen ein:"
            or not re.fullmatch(r"gewonnen in \d+:\d\d, Platz: 1", box.description)):
        fail(f"the name box says {box.name!r} / {box.description!r}")
    pyatspi.Registry.generateKeyboardEvent(0, NAME, pyatspi.KEY_STRING)
    wait_for("the typed name", lambda: box.queryText().getText(0, -1) == NAME)
    pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)
    scores = os.path.join(os.path.dirname(GAME), "highscore.scr")
    first = wait_for("the best-time file with the name", lambda: os.path.exists(scores) and next(
        (l for l in open(scores, encoding="cp1252").read().splitlines() if f'"{NAME}"' in l), None))
    if not re.fullmatch(r'\d+,"' + NAME + r'","[^"]+"', first):
        fail("the best-time line reads " + first)
    lines = open(scores, encoding="cp1252").read().splitlines()
    if lines[0] != first:
        fail(f"the name is not on place 1: {lines[:2]}")
    print("ok: the name typed into the box is on place 1 of highscore.scr")

    # The best-time window's list and statistics, and the help, as text.
    def window_text(title):
        for w in app:
            if w is not None and w.name == title:
                stack = [w]
                while stack:
                    o = stack.pop()
                    if o.getRoleName() in ("text", "paragraph", "document text"):
                        return o.queryText().getText(0, -1)
                    stack.extend(x for x in o if x is not None)
        return None

    act(child("Bestzeiten"), "Press")
    scores_text = wait_for("the best-time window's text", lambda: window_text("Highscores - Top 30"))
    for phrase in [NAME, "Spiele 1 Gewonnen: 1", "Seit Spielstart 1 Gewonnen: 1"]:
        if phrase not in scores_text:
            fail(f"the best-time window's text lacks {phrase!r}: {scores_text!r}")
    act(child("Hilfe"), "Press")
    help_text = wait_for("the help window's text", lambda: window_text("Hilfe"))
    if "Mit der Tastatur spielen" not in help_text:
        fail("the help window's text lacks its keyboard section")
    print("ok: the best-time list, the statistics and the help read as text")

    # "Beenden" ends the game cleanly while the bus still holds its objects,
    # a place among them with the focus.
    subprocess.check_call(["xdotool", "windowfocus", "--sync", wid])
    focused.clear()
    subprocess.check_call(["xdotool", "key", "Left"])
    wait_for("the focus on Reihe 3", lambda: focused and focused[-1] == "Reihe 3")
    act(child("Beenden"), "Press")
    try:
        code = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail('the game did not end at "Beenden"')
    if code != 0:
        fail(f'the game ended with status {code} at "Beenden"')
    print('ok: "Beenden" ends the game')
finally:
    if game.poll() is None:
        game.kill()
        game.wait()
