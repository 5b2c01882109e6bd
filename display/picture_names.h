#pragma once
// The picture files of the table, all in the program folder. Names are written
// with a leading backslash, as the game has always named them; the toolkit
// joins them to the folder with this system's separator.

#include <string>

namespace display {

inline constexpr const char* kEmptyPlace = "\\Leer.bmp";            // an empty place
inline constexpr const char* kWholeBack = "\\Back_ganz.bmp";        // stock; a waiting card
inline constexpr const char* kHiddenStrip = "\\Back_verdeckt.bmp";  // a face-down strip
inline constexpr const char* kPointer = "\\zeiger.bmp";             // the selection pointer
inline constexpr const char* kWinPicture = "\\diddle.jpg";
inline constexpr const char* kLossPicture = "\\skull.gif";

// "\Herz_1.bmp" … "\Kreuz_K.bmp" for codes 1 to 52; the empty string otherwise.
std::string CardImageName(int code);
// The full path of a card's face picture; the empty string for a code outside 1 to 52.
std::string CardImageFile(int code);

}  // namespace display
