/*
 * Turns a table into text and back for the rules tests. TableFromText splits its input into lines,
 * picks the pile by the label before the colon and stores the cards, leaving column lines to
 * ReadColumn; DumpTable writes the piles in a fixed order, so equal tables give equal strings.
 * Both directions share the rank and suit strings through CardText and CardFromText. Input that
 * breaks the format ends in std::invalid_argument, and the half-filled table is dropped with it.
 */
#include "table_text.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace table_text {
namespace {

// The position in these strings is the meaning: rank minus 1 in kRanks, the suit block in kSuits.
// T at position 9 is rank 10. Reordering either one changes each card read or written.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "HSDC";

// Splits at any run of whitespace, so no word is empty and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

[[noreturn]] void Unreadable(std::string_view what, std::string_view line) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(line) + "\"");
}

// Reads the number from a label such as C10: 1, then 1 * 10 + 0 = 10. A wrong letter, a missing
// number or a non-digit is an unknown line; a number outside lo to hi is reported separately.
int IndexAfter(std::string_view label, char letter, int lo, int hi, std::string_view line) {
    if (label.size() < 2 || label[0] != letter) Unreadable("unknown line", line);
    int n = 0;
    for (const char ch : label.substr(1)) {
        if (ch < '0' || ch > '9') Unreadable("unknown line", line);
        n = n * 10 + (ch - '0');
    }
    if (n < lo || n > hi) Unreadable("number out of range", line);
    return n;
}

void DumpColumn(const rules::TableState& t, int c, std::string& out) {
    out += "C" + std::to_string(c) + ":";
    for (int d = 1; d <= t.HiddenCount(c); ++d) out += " ##";
    // Row 1 is the exposed card, so counting down writes the run from its deepest card. Only row 1
    // can appear in brackets as waiting.
    for (int r = t.OpenCount(c); r >= 1; --r) {
        const bool waiting = r == 1 && t.TurnPending(c);
        out +=
            waiting ? " (" + CardText(t.OpenCards(c, r)) + ")" : " " + CardText(t.OpenCards(c, r));
    }
    out += "\n";
}

void ReadColumn(rules::TableState& t, int c, const std::vector<std::string>& cards,
                std::string_view line) {
    // Face-up cards are collected first because their rows count from the end of the line, which
    // is known only once all words are read.
    std::vector<int> open;
    int hidden = 0;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const std::string& w = cards[k];
        if (w[0] == '#') {
            if (!open.empty()) Unreadable("face-down card above a face-up card", line);
            // Tested before the count rises, so no write goes past the last face-down place.
            if (hidden == rules::kMaxHidden) Unreadable("too many face-down cards", line);
            t.HiddenCards(c, ++hidden) =
                static_cast<rules::Integer>(w == "##" ? 0 : CardFromText(w.substr(1)));
        } else if (w.size() == 4 && w.front() == '(' && w.back() == ')') {
            // Only the last word of the line can be the exposed card, and only that one can wait
            // to be turned.
            if (k + 1 != cards.size()) Unreadable("waiting card not the exposed card", line);
            open.push_back(CardFromText(w.substr(1, 2)));
            t.TurnPending(c) = true;
        } else {
            open.push_back(CardFromText(w));
        }
    }
    // Must come before the loop below, which writes one row for each collected card.
    if (open.size() > static_cast<std::size_t>(rules::kMaxOpen)) {
        Unreadable("too many face-up cards", line);
    }
    t.HiddenCount(c) = static_cast<rules::Integer>(hidden);
    t.OpenCount(c) = static_cast<rules::Integer>(open.size());
    // The text runs from the deepest card to the exposed card, row 1.
    for (std::size_t k = 0; k < open.size(); ++k) {
        // For "7H (6S)" the size is 2: 7H at k = 0 goes to row 2, 6S at k = 1 to row 1.
        t.OpenCards(c, static_cast<int>(open.size() - k)) = static_cast<rules::Integer>(open[k]);
    }
}

}  // namespace

std::string CardText(int code) {
    // Keeps codes without a card, such as 0 or 53, from indexing outside the two strings.
    if (!rules::IsCard(code)) return "??";
    return {kRanks[static_cast<std::size_t>(rules::Rank(code) - 1)],
            kSuits[static_cast<std::size_t>(rules::SuitBlock(code))]};
}

int CardFromText(std::string_view text) {
    // The length is tested first, so an empty text is refused without reading its characters.
    const auto rank = text.size() == 2 ? kRanks.find(text[0]) : std::string_view::npos;
    const auto suit = text.size() == 2 ? kSuits.find(text[1]) : std::string_view::npos;
    if (rank == std::string_view::npos || suit == std::string_view::npos) {
        throw std::invalid_argument("no card: \"" + std::string(text) + "\"");
    }
    // "TH" is found at rank position 9 and suit position 0, which gives rank 10 in block 0, code
    // 10.
    return rules::CodeOf(static_cast<int>(suit), static_cast<int>(rank) + 1);
}

