#include "result_speech.h"

#include "display/display_texts.h"
#include "display/place_texts.h"
#include "display/result_texts.h"
#include "shell/place_click.h"
#include "shell/table_places.h"

namespace shell {

namespace {

std::string StepResult(TablePlace place, int column, bool doubleClickStep, bool doubleClick,
                       const rules::TableState& before, const rules::TableState& after,
                       display::Wording wording) {
    switch (place) {
        case TablePlace::Stock:
            return display::StockClickResult(before, after, wording);
        case TablePlace::Waste:
            if (doubleClickStep) return display::DoubleClickResult(before, after, 0, wording);
            // The first half of a double-click selects: the double-click says
            // where the card went.
            return doubleClick ? "" : display::WasteClickResult(before, after);
        case TablePlace::Column:
            return doubleClickStep
                       ? display::DoubleClickResult(before, after, column, wording)
                       : display::ColumnClickResult(before, after, column, doubleClick, wording);
        case TablePlace::Foundation:
            break;
    }
    return "";
}

}  // namespace

ResultSpeech::ResultSpeech(const rules::TableState& table, const PlaceSlots& slots,
                           std::function<void(const std::string&)> say)
    : table_(table), slots_(slots), say_(std::move(say)) {}

std::string ResultSpeech::Clicked(TablePlace place, int number, bool doubleClick, bool& won) {
    tk::Image& slot = slots_.Of(place, number);
    if (!tk::ScreenReaderListening()) {
        ClickPlace(slot, doubleClick);
        return "";
    }
    std::string said;
    ClickPlace(slot, doubleClick, [&](bool doubleClickStep, const std::function<void()>& step) {
        const rules::TableState before = table_;
        step();
        // A win has had its own words (the name prompt, the congratulation)
        // by the time its step returns: the last card is not told after them.
        if (!before.GameWon && table_.GameWon) won = true;
        const std::string part =
            StepResult(place, number, doubleClickStep, doubleClick, before, table_, wording_);
        if (part.empty()) return;
        if (!said.empty()) said += "; ";
        said += part;
    });
    return said;
}

std::string ResultSpeech::Unchanged(TablePlace place, int number) const {
    if (table_.DrawCount <= 0) return display::texts::NoGameYet();
    switch (place) {
        case TablePlace::Foundation:
            return display::FoundationClickResult(table_, number);
        case TablePlace::Stock:
            // The stock always does something once dealt: it turns, turns
            // over, or its message box has said that it cannot.
            return "";
        case TablePlace::Waste:
        case TablePlace::Column:
            break;
    }
    return PlaceInWords(table_, place, number);
}

void ResultSpeech::Click(TablePlace place, int number, bool doubleClick) {
    bool won = false;
    const std::string said = Clicked(place, number, doubleClick, won);
    if (!tk::ScreenReaderListening() || won || tk::ProgramEnding()) return;
    Say(said.empty() ? Unchanged(place, number) : said);
}

void ResultSpeech::Lay(TablePlace place, int number, int target) {
    const bool listening = tk::ScreenReaderListening();
    if (place != TablePlace::Column && place != TablePlace::Waste) {
        if (listening) Say(display::texts::NothingToLay());
        return;
    }
    if (place == TablePlace::Column && number == target) {
        if (listening) Say(display::texts::LaidOnItself());
        return;
    }
    const int source = place == TablePlace::Waste ? rules::kWaste : number;
    bool won = false;
    // Another selection goes first, as a click on it drops it.
    for (int s = 0; s <= rules::kColumns; ++s) {
        if (s == source || !table_.Selected(s)) continue;
        Clicked(s == rules::kWaste ? TablePlace::Waste : TablePlace::Column, s, false, won);
    }
    if (!table_.Selected(source)) {
        const std::string said = Clicked(place, number, false, won);
        // Nothing to lay there (a waiting card turned, an empty place): the
        // click says what it did.
        if (!table_.Selected(source)) {
            if (listening && !tk::ProgramEnding())
                Say(said.empty() ? Unchanged(place, number) : said);
            return;
        }
    }
    Click(TablePlace::Column, target, false);
}

void ResultSpeech::DropSelection() {
    for (int s = 0; s <= rules::kColumns; ++s) {
        if (!table_.Selected(s)) continue;
        Click(s == rules::kWaste ? TablePlace::Waste : TablePlace::Column, s, false);
        return;
    }
    if (tk::ScreenReaderListening()) Say(display::texts::NothingSelected());
}

void ResultSpeech::Say(const std::string& words) {
    if (words.empty()) return;
    last_ = words;
    say_(words);
}

void ResultSpeech::Repeat() {
    if (!tk::ScreenReaderListening()) return;
    if (last_.empty()) {
        say_(display::texts::NothingSaidYet());
        return;
    }
    say_(last_);
}

}  // namespace shell
