#include "picture_header.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace tk {

namespace {

using Bytes = std::array<unsigned char, 32>;

unsigned Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::int32_t Le32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}
unsigned Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
std::uint32_t Be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<PictureSize> Sized(long long width, long long height) {
    // Larger than any decoder here takes; such a header is not believed.
    constexpr long long kMost = 1 << 15;
    if (width <= 0 || height <= 0 || width > kMost || height > kMost) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool BmpDepth(unsigned planes, unsigned bits) {
    return planes == 1 &&
           (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// "BM", the file header (14 bytes), then the info header: its own size first;
// the old 12-byte form has 16-bit sizes, every later one 32-bit sizes with a
// negative height for a top-down picture. One plane and a depth a decoder
// knows, too.
std::optional<PictureSize> Bmp(const Bytes& b, std::size_t n) {
    if (n < 30) return std::nullopt;
    const std::int32_t infoSize = Le32(&b[14]);
    if (infoSize == 12) {
        if (!BmpDepth(Le16(&b[22]), Le16(&b[24]))) return std::nullopt;
        return Sized(Le16(&b[18]), Le16(&b[20]));
    }
    if (infoSize < 40 || !BmpDepth(Le16(&b[26]), Le16(&b[28]))) return std::nullopt;
    return Sized(Le32(&b[18]), std::llabs(static_cast<long long>(Le32(&b[22]))));
}

// The signature, then the IHDR chunk: length, type, width, height.
std::optional<PictureSize> Png(const Bytes& b, std::size_t n) {
    if (n < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        return std::nullopt;
    }
    return Sized(Be32(&b[16]), Be32(&b[20]));
}

// "GIF87a" or "GIF89a", then the logical screen, which is the size of the
// decoded picture.
std::optional<PictureSize> Gif(const Bytes& b, std::size_t n) {
    if (n < 10) return std::nullopt;
    return Sized(Le16(&b[6]), Le16(&b[8]));
}

// Markers from the start of the file to the first frame header (SOF0 to
// SOF15 without DHT, JPG and DAC), skipping each segment by its length.
std::optional<PictureSize> Jpeg(std::ifstream& in) {
    in.clear();
    in.seekg(2);
    for (int segments = 0; segments < 1000; ++segments) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        while (c == 0xFF) c = in.get();  // fill bytes
        if (c == std::char_traits<char>::eof()) return std::nullopt;
        const int marker = c;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before a frame
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        const unsigned length = Be16(len);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char sof[5];
            if (length < 7 || !in.read(reinterpret_cast<char*>(sof), 5)) return std::nullopt;
            return Sized(Be16(&sof[3]), Be16(&sof[1]));
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b{};
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n >= 2 && b[0] == 'B' && b[1] == 'M') return Bmp(b, n);
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::equal(kPng, kPng + 8, b.begin())) return Png(b, n);
    if (n >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' &&
        (b[4] == '7' || b[4] == '9') && b[5] == 'a') {
        return Gif(b, n);
    }
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Jpeg(in);
    return std::nullopt;
}

}  // namespace tk