std::string DumpColumns(const rules::TableState& table) {
    std::string out;
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (table.HiddenCount(c) > 0 || table.OpenCount(c) > 0) DumpColumn(table, c, out);
    }
    return out;
}

// Shows only part of the state: codes of face-down cards, foundation cards below the top, the
// clock and best times are left out, so equal dumps do not prove them equal.
std::string DumpTable(const rules::TableState& t) {
    std::string out;
    if (t.DeckCount > 0) {
        out += "Stock:";
        for (int i = 1; i <= t.DeckCount; ++i) out += " " + CardText(t.Deck(i));
        out += "\n";
    }
    if (t.WasteCount > 0) {
        out += "Waste:";
        for (int i = 1; i <= t.WasteCount; ++i) out += " " + CardText(t.WastePile(i));
        out += "\n";
    }
    // Left out at 3 because TableFromText starts from 3; the two must agree for a text to survive
    // the round trip.
    if (t.DrawCount != 3) out += "Draw: " + std::to_string(t.DrawCount) + "\n";
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = t.FoundationCount(f);
        if (n > 0) out += "F" + std::to_string(f) + ": " + CardText(t.FoundationCards(f, n)) + "\n";
    }
    out += DumpColumns(t);
    if (t.Selected(rules::kWaste)) out += "Selected: Waste\n";
    // Looks at each column instead of stopping at the first hit, so a wrong second selection shows
    // up in the dump.
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.Selected(c)) out += "Selected: C" + std::to_string(c) + "\n";
    }
    return out;
}

rules::TableState TableFromText(std::string_view text) {
    rules::TableState t;
    t.DrawCount = 3;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string label = words.front();
        words.erase(words.begin());
        if (label.empty() || label.back() != ':') Unreadable("line without a label", line);
        const std::string_view name = std::string_view(label).substr(0, label.size() - 1);
        if (name == "Stock" || name == "Waste") {
            // A reference to the table's own pile, so the cards read below land in the table and
            // not in a copy.
            auto& pile = name == "Stock" ? t.Deck : t.WastePile;
            if (words.size() > static_cast<std::size_t>(rules::kCards))
                Unreadable("too many cards", line);
            for (std::size_t k = 0; k < words.size(); ++k) {
                pile(static_cast<int>(k) + 1) = static_cast<rules::Integer>(CardFromText(words[k]));
            }
            (name == "Stock" ? t.DeckCount : t.WasteCount) =
                static_cast<rules::Integer>(words.size());
        } else if (name == "Draw") {
            // 0 is allowed as well: it stands for the table before the first deal.
            if (words.size() != 1 || words[0].size() != 1 || words[0][0] < '0' ||
                words[0][0] > '3') {
                Unreadable("draw count not 0 to 3", line);
            }
            t.DrawCount = static_cast<rules::Integer>(words[0][0] - '0');
        } else if (name == "Selected") {
            if (words.size() != 1) Unreadable("one selection expected", line);
            if (words[0] == "Waste") {
                t.Selected(rules::kWaste) = true;
            } else {
                t.Selected(IndexAfter(words[0], 'C', 1, rules::kColumns, line)) = true;
            }
        } else if (name[0] == 'F') {
            const int f = IndexAfter(name, 'F', 1, rules::kFoundations, line);
            if (words.size() != 1) Unreadable("a foundation names its top card", line);
            const int top = CardFromText(words[0]);
            const int suit = rules::SuitBlock(top);
            // The four suits repeat over the foundations: F1 and F5 take Herz, and F8 takes block
            // 7 % 4 = 3, Kreuz.
            if (suit != (f - 1) % 4) Unreadable("suit on the wrong foundation", line);
            // The text names only the top card, so the cards below it are filled in: "F1: 3H"
            // stores codes 1, 2 and 3 and a count of 3.
            for (int k = 1; k <= rules::Rank(top); ++k) {
                t.FoundationCards(f, k) = static_cast<rules::Integer>(rules::CodeOf(suit, k));
            }
            t.FoundationCount(f) = static_cast<rules::Integer>(rules::Rank(top));
        } else {
            // Any other label must be a column; a name such as "Hand" is refused in IndexAfter.
            ReadColumn(t, IndexAfter(name, 'C', 1, rules::kColumns, line), words, line);
        }
    }
    return t;
}

}  // namespace table_text
