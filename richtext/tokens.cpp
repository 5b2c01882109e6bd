/*
 * Cuts the input into tokens, one per call to Next, with a position that only moves forward. Next
 * handles braces, text bytes, symbols and escaped bytes itself and hands a backslash followed by a
 * letter to ControlWord. A token's word and data are views into the input, so its buffer must
 * outlive them. At the end of the input each further call returns an End token again.
 */
#include "richtext/tokens.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rtf {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Token Tokenizer::Next() {
    Token t;
    while (pos_ < in_.size() && (in_[pos_] == '\r' || in_[pos_] == '\n')) ++pos_;
    if (pos_ >= in_.size()) return t;
    const auto c = static_cast<unsigned char>(in_[pos_++]);
    switch (c) {
        case '{':
            t.kind = Token::Kind::Open;
            return t;
        case '}':
            t.kind = Token::Kind::Close;
            return t;
        case '\\':
            break;
        default:
            t.kind = Token::Kind::Text;
            t.byte = c;
            return t;
    }
    // A backslash at the very end stands for nothing.
    if (pos_ >= in_.size()) return t;
    if (IsLetter(in_[pos_])) return ControlWord();
    // Line ends are skipped only before a token starts, so a backslash right before one gives a
    // Symbol holding that line end.
    const auto s = static_cast<unsigned char>(in_[pos_++]);
    if (s != '\'') {
        t.kind = Token::Kind::Symbol;
        t.byte = s;
        return t;
    }
    t.kind = Token::Kind::Hex;
    int byte = 0;
    // Takes at most two digits and leaves the rest: \'4x gives byte 4 with hexDigits 1, and x
    // follows as Text.
    while (t.hexDigits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
        byte = byte * 16 + HexValue(in_[pos_++]);
        ++t.hexDigits;
    }
    t.byte = static_cast<unsigned char>(byte);
    return t;
}

std::size_t Tokenizer::HexDigitsAhead() const {
    std::size_t digits = 0;
    for (std::size_t i = pos_; i < in_.size(); ++i) {
        const char c = in_[i];
        if (HexValue(c) >= 0) {
            ++digits;
        } else if (c != ' ' && c != '\r' && c != '\n' && c != '\t') {
            break;
        }
    }
    return digits;
}

Token Tokenizer::ControlWord() {
    Token t;
    t.kind = Token::Kind::Word;
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    t.word = in_.substr(start, pos_ - start);
    bool negative = false;
    std::int64_t value = 0;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        t.hasParam = true;
        // Once past 2147483647 the value stops growing, so it cannot overflow 64 bits, while the
        // remaining digits are still consumed as part of the word.
        if (value <= std::numeric_limits<std::int32_t>::max()) {
            value = value * 10 + (in_[pos_] - '0');
        }
        ++pos_;
    }
    if (negative) value = -value;
    t.param = int(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
    // One blank ends the word and belongs to it.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (t.word == "bin") {
        // Binary data: its bytes are not tokens, whatever they hold.
        const std::size_t n = t.hasParam && t.param > 0 ? std::size_t(t.param) : 0;
        t.kind = Token::Kind::Binary;
        // The blank ending the word is already skipped, so \bin3 abc yields exactly abc; a missing
        // or negative count yields no bytes.
        t.data = in_.substr(pos_, std::min(n, in_.size() - pos_));
        pos_ += t.data.size();
    }
    return t;
}

}  // namespace rtf
