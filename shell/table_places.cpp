#include "table_places.h"

#include "display/place_texts.h"
#include "display/table_display.h"
#include "shell/form_main.h"
#include "shell/place_click.h"

namespace shell {

namespace {

// The places in the order a player reads the table: the top row from the
// left (the eight foundations, the stock, the waste), then the ten columns.
constexpr int kStockPlace = rules::kFoundations;
constexpr int kWastePlace = kStockPlace + 1;
constexpr int FirstColumnPlace() { return kWastePlace + 1; }

tk::Area AreaOf(const tk::Image& image) {
    return {image.Left(), image.Top(), image.Width(), image.Height()};
}

}  // namespace

TablePlaces::TablePlaces(Form_Main& main) : main_(main), places_(main.form) {
    const rules::TableState& t = main.table;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        // The foundations only show: a player never clicks them.
        places_.Add({.name = display::FoundationName(f),
                     .text = [&t, f] { return display::FoundationText(t, f); },
                     .selected = [] { return false; },
                     .area = [&main, f] { return AreaOf(main.Stapel(f - 1)); },
                     .click = {},
                     .doubleClick = {}});
    }
    // Each place's click and double-click are the mouse's, as K and D give them.
    places_.Add({.name = display::kStockName,
                 .text = [&t] { return display::StockText(t); },
                 .selected = [] { return false; },
                 .area = [&main] { return AreaOf(main.Source_Hide); },
                 .click = [&main] { ClickPlace(main.Source_Hide, false); },
                 .doubleClick = [&main] { ClickPlace(main.Source_Hide, true); }});
    places_.Add({.name = display::kWasteName,
                 .text = [&t] { return display::WasteText(t); },
                 .selected = [&t] { return t.Selected(rules::kWaste); },
                 .area = [&main] { return AreaOf(main.Source); },
                 .click = [&main] { ClickPlace(main.Source, false); },
                 .doubleClick = [&main] { ClickPlace(main.Source, true); }});
    for (int c = 1; c <= rules::kColumns; ++c) {
        auto area = [&main, c]() -> tk::Area {
            const display::ColumnRect r = display::ColumnPlace(c, main.Iv1(c - 1));
            return {r.left, r.top, r.width, r.height};
        };
        places_.Add({.name = display::ColumnName(c),
                     .text = [&t, c] { return display::ColumnText(t, c); },
                     .selected = [&t, c] { return t.Selected(c); },
                     .area = area,
                     .click = [&main, c] { ClickPlace(main.Iv1(c - 1), false); },
                     .doubleClick = [&main, c] { ClickPlace(main.Iv1(c - 1), true); }});
    }
    main.keys.cursor.Moved = [this] { places_.Focus(CursorPlace()); };
}

int TablePlaces::CursorPlace() const {
    const KeyboardCursor& cursor = main_.keys.cursor;
    switch (cursor.At()) {
        case KeyboardCursor::Place::Stock:
            return kStockPlace;
        case KeyboardCursor::Place::Waste:
            return kWastePlace;
        case KeyboardCursor::Place::Column:
            break;
    }
    return FirstColumnPlace() + cursor.Column() - 1;
}

}  // namespace shell
