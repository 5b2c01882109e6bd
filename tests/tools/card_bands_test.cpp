// At the large scales a picture is drawn in bands of rows, to keep its samples small:
// the pixels must be those of the same drawing made in one pass, wherever a
// band's edge falls (through a suit, an index, a clipped lattice, a shaded
// fill) and however many rows a band holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>
#include <cstddef>
#include <cstdint>

#include "cardart/drawing.h"

namespace {

using cardgen::Canvas;
using cardgen::Suit;

// The shapes a card is made of, and the shaded fills of the result pictures.
QImage Draw(double scale, bool alpha, std::size_t bandBytes) {
    Canvas canvas(cardgen::Scaled(72, scale), cardgen::Scaled(96, scale), scale,
                  alpha ? QColor(Qt::transparent) : cardgen::kTableGreen, alpha);
    return canvas.Draw(
        [&](QPainter& p) {
            QPainterPath whole;
            whole.addRoundedRect(QRectF(0.5, 0.5, 71, 95), 4, 4);
            canvas.FillShaded(
                whole, cardgen::LinearGradient(QPointF(0, 0), QPointF(0, 96), QColor(120, 190, 250),
                                               QColor(255, 244, 200)));
            p.save();
            p.setClipRect(QRectF(4, 30, 64, 40));
            p.setPen(QPen(QColor(70, 104, 182), 1.0));
            for (int d = -96; d < 168; d += 6) p.drawLine(QPointF(d, 0), QPointF(d + 96, 96));
            p.restore();
            cardgen::DrawIndexText(p, QStringLiteral("10"), 3, 3, QColor(200, 0, 0));
            cardgen::DrawSuit(p, Suit::Kreuz, QRectF(20, 20, 32, 36), QColor(0, 0, 0));
            p.save();
            p.translate(72, 96);
            p.rotate(180);
            cardgen::DrawIndexSuit(p, Suit::Pick, QPointF(3, 17), scale, QColor(0, 0, 0));
            p.restore();
            QPainterPath cheek;
            cheek.addEllipse(QPointF(36, 60), 20, 14);
            canvas.FillShaded(cheek, cardgen::Translucent(QColor(255, 130, 110, 150)));
            canvas.FillShaded(cheek,
                              cardgen::RadialGradient(QPointF(30, 55), 25, QColor(255, 240, 120),
                                                      QColor(255, 190, 0)));
            p.setPen(QPen(QColor(0, 86, 0), 1.0));
            p.drawLine(QPointF(10, 48), QPointF(62, 48));
        },
        bandBytes);
}

TEST(CardBands, PicturesDrawnInBandsMatchOnePass) {
    for (const double scale : {2.5, 3.0, 4.0, 5.0}) {
        for (const bool alpha : {false, true}) {
            const QImage whole = Draw(scale, alpha, SIZE_MAX);
            const std::size_t pixelRow = static_cast<std::size_t>(whole.width()) * 4 * 4 * 4;
            // One row a band, seven (not a divisor of the height), and the
            // game's own budget.
            for (const std::size_t bandBytes : {pixelRow, 7 * pixelRow, Canvas::kBandBytes}) {
                const QImage banded = Draw(scale, alpha, bandBytes);
                ASSERT_EQ(banded.size(), whole.size());
                ASSERT_EQ(banded.format(), whole.format());
                int differ = 0, firstRow = -1;
                for (int y = 0; y < whole.height(); ++y) {
                    for (int x = 0; x < whole.width(); ++x) {
                        if (banded.pixel(x, y) == whole.pixel(x, y)) continue;
                        if (firstRow < 0) firstRow = y;
                        ++differ;
                    }
                }
                EXPECT_EQ(differ, 0) << "at " << scale << "x, alpha " << alpha << ", bands of "
                                     << bandBytes / pixelRow << " rows: first in row " << firstRow;
            }
        }
    }
}

// The shaded fills show through: a banded picture is not the table's green.
TEST(CardBands, BandedPictureCarriesTheDrawing) {
    const QImage picture = Draw(4.0, false, Canvas::kBandBytes);
    EXPECT_NE(picture.pixel(picture.width() / 2, 10), cardgen::kTableGreen.rgb());
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() - 10),
              cardgen::kTableGreen.rgb());
}

}  // namespace
