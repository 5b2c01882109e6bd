#pragma once
// The game's pictures by the names of their files, drawn at any scale and in
// any look while the game runs; no Qt type in sight.

#include <cstdint>
#include <string>
#include <vector>

#include "cardart/look.h"

namespace cardgen {

struct Pixels {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
};

// The picture the game reads from the file of this name ("Herz_1.bmp",
// "Back_verdeckt.bmp", "zeiger.bmp", "diddle.jpg", ...) at the scale: at 1 and 2
// the pixels of the file in data/ (the JPEG's before its compression). False
// for a name that is none of the game's pictures.
bool DrawNamedPicture(const std::string& fileName, double scale, const Look& look, Pixels& out);
// The table's colour round the pictures in the look, 0x00RRGGBB.
std::uint32_t TableColourRgb(const Look& look);

}  // namespace cardgen
