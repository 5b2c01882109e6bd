#pragma once
// The player's options, kept per user in the desktop's configuration folder:
// the table's size, its two looks, the speech, the sounds and the language. A missing, damaged or
// foreign file gives the defaults; a file that cannot be written leaves the game as it is.

#include <optional>
#include <string>

namespace shell {

// The sizes the player steps through, as times the layout's own.
inline constexpr double kTableSizes[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};

struct PlayerOptions {
    double size = 1;
    bool fourColour = false;
    // Unset: high contrast follows the desktop's palette.
    std::optional<bool> highContrast;
    // The table follows the window's size ("An Fenster anpassen").
    bool fitToWindow = false;
    // "Kurze Ansagen": a screen reader's results in their short wording.
    bool shortSpeech = false;
    // The language the game speaks from its next start ("en"); empty for its
    // own German.
    std::string language{};
    // "Töne": the sounds of the table. Unset: on while a screen reader listens.
    std::optional<bool> sounds{};
    bool operator==(const PlayerOptions&) const = default;
};

// $XDG_CONFIG_HOME/doppelpatience/optionen.conf, or under $HOME/.config where
// XDG_CONFIG_HOME is unset or not an absolute path; empty without either.
std::string PlayerOptionsFile();

// The text of the file: one "name=value" a line. Lines it does not know,
// values out of range and anything that is not text are left out, each for
// its default.
PlayerOptions ParsePlayerOptions(const std::string& text);
std::string FormatPlayerOptions(const PlayerOptions& options);

PlayerOptions ReadPlayerOptions(const std::string& file);
// Written whole into a new file of its own beside the old one, flushed to the
// disk and renamed over it, the folders made private to the user where
// missing; through a symbolic link, the file it leads to is replaced and the
// link stays. False where that fails.
// Loads the language the game speaks from its start: the one asked for on
// the command line for this run, else the player's kept choice, else German
// (which needs nothing loaded). A kept language the game no longer has
// leaves it German.
void LoadStartLanguage(const std::string& fromCommandLine);
// Written whole beside the old one and renamed over it, the folders made
// private to the user where missing; false where that fails.
bool WritePlayerOptions(const std::string& file, const PlayerOptions& options);

}  // namespace shell
