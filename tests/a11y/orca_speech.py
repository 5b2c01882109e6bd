#!/usr/bin/python3
"""What Orca says while the winnable deal is played by keys.

Started by atspi_test.sh inside a private D-Bus session with an X server and
the AT-SPI bus (and, with DOPPEL_WM set, a window manager): starts Debian's
Orca with a debug log, deals by F2 and Enter and reads the log: the deal and
the way back to the table after the box, Up onto a foundation and the stock,
a digit key, the result of a stock turn, of D, of a move and of a move that
does not fit, "t" for the whole table, the win prompt with its time, the
stored place after Enter, the clock on request and a line of the help.

usage: orca_speech.py GAME WINNABLE_DEAL_H
"""
import re
import sys
import time

import pyatspi

from orca_session import Orca, double_press, fail, key, start_game_heard
from winnable_table import WinnableDeal, card

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
deal = WinnableDeal(DEAL_HEADER)
steps, exposed, face_down, hidden = deal.steps, deal.exposed, deal.face_down, deal.hidden


def column(c, text):
    return [f"Reihe {c} push button.", text + "."]


orca = Orca()
game = None
try:
    game, wid = start_game_heard(orca, GAME, "neues Spiel push button.")

    # The deal: the box, then the focus back on the table (on the cursor's
    # place, column 1) and the ten columns and the stock in one text.
    mark = orca.mark()
    key("F2")
    orca.expect("the question", ["Neues Spiel?", "Ja push button."], mark)
    mark = orca.mark()
    key("Return")
    columns = "; ".join(f"Reihe {c}: " + card(exposed[c]) +
                        (f", {hidden[c]} verdeckt" if hidden[c] else "") for c in range(1, 11))
    orca.expect("the deal, back on the table",
                ["Reihe 1 push button.", "Neues Spiel gegeben; " + columns +
                 "; verdeckter Stapel: 49 Karten, 1.Runde: 3 Karten heben."], mark)

    # The places one key away: Up onto the foundation above, a digit key, Up
    # onto the stock above column 9.
    for keyname, want in [("Right", column(2, deal.column_text(2))),
                          ("Up", ["Ablagestapel 2 image.", "leer."]),
                          ("Down", column(2, deal.column_text(2))),
                          ("9", column(9, deal.column_text(9))),
                          ("Up", ["verdeckter Stapel push button.",
                                  "49 Karten, 1.Runde: 3 Karten heben, l\u00e4sst sich noch zweimal "
                                  "umdrehen."]),
                          ("3", column(3, deal.column_text(3)))]:
        mark = orca.mark()
        key(keyname)
        orca.expect(f"after {keyname}", want, mark)

    # D on the ace of column 2: the ace, its foundation, the card left waiting.
    if card(exposed[2]) != "Kreuz As" or steps[0] != ("DoubleClickColumn", "1"):
        fail("the winnable deal no longer has its first ace in column 2")
    key("2")
    mark = orca.mark()
    key("d")
    orca.expect("after D on the ace", ["Kreuz As auf Ablagestapel 4; Reihe 2: eine wartende Karte."],
                mark)

    # K turns the waiting card; K on column 5 selects its card; K on column 3
    # does not fit; K on column 5 and on column 6 lays it there: the next
    # winning steps, with one refused move between them.
    if steps[1:4] != [("ClickColumn", "1"), ("ClickColumn", "4"), ("ClickColumn", "5")]:
        fail("the winning steps no longer go on with columns 2, 5 and 6")
    mark = orca.mark()
    key("k")
    orca.expect("after K on the waiting card", ["aufgedeckt: " + card(face_down[2][-1]) + "."], mark)
    key("5")
    mark = orca.mark()
    key("k")
    orca.expect("after K selecting column 5", ["ausgew\u00e4hlt: " + card(exposed[5]) + "."], mark)
    key("3")
    mark = orca.mark()
    key("k")
    orca.expect("after K on a column it does not fit",
                [card(exposed[5]) + " passt nicht auf " + card(exposed[3]) +
                 " in Reihe 3; ausgew\u00e4hlt: Reihe 3."], mark)
    key("5", "k", "6")
    mark = orca.mark()
    key("k")
    orca.expect("after K on the fitting column 6",
                [card(exposed[5]) + " auf " + card(exposed[6]) +
                 " in Reihe 6; Reihe 5: eine wartende Karte."], mark)

    # The winning steps by the places' actions, up to the first stock turn,
    # which is K on the stock; then "t".
    app = next(a for a in pyatspi.Registry.getDesktop(0)
               if a is not None and a.name == GAME.rsplit("/", 1)[-1])
    frame = next(w for w in app if w.getRoleName() == "frame")
    names = {"ClickColumn": "Reihe", "DoubleClickColumn": "Reihe", "ClickStock": "verdeckter Stapel",
             "ClickWaste": "offener Ablagestapel", "DoubleClickWaste": "offener Ablagestapel"}

    def act(action, index):
        name = names[action] + (f" {int(index) + 1}" if names[action] == "Reihe" else "")
        obj = next(c for c in frame if c.name == name)
        obj.queryAction().doAction(1 if action.startswith("Double") else 0)

    first_turn = next(i for i, s in enumerate(steps) if s[0] == "ClickStock")
    for action, index in steps[4:first_turn]:
        act(action, index)
        time.sleep(0.05)
    time.sleep(1)
    # The stock again in the same round: its turns left were told on the
    # first visit.
    key("9")
    mark = orca.mark()
    key("Up")
    orca.expect("the stock again in round 1",
                ["verdeckter Stapel push button.", "49 Karten, 1.Runde: 3 Karten heben."], mark)
    mark = orca.mark()
    key("k")
    said = orca.expect("after K on the stock",
                       [re.compile(r"aufgedeckt: (\w+ \w+); noch 46 Karten\.")], mark)
    turned = next(re.fullmatch(r"aufgedeckt: (\w+ \w+); noch 46 Karten\.", s).group(1) for s in said
                  if s.startswith("aufgedeckt"))
    mark = orca.mark()
    key("t")
    orca.expect("after t", [re.compile(r"Ablagestapel 1 [^,]+, 2 .*, 8 [^;]+; Reihe 1: .*; Reihe 10: .*; "
                                       r"verdeckter Stapel: 46 Karten, 1\.Runde: 3 Karten heben; "
                                       r"offener Ablagestapel: " + turned + r"\.")], mark)

    # The rest of the game by the actions; the win prompt says the time.
    mark = orca.mark()
    for action, index in steps[first_turn + 1:]:
        act(action, index)
    orca.expect("at the win", ["Eintrag in die Bestzeitliste panel.",
                               "Gratulation, bitte geben Sie Ihren Namen ein: text.",
                               re.compile(r"gewonnen in \d+:\d\d, Platz: 1\.")], mark, 90)

    # Enter stores the name; the focus is back on the table, on the cursor's
    # place (the stock, where K turned it), then where the name went.
    key("O", "h", "r", delay=100)
    mark = orca.mark()
    key("Return")
    orca.expect("after Enter in the name box",
                ["verdeckter Stapel push button.", "gespeichert auf Platz 1."], mark)

    # The clock on request: Orca reads the status bar at Orca+Keypad Enter twice.
    mark = orca.mark()
    double_press("Insert+KP_Enter")
    orca.expect("the clock on request", [re.compile(r"\d+:\d\d statusbar\."), "Spielzeit."], mark)
    # The clock ticked all along, and was spoken only when asked for (and in
    # the win prompt).
    clock_lines = [line for line in orca.spoken()
                   if re.search(r"\b\d+:\d\d\b", line) and "gewonnen in" not in line]
    if len(clock_lines) != 1:
        fail(f"Orca spoke the clock {len(clock_lines)} times: {clock_lines}")
    print("ok: the clock was spoken once, on request")

    # The help: Down moves the caret one line, and Orca reads that line. F1
    # waits until Orca has done with the status bar: while Orca still asks the
    # game about it, the game waits on Orca's answer for the key, and Orca
    # misses the new window.
    orca.quiet(1.0)
    mark = orca.mark()
    key("F1")
    orca.expect("the help window", ["Hilfe.", "read only text."], mark)
    help_window = None
    for _ in range(100):
        help_window = next((w for w in app if w is not None and w.name == "Hilfe"), None)
        if help_window is not None and help_window.getState().contains(pyatspi.STATE_ACTIVE):
            break
        time.sleep(0.1)
    else:
        fail("the help window did not come")
    view = next(o for o in pyatspi.findAllDescendants(help_window, lambda o: o.getRoleName() in (
        "text", "paragraph", "document text")))
    text = view.queryText()
    mark = orca.mark()
    key("Down")
    for _ in range(100):
        if text.caretOffset > 0:
            break
        time.sleep(0.05)
    else:
        fail("Down did not move the help's caret")
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip()
    if not line:
        fail("the caret stands on an empty line of the help")
    orca.expect("after Down in the help", [re.compile(re.escape(line[:30]) + ".*")], mark)
    print(f"ok: Down in the help reads the caret's line: {line!r}")
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
