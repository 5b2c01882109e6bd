#pragma once
// The best-time file holds its texts in the Windows-1252 code page, one byte
// per character; the game holds them as UTF-8. These two conversions are the
// only place where the two meet.

#include <string>
#include <string_view>

namespace besttimes {

// Every one of the 256 bytes has a character: 0x80 to 0x9F as the code page's
// table has them, and its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// as the control characters U+0081 etc., so any file reads and writes back whole.
std::string Windows1252ToUtf8(std::string_view bytes);

// A character the code page cannot hold becomes "?", and so does each byte of
// a broken UTF-8 sequence; nothing else changes.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace besttimes
