#include "toolkit_texts.h"

#include "language.h"

namespace tk::texts {

std::string OkButton() { return Tr("message box", "OK"); }
std::string CancelButton() { return Tr("message box", "Abbrechen"); }
std::string YesButton() { return Tr("message box", "Ja"); }
std::string NoButton() { return Tr("message box", "Nein"); }

//: The name of a place's action on the screen reader's list: a single click.
std::string ClickAction() { return Tr("screen reader", "Klick"); }
//: The name of a place's action on the screen reader's list: a double-click.
std::string DoubleClickAction() { return Tr("screen reader", "Doppelklick"); }
//: What the click action does, and the key that does the same.
std::string ClickDescription() {
    return Tr("screen reader", "wie ein Mausklick auf diese Stelle, wie die Taste K");
}
//: What the double-click action does, and the key that does the same.
std::string DoubleClickDescription() {
    return Tr("screen reader", "wie ein Doppelklick auf diese Stelle, wie die Taste D");
}

}  // namespace tk::texts
