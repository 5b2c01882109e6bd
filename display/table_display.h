#pragma once
// Drawing the table from its state: the face-down strips, the foundations, the
// face-up columns, the pointer, the round text, the waste and the stock.

#include <array>
#include <string>
#include <unordered_map>

#include "rules/table_state.h"
#include "toolkit/toolkit.h"

namespace display {

// Pictures by path, for the run: the files lie beside the program and do not
// change while it runs, so a picture read once shows what reading the file
// again would show. Each is decoded (or drawn for the scale) when a place
// first shows it, and gives its pixels back while no place shows it.
class PictureCache {
  public:
    // The picture of a path from the program folder; the empty path gives the
    // empty picture.
    const tk::Picture& Get(const std::string& path);
    // The picture of a name with a leading backslash ("\Leer.bmp").
    const tk::Picture& Named(const std::string& backslashName);

  private:
    std::unordered_map<std::string, tk::Picture> byPath_;
    tk::Picture empty_;
};

// The controls the display writes. Ih[k] is the face-down array of position
// k = 1 to 9, Iv[r] the face-up array of row r = 1 to 13 (index 0 unused).
struct TableSlots {
    tk::ImageArray* Stapel = nullptr;
    tk::Image* Source = nullptr;
    tk::Image* Source_Hide = nullptr;
    std::array<tk::ImageArray*, 10> Ih{};
    std::array<tk::ImageArray*, 14> Iv{};
    tk::Image* zeiger = nullptr;
    tk::Label* Status = nullptr;
};

// The slots' places in twips.
constexpr int ColumnLeft(int c) { return 120 + 1200 * (c - 1); }
inline constexpr int kColumnTop = 1800;
inline constexpr int kStripStep = 120;
inline constexpr int kRowStep = 240;
// A card's size in twips.
inline constexpr int kCardWidth = 1080;
inline constexpr int kCardHeight = 1440;

// What a click on a column acts on, in twips: the whole column, from its first
// slot to the foot of its exposed card, or one card's place while it shows none.
struct ColumnRect {
    int left, top, width, height;
};
ColumnRect ColumnPlace(int c, const tk::Image& exposed);

// Where cards carried by the mouse go when they are released at a place of
// the window (twips): onto a column anywhere over its width, from its first
// slot down to the foot of the fullest column, or onto a foundation over its
// card. Each column takes half the gap on either side, so a release between
// two columns goes to the nearer one; the foundations above them likewise.
struct DropPlace {
    enum class Kind { None, Column, Foundation };
    Kind kind = Kind::None;
    int number = 0;  // the column's or the foundation's
    friend bool operator==(const DropPlace&, const DropPlace&) = default;
};
DropPlace DropPlaceAt(int x, int y);

// "1.Runde: 3 Karten heben", "2.Runde: 2 Karten heben", "3.Runde: 1 Karte heben".
std::string RoundText(int drawCount);

void ShowHiddenCards(const rules::TableState& t, TableSlots& s);
void ShowFoundations(const rules::TableState& t, TableSlots& s, PictureCache& pictures);
// May turn up the last face-down card of a column left without a face-up card.
void ShowColumns(rules::TableState& t, TableSlots& s, PictureCache& pictures);
// Redraws the whole table from the state.
void RefreshTable(rules::TableState& t, TableSlots& s, PictureCache& pictures);

}  // namespace display
