#pragma once
// Every text of the toolkit a player meets, in the loaded language: the
// buttons of the message boxes and the actions a screen reader offers on a
// place. A translator finds the toolkit's words here and nowhere else.

#include <string>

namespace tk::texts {

// The message boxes' buttons.
std::string OkButton();      // "OK"
std::string CancelButton();  // "Abbrechen"
std::string YesButton();     // "Ja"
std::string NoButton();      // "Nein"

// A place's two actions as a screen reader names and explains them.
std::string ClickAction();             // "Klick"
std::string DoubleClickAction();       // "Doppelklick"
std::string ClickDescription();        // "wie ein Mausklick auf diese Stelle, ..."
std::string DoubleClickDescription();  // "wie ein Doppelklick auf diese Stelle, ..."

}  // namespace tk::texts
