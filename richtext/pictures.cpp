/*
 * Builds up one picture from the control words, hex digits and binary bytes of its group, then
 * hands it over with its size worked out. Hex and binary data end in the same byte string, and
 * both are dropped once a word has named a kind that cannot be shown.
 */
#include "richtext/pictures.h"

#include <algorithm>

#include "richtext/tokens.h"

namespace rtf {
namespace {

// A picture wider or higher than a page is damage, not layout.
constexpr int kMaxPictureTwips = 22 * 1440;
constexpr int kMaxScalePercent = 1000;

}  // namespace

void PictureReader::Word(std::string_view w, bool hasParam, int param) {
    if (w == "pngblip") {
        p_.kind = Picture::Kind::Png;
    } else if (w == "jpegblip") {
        p_.kind = Picture::Kind::Jpeg;
    } else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "pmmetafile" ||
               w == "dibitmap" || w == "wbitmap") {
        p_.kind = Picture::Kind::Other;
        p_.bytes.clear();
        // Clearing alone may keep the memory, so it is given back too.
        p_.bytes.shrink_to_fit();
    } else if (w == "picwgoal") {
        goalWidth_ = std::clamp(param, 0, kMaxPictureTwips);
    } else if (w == "pichgoal") {
        goalHeight_ = std::clamp(param, 0, kMaxPictureTwips);
    } else if (w == "picscalex" && hasParam) {
        p_.scaleXPercent = std::clamp(param, 1, kMaxScalePercent);
    } else if (w == "picscaley" && hasParam) {
        p_.scaleYPercent = std::clamp(param, 1, kMaxScalePercent);
    }
}

void PictureReader::Reserve(std::size_t digits) {
    // An odd digit count rounds up: 5 digits make room for 3 bytes.
    if (Keeps()) p_.bytes.reserve(p_.bytes.size() + (digits + 1) / 2);
}

void PictureReader::HexText(unsigned char c) {
    const int v = HexValue(char(c));
    if (v < 0 || !Keeps()) return;  // blanks between the digits, or data not kept
    if (nibble_ < 0) {
        nibble_ = v;
        return;
    }
    // The first digit is the high half: '4' then 'F' gives 4 * 16 + 15 = 79.
    p_.bytes += char(nibble_ * 16 + v);
    nibble_ = -1;
}

void PictureReader::Binary(std::string_view data) {
    if (Keeps()) p_.bytes.append(data);
}

Picture PictureReader::Take() {
    Picture p = std::move(p_);
    auto scaled = [](int goal, int percent) {
        // A goal of 1440 at 50 percent gives 720; 31680 at 200 percent is held to 31680.
        return std::min(int(static_cast<long long>(goal) * percent / 100), kMaxPictureTwips);
    };
    p.widthTwips = scaled(goalWidth_, p.scaleXPercent);
    p.heightTwips = scaled(goalHeight_, p.scaleYPercent);
    *this = PictureReader{};
    return p;
}

}  // namespace rtf
