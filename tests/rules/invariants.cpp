/*
 * Examines a table and collects one line of text for each broken rule, so a failing test can show
 * all the faults at once. CheckInvariants runs the checks in turn, and each appends to the same
 * list. CheckCards goes first and reports counts that are out of bounds. CheckRuns and
 * CheckFoundations skip such piles without a word, so they depend on it for the report. No check
 * changes the table.
 */
#include "invariants.h"

#include <array>

namespace testrules {

using namespace rules;

namespace {

std::string Col(const char* what, int c) { return std::string(what) + " " + std::to_string(c); }

// Counts every card in every pile and expects each of the 52 codes exactly twice. A pile with an
// impossible count is not read, so its cards are also reported as missing.
void CheckCards(const TableState& t, std::vector<std::string>& out) {
    std::array<int, 53> seen{};
    int strays = 0;
    auto count = [&](int code) {
        // Only real codes may index seen. Anything else is tallied as a stray.
        if (IsCard(code)) {
            ++seen[static_cast<std::size_t>(code)];
        } else {
            ++strays;
        }
    };
    // Both counts are tested before either pile is read, so a corrupt count cannot lead the loops
    // past the end.
    const bool countsSane =
        t.DeckCount >= 0 && t.DeckCount <= kCards && t.WasteCount >= 0 && t.WasteCount <= kCards;
    if (countsSane) {
        for (int i = 1; i <= t.DeckCount; ++i) count(t.Deck(i));
        for (int i = 1; i <= t.WasteCount; ++i) count(t.WastePile(i));
    }
    for (int c = 1; c <= kColumns; ++c) {
        if (t.HiddenCount(c) < 0 || t.HiddenCount(c) > kMaxHidden) {
            out.push_back(Col("face-down count out of bounds in column", c));
            continue;
        }
        if (t.OpenCount(c) < 0 || t.OpenCount(c) > kMaxOpen) {
            out.push_back(Col("face-up count out of bounds in column", c));
            continue;
        }
        for (int d = 1; d <= t.HiddenCount(c); ++d) count(t.HiddenCards(c, d));
        for (int r = 1; r <= t.OpenCount(c); ++r) count(t.OpenCards(c, r));
    }
    for (int f = 1; f <= kFoundations; ++f) {
        if (t.FoundationCount(f) < 0 || t.FoundationCount(f) > 13) {
            out.push_back(Col("foundation count out of bounds on foundation", f));
            continue;
        }
        for (int k = 1; k <= t.FoundationCount(f); ++k) count(t.FoundationCards(f, k));
    }
    // A deal lays out 55 of the 104 cards, which leaves 49 for the stock and waste together, and
    // play only takes cards away from them.
    if (!countsSane || t.DeckCount + t.WasteCount > 49) {
        out.push_back("stock and waste hold more than 49 cards");
    }
    if (strays > 0) out.push_back(std::to_string(strays) + " pile entries are no card");
    for (int code = 1; code <= 52; ++code) {
        if (seen[static_cast<std::size_t>(code)] != 2) {
            out.push_back("card " + std::to_string(code) + " occurs " +
                          std::to_string(seen[static_cast<std::size_t>(code)]) + " times");
        }
    }
}

// Row 1 is the exposed card and higher rows lie deeper, so ranks must rise by one with the row and
// colours must alternate: a red 3 in row 1 needs a black 4 in row 2.
void CheckRuns(const TableState& t, std::vector<std::string>& out) {
    for (int c = 1; c <= kColumns; ++c) {
        const int n = t.OpenCount(c);
        if (n < 0 || n > kMaxOpen || t.HiddenCount(c) < 0 || t.HiddenCount(c) > kMaxHidden) {
            continue;
        }
        for (int r = 1; r < n; ++r) {
            const int upper = t.OpenCards(c, r + 1);  // deeper card
            const int lower = t.OpenCards(c, r);
            // Strays are already reported by CheckCards, and their rank and colour would mean
            // nothing.
            if (!IsCard(upper) || !IsCard(lower)) continue;
            if (Rank(upper) != Rank(lower) + 1 || IsRed(upper) == IsRed(lower)) {
                out.push_back(Col("face-up run broken in column", c) + " at row " +
                              std::to_string(r));
            }
        }
        // The loop leaves out row n, the one place where a king may lie. It also catches a king
        // whose deeper neighbour is a stray, a pair the loop above skips.
        for (int r = 1; r < n; ++r) {
            if (IsKing(t.OpenCards(c, r))) {
                out.push_back(Col("king not the deepest face-up card in column", c));
            }
        }
        if (t.HiddenCount(c) > 0 && n == 0) {
            out.push_back(Col("face-down cards without a face-up card in column", c));
        }
    }
}

void CheckFoundations(const TableState& t, std::vector<std::string>& out) {
    for (int f = 1; f <= kFoundations; ++f) {
        const int n = t.FoundationCount(f);
        if (n < 0 || n > 13) continue;
        // Foundations 1 to 4 and 5 to 8 repeat the same four suits: f = 2 and f = 6 both give suit
        // 1.
        const int suit = (f - 1) % 4;
        for (int k = 1; k <= n; ++k) {
            if (t.FoundationCards(f, k) != CodeOf(suit, k)) {
                out.push_back(Col("foundation out of order:", f) + " row " + std::to_string(k));
                // One wrong card usually puts the rows after it out of step too, so the first is
                // enough.
                break;
            }
        }
    }
}

// No selection at all is fine; only two or more at once are a fault.
void CheckSelection(const TableState& t, std::vector<std::string>& out) {
    int selected = 0;
    for (int i = 0; i <= kColumns; ++i) selected += t.Selected(i) ? 1 : 0;
    if (selected > 1) out.push_back(std::to_string(selected) + " piles selected at once");
}

// A time of 0 marks an empty place, and filled places must come first, fastest on top. Equal times
// may stand side by side. With 300, 0, 420, place 3 is reported as filled after a gap, but not as
// out of order, because its neighbour holds 0.
void CheckBestList(const TableState& t, std::vector<std::string>& out) {
    bool gapSeen = false;
    for (int k = 1; k <= kPlaces; ++k) {
        const Long s = t.BestSeconds(k);
        if (s == 0) {
            gapSeen = true;
            continue;
        }
        if (gapSeen) {
            out.push_back("best-time place " + std::to_string(k) + " filled after an empty place");
        }
        if (s < 0) out.push_back("best-time place " + std::to_string(k) + " has a negative time");
        if (k > 1 && t.BestSeconds(k - 1) > s) {
            out.push_back("best-time place " + std::to_string(k) + " faster than place " +
                          std::to_string(k - 1));
        }
    }
}

}  // namespace

std::vector<std::string> CheckInvariants(const TableState& table, bool dealt,
                                         const TableState* before) {
    std::vector<std::string> out;
    if (dealt) {
        CheckCards(table, out);
        CheckRuns(table, out);
        CheckFoundations(table, out);
        CheckSelection(table, out);
        // Face-down cards are only ever turned up during a game. A new deal fills the columns
        // again, so the caller passes no earlier state for that event.
        if (before != nullptr) {
            for (int c = 1; c <= kColumns; ++c) {
                if (table.HiddenCount(c) > before->HiddenCount(c)) {
                    out.push_back(Col("face-down count rose in column", c));
                }
            }
        }
    }
    // The list does not depend on the cards, so it is checked even before the first deal.
    CheckBestList(table, out);
    return out;
}

}  // namespace testrules
