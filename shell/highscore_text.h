#pragma once
// The text of the best-time window: one line per filled place, a blank line,
// then the statistics, as rich text without a header of its own so that it
// takes the view's monospace font and the columns line up.

#include <string>

#include "rules/table_state.h"

namespace besttimes {

// The share of won games in percent with two decimals, held as a 32-bit float
// as the game always has: "28,57%" with a comma as decimal separator; 0 when
// no game was played.
std::string PercentText(rules::Long wins, rules::Long games, const std::string& decimalSeparator);

// The name field: the name left-aligned in exactly 25 characters, cut or
// filled with blanks.
std::string NameField(const std::string& name);

// The date and time of a best time: "22. Apr 2007 14:05", "3. Dez 2026 9:07".
std::string DateText(int day, const std::string& monthAbbreviation, int year, int hour, int minute);

// The whole window text. Backslashes and braces of names and dates are
// escaped, and characters beyond ASCII written as Unicode escapes, so the
// window shows them as typed.
std::string HighscoreText(const rules::TableState& t, const std::string& decimalSeparator);

}  // namespace besttimes
