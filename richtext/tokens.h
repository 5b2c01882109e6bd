#pragma once
// The tokens of a rich-text file: braces, control words with their number,
// control symbols, escaped bytes, binary data and plain text bytes. Line ends
// in the file only break its lines and are no tokens.

#include <cstddef>
#include <string_view>

namespace rtf {

// The value of a hex digit, -1 for any other character.
int HexValue(char c);

struct Token {
    enum class Kind { Open, Close, Word, Symbol, Hex, Text, Binary, End };
    Kind kind = Kind::End;
    // Word: its letters.
    std::string_view word;
    bool hasParam = false;
    int param = 0;  // clamped to the range of a 32-bit number
    // Symbol: the character after the backslash; Hex: the byte (when
    // hexDigits > 0); Text: the byte.
    unsigned char byte = 0;
    int hexDigits = 0;
    // Binary: the bytes of \binN, never longer than what is left of the input.
    std::string_view data;
};

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view in) : in_(in) {}
    Token Next();
    // How many hex digits follow before the next control word or brace,
    // blanks and line ends between them skipped.
    std::size_t HexDigitsAhead() const;

  private:
    Token ControlWord();

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace rtf
