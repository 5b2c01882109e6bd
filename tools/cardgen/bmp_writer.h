// A BMP writer for pictures with a transparent surround: Qt writes every BMP
// with 24 bits per pixel and drops the alpha channel.
#pragma once

#include <QByteArray>
#include <QImage>

namespace cardgen {

// The picture as a 32-bit BMP with a BITMAPV5HEADER: bit fields for red,
// green, blue and an alpha mask, rows bottom up, not premultiplied, sRGB.
QByteArray EncodeBmpWithAlpha(const QImage& picture);

}  // namespace cardgen
