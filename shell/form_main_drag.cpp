// Cards carried by the mouse. Dragging adds nothing to the rules: a release
// over a column is the click on the pile the cards came from, which selects
// them, and the click on the column; a release over a foundation is the
// double-click on that pile. Whatever those would refuse, and a release
// anywhere else, puts the cards back with nothing selected.

#include "form_main.h"

#include "display/sound_names.h"
#include "rules/rules.h"

namespace shell {

std::optional<int> Form_Main::LiftableFrom(const tk::Image& pressed) {
    // During the name entry the table lies still, and before the first deal
    // there is nothing to lift.
    if (table.NameWait || table.DrawCount <= 0) return std::nullopt;
    if (&pressed == &Source) {
        if (table.WasteCount >= 1) return rules::kWaste;
        return std::nullopt;
    }
    for (int c = 1; c <= rules::kColumns; ++c) {
        // Only the whole run goes, from whichever of its face-up cards; a
        // waiting card still shows its back and is turned by a click.
        if (table.TurnPending(c)) continue;
        for (int r = 1; r <= table.OpenCount(c); ++r) {
            if (&pressed == &Iv(r)(c - 1)) return c;
        }
    }
    return std::nullopt;
}

bool Form_Main::Table_DragStart(tk::Image& pressed) {
    const std::optional<int> from = LiftableFrom(pressed);
    if (!from) return false;
    std::vector<const tk::Image*> cards;
    if (*from == rules::kWaste) {
        cards.push_back(&Source);
    } else {
        for (int r = table.OpenCount(*from); r >= 1; --r) cards.push_back(&Iv(r)(*from - 1));
    }
    form.Carry(cards);
    carriedFrom_ = *from;
    Sound(display::kSoundHeld);
    pointerLeft_ = zeiger.Left();
    pointerTop_ = zeiger.Top();
    // Carried cards are no selection: the pointer is free to mark where they may go.
    table.Selected.Fill(false);
    zeiger.SetVisible(false);
    ShowWhatIsLeft();
    return true;
}

void Form_Main::ShowWhatIsLeft() {
    // Drawn from a copy without the carried cards, so the pile shows what a
    // move leaves there: the next waste card, the empty place, or the next
    // face-down card turned up as a back. The cards themselves move only at
    // the release.
    rules::TableState left = table;
    if (carriedFrom_ == rules::kWaste) {
        --left.WasteCount;
    } else {
        left.OpenCount(carriedFrom_) = 0;
    }
    display::TableSlots s = Slots();
    display::RefreshTable(left, s, pictures_);
    view.ShowSelection();
    keys.cursor.Follow();
}

void Form_Main::Table_DragOver(int x, int y) {
    const display::DropPlace place = display::DropPlaceAt(x, y);
    const bool takes = place.kind == display::DropPlace::Kind::Column &&
                       rules::MoveAllowed(table, carriedFrom_, place.number);
    MarkTarget(takes ? place.number : 0);
}

void Form_Main::MarkTarget(int column) {
    if (column == markedColumn_) return;
    markedColumn_ = column;
    if (column == 0) {
        zeiger.SetVisible(false);
        return;
    }
    // Where a selection of that column would show it.
    zeiger.SetLeft(display::ColumnLeft(column) + 210);
    zeiger.SetTop(1440);
    zeiger.SetVisible(true);
}

void Form_Main::EndDrag() {
    carriedFrom_ = kNotCarried;
    MarkTarget(0);
    zeiger.SetLeft(pointerLeft_);
    zeiger.SetTop(pointerTop_);
}

void Form_Main::Table_DragDrop(int x, int y) {
    const int from = carriedFrom_;
    EndDrag();
    if (from == kNotCarried) return;
    const display::DropPlace place = display::DropPlaceAt(x, y);
    const bool fromWaste = from == rules::kWaste;
    // The carried cards were heard when lifted: selecting them again for
    // the release's move is silent.
    auto clickSource = [this, from, fromWaste] {
        quiet_ = true;
        if (fromWaste) {
            Source_Click();
        } else {
            Iv1_Click(from - 1);
        }
        quiet_ = false;
    };
    if (place.kind == display::DropPlace::Kind::Column &&
        rules::MoveAllowed(table, from, place.number)) {
        clickSource();
        Iv1_Click(place.number - 1);
        return;
    }
    // One card only: the double-click sends the exposed card, never a run.
    if (place.kind == display::DropPlace::Kind::Foundation &&
        (fromWaste || table.OpenCount(from) == 1)) {
        clickSource();
        if (fromWaste) {
            Source_DblClick();
        } else {
            Iv1_DblClick(from - 1);
        }
        return;
    }
    // Released over a place that does not take them: the cards go back.
    // Back onto their own column is no move at all.
    const bool ownColumn = place.kind == display::DropPlace::Kind::Column && place.number == from;
    if (place.kind != display::DropPlace::Kind::None && !ownColumn) Sound(display::kSoundRefused);
    RefreshTable();
}

void Form_Main::Table_DragCancel() {
    if (carriedFrom_ == kNotCarried) return;
    EndDrag();
    RefreshTable();
}

}  // namespace shell
