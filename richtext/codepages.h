#pragma once
// Character sets a rich-text file may write its 8-bit text in.

namespace rtf {

// The Unicode code points of bytes 0x80 to 0xFF in the given Windows (or DOS,
// or Mac 10000) code page, 0 for an undefined byte; nullptr for a code page
// that is not known here (the reader then falls back to Windows-1252).
const char16_t* UpperHalf(int codePage);

// What a byte shows in a symbol-charset font (\fcharset2): Symbol maps to
// Greek letters, arrows, card suits and bullets; Wingdings to its bullets and
// boxes. A byte with no known picture shows a bullet in Wingdings (where such
// fonts are used for list labels); in Symbol, its other printable ASCII bytes
// show as themselves and 0 (nothing) is returned for the rest.
char32_t SymbolChar(unsigned char byte, bool wingdings);

// What a character of the private-use block U+F020 to U+F0FF stands for
// where no symbol font is selected: word processors write a symbol font's
// bytes there, and keep doing so for list labels after switching back to a
// text font. The bullets they take from Wingdings show as those; everything
// else as the Symbol font shows it. 0 when the byte stands for nothing known.
char32_t PrivateUseSymbol(unsigned char byte);

}  // namespace rtf
