/*
 * Offers the card table to a screen reader as a list of places, each a name and a set of functions
 * that read the live table and pictures whenever they are called. Clicks on a place go to the
 * function given to the constructor. Changed, called after a redraw, and Focus, called after a
 * cursor move, share a record of the round in which the stock's remaining turns were told, and
 * both settle it first. The stock's text depends on that record, so it can change while the cards
 * stay the same.
 */
#include "table_places.h"

#include "display/place_texts.h"
#include "display/table_display.h"

namespace shell {

namespace {

// The places in the order a player reads the table: the top row from the
// left (the eight foundations, the stock, the waste), then the ten columns.
constexpr int kStockPlace = rules::kFoundations;
// With eight foundations at 0 to 7, the stock is 8, the waste 9 and column 1 is 10.
constexpr int kWastePlace = kStockPlace + 1;
constexpr int FirstColumnPlace() { return kWastePlace + 1; }

tk::Area AreaOf(const tk::Image& image) {
    return {image.Left(), image.Top(), image.Width(), image.Height()};
}

}  // namespace

// The order of the Add calls fixes each place's index, which IndexOf works out on its own from the
// constants above, so the two must change together. The functions keep references to the table and
// the images, which must therefore outlive places_.
TablePlaces::TablePlaces(tk::Form& form, const rules::TableState& table, const PlaceSlots& slots,
                         PlaceClick click)
    : table_(table), places_(form) {
    const rules::TableState& t = table;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        // The foundations only show: a player never clicks them.
        places_.Add({.name = display::FoundationName(f),
                     .text = [&t, f] { return display::FoundationText(t, f); },
                     .selected = [] { return false; },
                     .area = [&image = slots.Foundation(f)] { return AreaOf(image); },
                     .click = {},
                     .doubleClick = {}});
    }
    // Each place's click and double-click are the mouse's, as K and D give them.
    places_.Add({.name = display::StockName(),
                 .text = [this] { return StockText(); },
                 .selected = [] { return false; },
                 .area = [&stock = *slots.stock] { return AreaOf(stock); },
                 .click = [click] { click(TablePlace::Stock, 0, false); },
                 .doubleClick = [click] { click(TablePlace::Stock, 0, true); }});
    places_.Add({.name = display::WasteName(),
                 .text = [&t] { return display::WasteText(t); },
                 .selected = [&t] { return t.Selected(rules::kWaste); },
                 .area = [&waste = *slots.waste] { return AreaOf(waste); },
                 .click = [click] { click(TablePlace::Waste, 0, false); },
                 .doubleClick = [click] { click(TablePlace::Waste, 0, true); }});
    for (int c = 1; c <= rules::kColumns; ++c) {
        tk::Image& exposed = slots.Column(c);
        // Worked out at each call, not stored, because the rectangle depends on the column's
        // exposed image.
        auto area = [&exposed, c]() -> tk::Area {
            const display::ColumnRect r = display::ColumnPlace(c, exposed);
            return {r.left, r.top, r.width, r.height};
        };
        places_.Add({.name = display::ColumnName(c),
                     .text = [&t, c] { return display::ColumnText(t, c); },
                     .selected = [&t, c] { return t.Selected(c); },
                     .area = area,
                     .click = [click, c] { click(TablePlace::Column, c, false); },
                     .doubleClick = [click, c] { click(TablePlace::Column, c, true); }});
    }
}

// Cursor numbers start at 1 and indices at 0: foundation 1 gives 0, column 3 gives 10 + 3 - 1 =
// 12.
int TablePlaces::IndexOf(const KeyboardCursor& cursor) const {
    switch (cursor.At()) {
        case KeyboardCursor::Place::Foundation:
            return cursor.Column() - 1;
        case KeyboardCursor::Place::Stock:
            return kStockPlace;
        case KeyboardCursor::Place::Waste:
            return kWastePlace;
        case KeyboardCursor::Place::Column:
            break;
    }
    return FirstColumnPlace() + cursor.Column() - 1;
}

void TablePlaces::Changed() {
    SettleTurnsTold();
    // A turn-over begins the round with its result, which says the turns
    // left; a deal begins a game whose stock has told nothing yet.
    const Round now = RoundNow();
    // Within one game a lower draw count, say 2 after 3, is the sign of a turn-over. seen_ still
    // holds the round of the previous call here, so it may be overwritten only afterwards.
    if (now.game == seen_.game && now.draw < seen_.draw) turnsTold_ = now;
    seen_ = now;
    // Comes last because the stock's text reads turnsTold_.
    places_.Changed();
}

bool TablePlaces::Focus(const KeyboardCursor& cursor) {
    SettleTurnsTold();
    const bool moved = places_.Focus(IndexOf(cursor));
    // Only noted here: setting turnsTold_ now would take the turns out of the text before a reader
    // has fetched it. The next Focus or Changed settles it.
    if (cursor.At() == KeyboardCursor::Place::Stock && TurnsLeftDue()) toldOnFocus_ = true;
    return moved;
}

void TablePlaces::SettleTurnsTold() {
    if (!toldOnFocus_) return;
    toldOnFocus_ = false;
    turnsTold_ = RoundNow();
}

std::string TablePlaces::StockText() const { return display::StockText(table_, TurnsLeftDue()); }

std::string TablePlaces::Said(const KeyboardCursor& cursor) const {
    // The stock goes through the member StockText, so the words match those of its accessible
    // place; PlaceInWords knows nothing of the rounds told. Asking does not count as telling.
    if (cursor.At() == KeyboardCursor::Place::Stock)
        return display::NamedPlace(display::StockName(), StockText());
    return PlaceInWords(table_, cursor.At(), cursor.Column());
}

// number counts from 1 and is ignored for the stock and the waste.
std::string PlaceInWords(const rules::TableState& table, TablePlace place, int number) {
    switch (place) {
        case TablePlace::Foundation:
            return display::NamedPlace(display::FoundationName(number),
                                       display::FoundationText(table, number));
        case TablePlace::Stock:
            return display::NamedPlace(display::StockName(), display::StockText(table));
        case TablePlace::Waste:
            return display::NamedPlace(display::WasteName(), display::WasteText(table));
        case TablePlace::Column:
            break;
    }
    return display::NamedPlace(display::ColumnName(number), display::ColumnText(table, number));
}

}  // namespace shell
