#pragma once
// Card codes: 1 to 52 is a card, 0 is no card. Two packs share the 52 codes, so
// every code occurs twice in a game and the two copies are interchangeable.
//   suit block (code - 1) / 13: 0 Herz, 1 Pick, 2 Karo, 3 Kreuz
//   rank (code - 1) % 13 + 1:   1 ace, 2..10, 11 Bube, 12 Dame, 13 Koenig

#include <cstdint>

namespace rules {

using CardCode = std::int16_t;

inline constexpr int kHerz = 0;
inline constexpr int kPick = 1;
inline constexpr int kKaro = 2;
inline constexpr int kKreuz = 3;

constexpr bool IsCard(int code) { return code >= 1 && code <= 52; }

// Precondition: IsCard(code).
constexpr int SuitBlock(int code) { return (code - 1) / 13; }
constexpr int Rank(int code) { return (code - 1) % 13 + 1; }
constexpr bool IsRed(int code) { return IsCard(code) && SuitBlock(code) % 2 == 0; }
constexpr bool IsBlack(int code) { return IsCard(code) && SuitBlock(code) % 2 == 1; }
constexpr bool IsKing(int code) { return IsCard(code) && Rank(code) == 13; }
constexpr bool IsAce(int code) { return IsCard(code) && Rank(code) == 1; }
constexpr int CodeOf(int suitBlock, int rank) { return 13 * suitBlock + rank; }

}  // namespace rules
