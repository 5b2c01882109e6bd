#!/usr/bin/python3
"""What Orca says in the English game: started with --language en, the
winnable deal dealt by F2 and Enter; the box, the deal, the places one key
away, a D, a K that does not fit, "t" and a line of the English help, all in
English words.

usage: orca_speech_en.py GAME WINNABLE_DEAL_H
"""
import re
import sys

from orca_session import Orca, fail, key, start_game_heard
from winnable_table import WinnableDeal

GAME, DEAL_HEADER = sys.argv[1], sys.argv[2]
deal = WinnableDeal(DEAL_HEADER)
exposed, hidden = deal.exposed, deal.hidden

SUITS = ["Hearts", "Spades", "Diamonds", "Clubs"]
COURT = {1: "Ace", 11: "Jack", 12: "Queen", 13: "King"}


def card(code):
    rank = (code - 1) % 13 + 1
    return COURT.get(rank, str(rank)) + " of " + SUITS[(code - 1) // 13]


def face_down(n):
    return f"{n} face-down card" + ("" if n == 1 else "s")


orca = Orca()
game = None
try:
    game, wid = start_game_heard(orca, GAME, "New game push button.", "--language", "en")

    mark = orca.mark()
    key("F2")
    orca.expect("the question", ["New game?", "Yes push button."], mark)
    mark = orca.mark()
    key("Return")
    columns = "; ".join(f"Column {c}: " + card(exposed[c]) +
                        (f", {hidden[c]} face down" if hidden[c] else "") for c in range(1, 11))
    orca.expect("the deal, back on the table",
                ["Column 1 push button.", "New game dealt; " + columns +
                 "; stock: 49 cards, Round 1: turn 3 cards."], mark)

    for keyname, want in [("Up", ["Foundation 1 image.", "empty."]),
                          ("9", ["Column 9 push button.",
                                 f"{card(exposed[9])}, {face_down(hidden[9])}."]),
                          ("Up", ["stock push button.",
                                  "49 cards, Round 1: turn 3 cards, can be turned over twice more."])]:
        mark = orca.mark()
        key(keyname)
        orca.expect(f"after {keyname}", want, mark)

    # D on the ace of column 2, then a K that selects column 5 and one on
    # column 3, where its card does not fit.
    key("2")
    mark = orca.mark()
    key("d")
    orca.expect("after D on the ace",
                [f"{card(exposed[2])} onto Foundation 4; Column 2: a waiting card."], mark)
    key("5", "k", "3")
    mark = orca.mark()
    key("k")
    orca.expect("after K on a column it does not fit",
                [f"{card(exposed[5])} does not go onto {card(exposed[3])} in Column 3; "
                 "selected: Column 3."], mark)
    mark = orca.mark()
    key("t")
    orca.expect("after t", [re.compile(r"Foundations 1 empty, 2 empty, 3 empty, 4 Ace of Clubs, .*; "
                                       r"Column 1: .*; stock: 49 cards, Round 1: turn 3 cards; "
                                       r"waste: empty\.")], mark)

    mark = orca.mark()
    key("F1")
    orca.expect("the help window", ["Help.", "read only text."], mark)
finally:
    if game is not None:
        game.kill()
        game.wait()
    orca.stop()
