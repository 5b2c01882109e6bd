/*
 * Turns a picture's file name into pixels: the name picks one drawing function, and the finished
 * image is copied into a plain buffer that callers can use without Qt. A name that matches nothing
 * yields a null image, which becomes the false result.
 */
#include "cardart/named_picture.h"

#include <QImage>
#include <QString>
#include <cstring>

#include "cardart/drawing.h"

namespace cardgen {

namespace {

// The image for a file's name, or a null image.
QImage Draw(const QString& name, double scale, const Look& look) {
    if (name == QLatin1String("Back_ganz.bmp")) return DrawBack(scale, look);
    if (name == QLatin1String("Back_verdeckt.bmp")) return DrawBackStrip(scale, look);
    if (name == QLatin1String("Leer.bmp")) return DrawEmpty(scale, look);
    if (name == QLatin1String("zeiger.bmp")) return DrawPointer(scale, look);
    if (name == QLatin1String("diddle.jpg")) return DrawWin(scale);
    if (name == QLatin1String("skull.gif")) return DrawLoss(scale);
    const struct {
        Suit suit;
        const char* word;
    } suits[] = {{Suit::Herz, "Herz_"}, {Suit::Pick, "Pick_"}, {Suit::Karo, "Karo_"},
                 {Suit::Kreuz, "Kreuz_"}};
    // Ranks run from 1 to 13 and RankWord supplies the middle part of each name, so this tries 52
    // names.
    for (const auto& s : suits) {
        for (int rank = 1; rank <= 13; ++rank) {
            if (name == QLatin1String(s.word) + RankWord(rank) + QLatin1String(".bmp")) {
                return DrawFace(s.suit, rank, scale, look);
            }
        }
    }
    return QImage();
}

}  // namespace

bool DrawNamedPicture(const std::string& fileName, double scale, const Look& look, Pixels& out) {
    // Written as a negated range so that a NaN scale is refused as well; out is still untouched
    // here.
    if (!(scale > 0 && scale <= 16)) return false;
    QImage image = Draw(QString::fromStdString(fileName), scale, look);
    if (image.isNull()) return false;
    out.alpha = image.hasAlphaChannel();
    // Both formats use 32 bits a pixel, which the four-byte row copy below relies on.
    image = image.convertToFormat(out.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    out.width = image.width();
    out.height = image.height();
    out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.argb.data() + static_cast<std::size_t>(y) * out.width, image.constScanLine(y),
                    static_cast<std::size_t>(out.width) * 4);
    }
    return true;
}

// rgb() sets the top byte to 0xFF, so the mask clears it.
std::uint32_t TableColourRgb(const Look& look) { return TableColour(look).rgb() & 0xFFFFFFu; }

}  // namespace cardgen
