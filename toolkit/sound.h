#pragma once
// The game's sounds. They play where the player chose them ("Töne"), and
// while a screen reader listens unless the player chose them off. The part
// that plays them lives in a library of its own, loaded the first time a
// sound is wanted: a game without sounds never loads a sound library.
// Where no sound can be made (no sound server, no device, the library or a
// file missing) the game stays silent and says nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

// The player's choice; unset: sounds while a screen reader listens.
void SetSoundChoice(std::optional<bool> on);
// Whether a sound played now would be heard (by the choice, or the reader).
bool SoundsWanted();
// The sound files (names as for DataFile, "\Ton_Ablage.wav") read and an
// output opened, so that the first sound comes at once; only where sounds
// are wanted.
void PrepareSounds(const std::vector<std::string>& backslashNames);
// Plays the sound where sounds are wanted; returns at once.
void PlaySound(const std::string& backslashName);

namespace testing {
// Hears the name of every sound the game plays, in place of the player
// library; empty: the real one.
void SetSoundListener(std::function<void(const std::string& backslashName)> listener);
}  // namespace testing

}  // namespace tk
