#pragma once
// The whole state of a game and of the statistics: one plain record, owned by
// the main window and read and written directly by the rules, the display and
// the best-time code. It holds no window objects.

#include <cstdint>
#include <string>
#include <vector>

#include "card.h"
#include "checked_array.h"

namespace rules {

using Integer = std::int16_t;
using Long = std::int32_t;

inline constexpr int kColumns = 10;
inline constexpr int kFoundations = 8;
inline constexpr int kCards = 104;
inline constexpr int kMaxHidden = 9;
inline constexpr int kMaxOpen = 13;
inline constexpr int kPlaces = 30;
// Selection index of the waste; 1 to 10 are the columns.
inline constexpr int kWaste = 0;
// A SourceId of this value or more names the waste.
inline constexpr int kWasteSource = 100;

// The best-time list and the two stored counters: the part of the table that
// the best-time file holds, and the one record of it in the game. The file's
// reader, its writer and the merge of two open games take it as it stands in
// the table. Place 1 is the fastest; a time of 0 is an empty place whose
// texts are one blank.
struct BestTimeList {
    CheckedArray<Long, 1, kPlaces> BestSeconds;
    CheckedArray<std::string, 1, kPlaces> BestName;
    CheckedArray<std::string, 1, kPlaces> BestDate;
    Long GamesTotal = 0;
    Long WinsTotal = 0;

    friend bool operator==(const BestTimeList&, const BestTimeList&) = default;
};

struct TableState : BestTimeList {
    // Stock and waste. Deck(1) is the bottom of the stock, Deck(DeckCount) its
    // top, the next card turned up; likewise WastePile(WasteCount) is the top of
    // the waste, the only card shown and the only one that can be played.
    CheckedArray<Integer, 1, kCards> Deck;
    Integer DeckCount = 0;
    CheckedArray<Integer, 1, kCards> WastePile;
    Integer WasteCount = 0;

    // Columns. HiddenCards(c, HiddenCount(c)) lies right under the face-up run
    // and is turned up next; OpenCards(c, 1) is the exposed card at the free end,
    // OpenCards(c, OpenCount(c)) the deepest face-up card.
    CheckedArray2<Integer, kColumns, kMaxHidden> HiddenCards;
    CheckedArray<Integer, 1, kColumns> HiddenCount;
    CheckedArray2<Integer, kColumns, kMaxOpen> OpenCards;
    CheckedArray<Integer, 1, kColumns> OpenCount;
    // The exposed card has just been turned up and still shows its back.
    CheckedArray<bool, 1, kColumns> TurnPending;

    // Foundations f and f + 4 take suit block f - 1, the ace in row 1.
    CheckedArray2<Integer, kFoundations, 13> FoundationCards;
    CheckedArray<Integer, 1, kFoundations> FoundationCount;

    // Cards per click on the stock: 3, 2, 1; the round is 4 - DrawCount.
    Integer DrawCount = 0;
    // Selected(0) the waste, Selected(c) column c; at most one is true.
    CheckedArray<bool, 0, kColumns> Selected;

    // Clock and game flags.
    Long ElapsedSeconds = 0;
    bool ClockRunning = false;
    bool GameWon = false;

    // The best-time list and its stored counters are the BestTimeList above;
    // the counters of this run are never stored.
    Long GamesSinceStart = 0;
    Long WinsSinceStart = 0;
    bool NameWait = false;

    friend bool operator==(const TableState&, const TableState&) = default;
};

}  // namespace rules
