#pragma once
// How the pictures look, without Qt: the game's options reach the drawing here.

namespace cardgen {

// The default is what the files in data/ show; the player may ask for four
// suit colours and for high contrast.
struct Look {
    // Pik black, Herz red, Karo blue, Kreuz green, as four-colour decks print
    // them; the blue leans to violet and the green to teal, so that every eye
    // tells the four apart.
    bool fourColour = false;
    // A black table, cards and places with edges that stand out against it
    // and against one another, a pointer with a heavy outline.
    bool highContrast = false;
    // The letters the court cards print: the German pack's B (Bube), D (Dame)
    // and K (König), or the English J, Q, K; the ace's A is the same in both.
    enum class Letters { German, English };
    Letters letters = Letters::German;
    bool operator==(const Look&) const = default;
};

}  // namespace cardgen
