#!/usr/bin/python3
"""The help skimmed by ear: F1 opens it; its section titles are heading
objects inside the help's text on the bus; each H takes Orca to the next
heading, which Orca says once, as a heading with its text; Shift+H goes back;
Down returns to the text and reads the line under the heading; Page Down
stops at the next heading. In German, or in the English game with "en".

usage: orca_help_headings.py GAME WINNABLE_DEAL_H [en]
"""
import re
import sys

import pyatspi

from orca_session import Orca, fail, key, start_game_heard

GAME = sys.argv[1]
ENGLISH = len(sys.argv) > 3 and sys.argv[3] == "en"

if ENGLISH:
    FIRST_BUTTON, WINDOW = "New game push button.", "Help"
    TITLES = ["Doppelpatience", "The keys in brief", "The aim", "The deal"]
    UNDER_THE_GOAL = "All 104 cards are to go"
else:
    FIRST_BUTTON, WINDOW = "neues Spiel push button.", "Hilfe"
    TITLES = ["Doppelpatience", "Die Tasten in K\u00fcrze", "Das Ziel", "Das Austeilen"]
    UNDER_THE_GOAL = "Alle 104 Karten sollen"


def heading(title):
    # Orca says the heading's level where the bridge gives one.
    return re.compile(re.escape(title) + r" heading(?: level \d)?\.")


def heard(what, keys, want):
    """The keys pressed; Orca says exactly want (after its echo of the keys)."""
    orca.quiet(0.5)
    mark = orca.mark()
    key(*keys)
    orca.expect(what, want, mark)
    orca.quiet(0.8)
    said = [s for s in orca.spoken()[mark:] if not re.fullmatch(r"(left )?(shift|h|H|page down) ?", s)]
    if len(said) != len(want):
        fail(f"{what}: Orca said {said}, not just {want}")
    print(f"{what}: Orca said {said}")


orca = Orca()
game = None
try:
    game, wid = start_game_heard(orca, GAME, FIRST_BUTTON, *(["--language", "en"] if ENGLISH else []))
    orca.quiet(1.0)
    mark = orca.mark()
    key("F1")
    orca.expect("the help window", [WINDOW + ".", "read only text."], mark)

    # The headings on the bus: children of the help's text, in its order.
    app = next(a for a in pyatspi.Registry.getDesktop(0)
               if a is not None and a.name == GAME.rsplit("/", 1)[-1])
    help_window = next(w for w in app if w is not None and w.name == WINDOW)
    view = next(o for o in pyatspi.findAllDescendants(help_window, lambda o: o.getRoleName() == "text"))
    children = [view.getChildAtIndex(i) for i in range(view.childCount)]
    if [c.getRoleName() for c in children] != ["heading"] * len(children) or len(children) < 12:
        fail(f"the help's text has {[(c.getRoleName(), c.name) for c in children]} as children")
    if [c.name for c in children[:4]] != TITLES:
        fail(f"the first headings are {[c.name for c in children[:4]]}, not {TITLES}")
    if any(c.getIndexInParent() != i for i, c in enumerate(children)):
        fail("a heading does not know its place in the text")
    print(f"ok: {len(children)} headings in the help's text: {[c.name for c in children]}")

    for title in TITLES[1:]:
        heard("H", ["h"], [heading(title)])
    heard("Shift+H", ["shift+h"], [heading(TITLES[2])])
    heard("Down under a heading", ["Down"],
          ["read only text.", re.compile(re.escape(UNDER_THE_GOAL) + ".*")])
    heard("Page Down", ["Next"], [heading(TITLES[3])])
    heard("Shift+H before the first heading", ["shift+h", "shift+h", "shift+h", "shift+h"],
          [heading(TITLES[2]), heading(TITLES[1]), heading(TITLES[0]), heading(children[-1].name)])
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
