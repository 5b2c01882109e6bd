// A small GIF encoder: Qt reads GIF but cannot write it, and the loss picture
// of the game is a GIF file.
#pragma once

#include <QByteArray>
#include <QImage>

namespace cardgen {

// Maps every pixel of an opaque picture to the nearest colour of a fixed
// 256-colour palette (a 6 x 6 x 6 colour cube and 40 greys) and encodes it
// as one GIF89a image with LZW-compressed data. The same picture always gives
// the same bytes.
QByteArray EncodeGif(const QImage& picture);

// The picture as a GIF decoder shows it: every pixel replaced by its palette
// colour. Used to check that the encoded file reads back pixel for pixel.
QImage QuantizeForGif(const QImage& picture);

}  // namespace cardgen
