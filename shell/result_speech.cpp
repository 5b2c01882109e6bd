#include "result_speech.h"

#include "display/result_texts.h"
#include "shell/place_click.h"

namespace shell {

namespace {

std::string StepResult(TablePlace place, int column, bool doubleClickStep, bool doubleClick,
                       const rules::TableState& before, const rules::TableState& after) {
    switch (place) {
        case TablePlace::Stock:
            return display::StockClickResult(before, after);
        case TablePlace::Waste:
            // A click on the waste only selects: the waste says so itself.
            return doubleClickStep ? display::DoubleClickResult(before, after, 0) : "";
        case TablePlace::Column:
            return doubleClickStep ? display::DoubleClickResult(before, after, column)
                                   : display::ColumnClickResult(before, after, column, doubleClick);
        case TablePlace::Foundation:
            break;
    }
    return "";
}

}  // namespace

ResultSpeech::ResultSpeech(const rules::TableState& table,
                           std::function<void(const std::string&)> say)
    : table_(table), say_(std::move(say)) {}

void ResultSpeech::Click(TablePlace place, int column, tk::Image& slot, bool doubleClick) {
    if (!tk::ScreenReaderListening()) {
        ClickPlace(slot, doubleClick);
        return;
    }
    std::string said;
    bool won = false;
    ClickPlace(slot, doubleClick, [&](bool doubleClickStep, const std::function<void()>& step) {
        const rules::TableState before = table_;
        step();
        // A win has had its own words (the name prompt, the congratulation)
        // by the time its step returns: the last card is not told after them.
        if (!before.GameWon && table_.GameWon) won = true;
        const std::string part =
            StepResult(place, column, doubleClickStep, doubleClick, before, table_);
        if (part.empty()) return;
        if (!said.empty()) said += "; ";
        said += part;
    });
    if (!said.empty() && !won && !tk::ProgramEnding()) say_(said);
}

}  // namespace shell
