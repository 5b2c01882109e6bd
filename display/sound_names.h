#pragma once
// The game's sounds, files in the program folder beside the pictures, named
// as they are: with a leading backslash, joined to the folder by the toolkit.
// tools/soundgen makes them.

namespace display {

inline constexpr const char* kSoundFoundation = "\\Ton_Ablage.wav";  // a card onto a foundation
inline constexpr const char* kSoundRefused = "\\Ton_Nein.wav";       // a move the table refuses
inline constexpr const char* kSoundStockTurn = "\\Ton_Karte.wav";    // cards turned onto the waste
inline constexpr const char* kSoundHeld = "\\Ton_Halten.wav";  // a run or the waste's card held
inline constexpr const char* kSoundTurnOver = "\\Ton_Umdrehen.wav";  // the waste back to the stock
inline constexpr const char* kSoundLost = "\\Ton_Verloren.wav";      // the stock cannot turn again
inline constexpr const char* kSoundWon = "\\Ton_Gewonnen.wav";

inline constexpr const char* kSounds[] = {kSoundFoundation, kSoundRefused,  kSoundStockTurn,
                                          kSoundHeld,       kSoundTurnOver, kSoundLost,
                                          kSoundWon};

}  // namespace display
