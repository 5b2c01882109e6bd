#include "tools/cardgen/bmp_writer.h"

#include <cstdint>

namespace cardgen {
namespace {

void Put16(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}
void Put32(QByteArray& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kV5HeaderSize = 124;

}  // namespace

QByteArray EncodeBmpWithAlpha(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto w = static_cast<std::uint32_t>(image.width());
    const auto h = static_cast<std::uint32_t>(image.height());
    const std::uint32_t dataSize = w * h * 4;
    const std::uint32_t offset = kFileHeaderSize + kV5HeaderSize;
    QByteArray out;
    out.append("BM", 2);
    Put32(out, offset + dataSize);
    Put32(out, 0);  // reserved
    Put32(out, offset);
    Put32(out, kV5HeaderSize);
    Put32(out, w);
    Put32(out, h);  // positive: the rows are stored bottom up
    Put16(out, 1);  // planes
    Put16(out, 32);
    Put32(out, 3);  // BI_BITFIELDS
    Put32(out, dataSize);
    Put32(out, static_cast<std::uint32_t>(image.dotsPerMeterX()));
    Put32(out, static_cast<std::uint32_t>(image.dotsPerMeterY()));
    Put32(out, 0);                              // colours used
    Put32(out, 0);                              // important colours
    Put32(out, 0x00ff0000u);                    // red mask
    Put32(out, 0x0000ff00u);                    // green mask
    Put32(out, 0x000000ffu);                    // blue mask
    Put32(out, 0xff000000u);                    // alpha mask
    Put32(out, 0x73524742u);                    // colour space 'sRGB'
    for (int i = 0; i < 9; ++i) Put32(out, 0);  // end points, unused with sRGB
    for (int i = 0; i < 3; ++i) Put32(out, 0);  // gamma, unused with sRGB
    Put32(out, 4);                              // rendering intent: LCS_GM_IMAGES
    Put32(out, 0);                              // profile data
    Put32(out, 0);                              // profile size
    Put32(out, 0);                              // reserved
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) Put32(out, line[x]);  // B, G, R, A in the file
    }
    return out;
}

}  // namespace cardgen
