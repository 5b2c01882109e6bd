#include "tools/cardgen/gif_writer.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cardgen {
namespace {

using Palette = std::array<QRgb, 256>;

const Palette& FixedPalette() {
    static const Palette palette = [] {
        Palette p{};
        int n = 0;
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    p[n++] = qRgb(r * 51, g * 51, b * 51);
                }
            }
        }
        // Greys between the cube's own six, for the soft edges of bone and shadow.
        for (int i = 0; i < 40; ++i) {
            const int v = 3 + i * 249 / 39;
            p[n++] = qRgb(v, v, v);
        }
        return p;
    }();
    return palette;
}

std::uint8_t NearestIndex(QRgb colour, std::unordered_map<QRgb, std::uint8_t>& memo) {
    const auto found = memo.find(colour);
    if (found != memo.end()) {
        return found->second;
    }
    const Palette& palette = FixedPalette();
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        // Green counts most for the eye, blue least.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    memo.emplace(colour, static_cast<std::uint8_t>(best));
    return static_cast<std::uint8_t>(best);
}

std::vector<std::uint8_t> Indices(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, std::uint8_t> memo;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            indices.push_back(NearestIndex(line[x] | 0xff000000u, memo));
        }
    }
    return indices;
}

// Packs variable-width codes least significant bit first, as GIF wants them.
class BitWriter {
  public:
    void Put(int code, int width) {
        buffer_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xff));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    std::vector<std::uint8_t> Finish() {
        if (bits_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xff));
        }
        return std::move(bytes_);
    }

  private:
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
    std::vector<std::uint8_t> bytes_;
};

constexpr int kMinCodeSize = 8;
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCodes = 4096;

std::vector<std::uint8_t> Lzw(const std::vector<std::uint8_t>& indices) {
    BitWriter out;
    // table[prefix * 256 + byte] is the code of that string, or 0 when unknown
    // (0 is never a string code, the single bytes are codes 0..255 themselves).
    std::vector<std::uint16_t> table(static_cast<std::size_t>(kMaxCodes) * 256, 0);
    int next = kEnd + 1;
    int width = kMinCodeSize + 1;
    out.Put(kClear, width);
    if (indices.empty()) {
        out.Put(kEnd, width);
        return out.Finish();
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const int byte = indices[i];
        const std::size_t key = static_cast<std::size_t>(prefix) * 256 + byte;
        if (table[key] != 0) {
            prefix = table[key];
            continue;
        }
        out.Put(prefix, width);
        if (next < kMaxCodes) {
            table[key] = static_cast<std::uint16_t>(next++);
            // The decoder learns each new string one code later than we do, so
            // the width grows once the table holds a code the old width cannot.
            if (next > (1 << width) && width < 12) {
                ++width;
            }
        } else {
            // A full table starts over, so long pictures keep compressing.
            out.Put(kClear, width);
            std::fill(table.begin(), table.end(), 0);
            next = kEnd + 1;
            width = kMinCodeSize + 1;
        }
        prefix = byte;
    }
    out.Put(prefix, width);
    out.Put(kEnd, width);
    return out.Finish();
}

void PutWord(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

QImage QuantizeForGif(const QImage& picture) {
    const std::vector<std::uint8_t> indices = Indices(picture);
    QImage shown(picture.size(), QImage::Format_RGB32);
    std::size_t i = 0;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            line[x] = FixedPalette()[indices[i++]];
        }
    }
    return shown;
}

QByteArray EncodeGif(const QImage& picture) {
    QByteArray gif("GIF89a");
    PutWord(gif, picture.width());
    PutWord(gif, picture.height());
    gif.append(static_cast<char>(0xf7));  // global colour table of 256, 8 bits per primary
    gif.append('\0');                     // background colour index
    gif.append('\0');                     // square pixels
    for (QRgb colour : FixedPalette()) {
        gif.append(static_cast<char>(qRed(colour)));
        gif.append(static_cast<char>(qGreen(colour)));
        gif.append(static_cast<char>(qBlue(colour)));
    }
    gif.append(',');  // image descriptor: the whole screen, not interlaced
    PutWord(gif, 0);
    PutWord(gif, 0);
    PutWord(gif, picture.width());
    PutWord(gif, picture.height());
    gif.append('\0');
    gif.append(static_cast<char>(kMinCodeSize));
    const std::vector<std::uint8_t> data = Lzw(Indices(picture));
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.append(static_cast<char>(n));
        gif.append(reinterpret_cast<const char*>(data.data() + at), static_cast<qsizetype>(n));
    }
    gif.append('\0');  // end of the image data
    gif.append(';');   // trailer
    return gif;
}

}  // namespace cardgen
