"""The winnable deal of the keyboard test as a screen reader's test needs it:
the steps that win it and the table it deals, with the cards named as the
game names them."""
import re

SUITS = ["Herz", "Pik", "Karo", "Kreuz"]
COURT = {1: "As", 11: "Bube", 12: "Dame", 13: "K\u00f6nig"}


def card(code):
    rank = (code - 1) % 13 + 1
    return SUITS[(code - 1) // 13] + " " + COURT.get(rank, str(rank))


def counted(hidden):
    """The face-down count as a column's text ends with it."""
    if hidden == 0:
        return ""
    return ", 1 verdeckte Karte" if hidden == 1 else f", {hidden} verdeckte Karten"


class WinnableDeal:
    def __init__(self, header_path):
        header = open(header_path).read()
        draws = [int(x) for x in
                 re.findall(r"\d+", re.search(r"kDraws = \{(.*?)\};", header, re.S).group(1))]
        # (action, column index as a string), as player_steps.h names them.
        self.steps = re.findall(r"\{player::Action::(\w+), (\d+)\}", header)
        # Dealt from the front of the shuffled deck: pass i lays the face-up
        # card of column 11 - i, then one face-down card on each column left of it.
        deck = iter(x - 52 if x > 52 else x for x in draws)
        self.exposed, self.face_down = {}, {c: [] for c in range(1, 11)}
        for i in range(1, 11):
            self.exposed[11 - i] = next(deck)
            for j in range(1, 11 - i):
                self.face_down[j].append(next(deck))
        self.hidden = {c: len(cards) for c, cards in self.face_down.items()}

    def column_text(self, c):
        """What column c says right after the deal."""
        return card(self.exposed[c]) + counted(self.hidden[c])
