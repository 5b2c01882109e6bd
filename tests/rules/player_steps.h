#pragma once
// What a player does with the mouse, step by step, as the window receives it.
// Columns are named by their slot Index 0 to 9 (column Index + 1).

namespace player {

enum class Action {
    ClickColumn,        // a click on any face-up card or the empty place of a column
    DoubleClickColumn,  // a double-click on the exposed card of a column
    ClickStock,         // a click on the stock
    ClickWaste,         // a click on the waste
    DoubleClickWaste,   // a double-click on the waste
};

struct Step {
    Action action;
    int index;  // the column's slot Index; 0 for the stock and the waste
};

}  // namespace player
