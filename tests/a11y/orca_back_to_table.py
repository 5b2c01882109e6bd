#!/usr/bin/python3
"""What Orca says when a window or a box of the game closes: the player is
back where they were, and Orca names it.

Started by atspi_test.sh like orca_speech.py (with DOPPEL_WM set, under that
window manager). From the table (column 3): the help by F1, closed by Esc
(which closes it as its close box does); the new-game question by F2,
closed by Esc. From the
"Bestzeiten" button: the best-time window closed by Esc and by "Ok". Each
time Orca must name the place the focus left, and a key must still act
there.

usage: orca_back_to_table.py GAME WINNABLE_DEAL_H
"""
import re
import sys
import time

import pyatspi

from orca_session import Orca, fail, key, start_game_heard
from winnable_table import WinnableDeal

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
deal = WinnableDeal(DEAL_HEADER)


def window_named(app, name, active=True):
    """The game's window of that name once it is shown (and active)."""
    for _ in range(100):
        found = next((w for w in app if w is not None and w.name == name), None)
        if found is not None and (not active or found.getState().contains(pyatspi.STATE_ACTIVE)):
            return found
        time.sleep(0.1)
    fail(f"the window {name!r} did not come")


def closed(what, close, want):
    """Closes a window or box by close() and waits until Orca says want."""
    time.sleep(0.7)  # two presses of one key close together are a double press to Orca
    mark = orca.mark()
    close()
    orca.expect(f"after {what}", want, mark)


orca = Orca()
game = None
try:
    game, wid = start_game_heard(orca, GAME, "neues Spiel push button.")
    key("F2")
    orca.expect("the question", ["Ja push button."], 0)
    mark = orca.mark()
    key("Return")
    orca.expect("the deal", [re.compile(r"Neues Spiel gegeben; .*")], mark)
    app = next(a for a in pyatspi.Registry.getDesktop(0)
               if a is not None and a.name == GAME.rsplit("/", 1)[-1])
    column3 = ["Reihe 3 push button.", deal.column_text(3) + "."]
    mark = orca.mark()
    key("3")
    orca.expect("column 3", column3, mark)

    # The help, by F1 from the table, closed by Esc.
    mark = orca.mark()
    key("F1")
    orca.expect("the help", ["Hilfe."], mark)
    window_named(app, "Hilfe")
    closed("Esc in the help", lambda: key("Escape"), column3)

    # The new-game question, answered by Esc: nothing dealt, back on column 3.
    mark = orca.mark()
    key("F2")
    orca.expect("the question again", ["Neues Spiel?"], mark)
    closed("Esc on the question", lambda: key("Escape"), column3)
    # The cursor's keys act there still.
    mark = orca.mark()
    key("k")
    orca.expect("K on column 3 after the boxes", [re.compile(r"ausgew\u00e4hlt: .*")], mark)

    # The best-time window from its button, closed by Esc and by "Ok": back
    # on the button.
    frame = next(w for w in app if w.getRoleName() == "frame")
    button = next(o for o in pyatspi.findAllDescendants(
        frame, lambda o: o.getRoleName() == "push button" and o.name == "Bestzeiten"))
    mark = orca.mark()
    button.queryComponent().grabFocus()
    orca.expect("the button", ["Bestzeiten push button."], mark)
    back_on_button = ["Bestzeiten push button."]
    for how, close in [("Esc", lambda: key("Escape")), ("Ok", lambda: key("space"))]:
        time.sleep(0.7)
        mark = orca.mark()
        key("Return")
        orca.expect(f"the best-time window ({how})", ["Ok push button."], mark)
        window_named(app, "Highscores - Top 30")
        closed(f"{how} in the best-time window", close, back_on_button)
    print("ok: after every window and box Orca named the place the focus had left")
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
