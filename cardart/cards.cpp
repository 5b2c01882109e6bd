// The card faces, the back, the face-down strip, the empty place and the
// selection pointer.
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <vector>

#include "cardart/drawing.h"

namespace cardgen {
namespace {

constexpr int kCardW = 72;
constexpr int kCardH = 96;
const QColor kBorder(28, 28, 28);
const QColor kFaceWhite(255, 255, 255);
const QColor kGold(226, 176, 30);
const QColor kSkin(250, 214, 176);
const QColor kInk(40, 30, 30);

// The card's outline: a thin dark line with slightly rounded corners, so the
// top edge of each covered card shows as a line of its own in a column.
// In high contrast a back has a white line inside its dark edge, so it stands
// out against the black table and each face-down strip from the next.
void DrawCardShape(QPainter& p, const QColor& fill, const Look& look) {
    p.setPen(QPen(kBorder, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 3.5, 3.5);
    if (look.highContrast && fill != kFaceWhite) {
        p.setPen(QPen(QColor(255, 255, 255), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, kCardW - 3, kCardH - 3), 2.5, 2.5);
    }
}

// The index a card shows: "A" for the ace (As, ace), then in German "B" for
// the jack (Bube), "D" for the queen (Dame), "K" for the king; in English
// "J", "Q", "K". The picture files' names are another matter (RankWord),
// which stays whatever the letters printed.
QString RankText(int rank, Look::Letters letters) {
    const bool english = letters == Look::Letters::English;
    switch (rank) {
        case 1:
            return QStringLiteral("A");
        case 11:
            return english ? QStringLiteral("J") : QStringLiteral("B");
        case 12:
            return english ? QStringLiteral("Q") : QStringLiteral("D");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

// The index at the top left: the rank in rows 3 to 14, the suit beside it
// smaller, in rows 5 to 13; all of it inside the 16 rows that a covered card
// leaves in sight, with a clean row and column between it and the rim (two
// at the rounded corner) and a clean row above the next card's rim. Its
// corner lies on whole pixels, so its straight strokes do too.
void DrawIndex(QPainter& p, Suit suit, int rank, double scale, const Look& look) {
    const QString text = RankText(rank, look.letters);
    const QColor colour = SuitColour(suit, look);
    constexpr double kLeft = 3, kTop = 3;
    DrawIndexText(p, text, kLeft, kTop, colour);
    DrawIndexSuit(p, suit, QPointF(kLeft + IndexTextWidth(text) + 4, kTop + 2), scale, colour);
}

struct Pip {
    double x;
    double y;
};

// The usual arrangement of the pips of the number cards; columns at x 22, 36
// and 50, rows between y 24 and 72.
std::vector<Pip> PipsFor(int rank) {
    constexpr double L = 22, C = 36, R = 50, T = 24, M = 48, B = 72;
    constexpr double Q1 = 40, Q2 = 56;
    switch (rank) {
        case 2:
            return {{C, T}, {C, B}};
        case 3:
            return {{C, T}, {C, M}, {C, B}};
        case 4:
            return {{L, T}, {R, T}, {L, B}, {R, B}};
        case 5:
            return {{L, T}, {R, T}, {C, M}, {L, B}, {R, B}};
        case 6:
            return {{L, T}, {R, T}, {L, M}, {R, M}, {L, B}, {R, B}};
        case 7:
            return {{L, T}, {R, T}, {C, 36}, {L, M}, {R, M}, {L, B}, {R, B}};
        case 8:
            return {{L, T}, {R, T}, {C, 36}, {L, M}, {R, M}, {C, 60}, {L, B}, {R, B}};
        case 9:
            return {{L, T}, {R, T}, {L, Q1}, {R, Q1}, {C, M}, {L, Q2}, {R, Q2}, {L, B}, {R, B}};
        default:
            return {{L, T},  {R, T},  {C, 32}, {L, Q1}, {R, Q1},
                    {L, Q2}, {R, Q2}, {C, 64}, {L, B},  {R, B}};
    }
}

// A suit symbol centred on (x, y); the lower half of the card shows its pips
// upside down, as on a real card.
void DrawPip(QPainter& p, Suit suit, double x, double y, double w, double h, bool upsideDown,
             const Look& look) {
    p.save();
    p.translate(x, y);
    if (upsideDown) {
        p.rotate(180);
    }
    DrawSuit(p, suit, QRectF(-w / 2, -h / 2, w, h), SuitColour(suit, look));
    p.restore();
}

QColor RobeColour(Suit suit) {
    return (suit == Suit::Herz || suit == Suit::Karo) ? QColor(200, 24, 24) : QColor(30, 44, 110);
}

// The upper half of a court card: head and shoulders in the frame above y 48.
// The king wears a crown and a beard, the queen a small tiara and long hair,
// the jack a cap with a feather.
void DrawCourtHalf(QPainter& p, Suit suit, int rank) {
    const QColor robe = RobeColour(suit);
    const QPen outline(kInk, 0.8);
    p.save();
    p.setClipRect(QRectF(15, 18, 42, 30));

    if (rank == 12) {  // the queen's hair lies behind her head and shoulders
        p.setPen(outline);
        p.setBrush(QColor(150, 90, 30));
        QPainterPath hair;
        hair.moveTo(29, 28);
        hair.cubicTo(28, 20, 44, 20, 43, 28);
        hair.lineTo(45, 44);
        hair.lineTo(27, 44);
        hair.closeSubpath();
        p.drawPath(hair);
    }

    // Shoulders and robe with a golden collar and the suit on the chest.
    p.setPen(outline);
    p.setBrush(robe);
    QPolygonF body;
    body << QPointF(19, 49) << QPointF(24, 40) << QPointF(48, 40) << QPointF(53, 49);
    p.drawPolygon(body);
    p.setBrush(kGold);
    QPolygonF collar;
    collar << QPointF(29, 40) << QPointF(43, 40) << QPointF(36, 45);
    p.drawPolygon(collar);
    p.setPen(QPen(kGold, 1.2));
    p.drawLine(QPointF(24, 40.6), QPointF(48, 40.6));
    DrawSuit(p, suit, QRectF(22, 42, 5, 5.5), kFaceWhite);
    DrawSuit(p, suit, QRectF(45, 42, 5, 5.5), kFaceWhite);

    // Head.
    p.setPen(outline);
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(36, 32), 5.2, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(34, 31), 0.75, 0.75);
    p.drawEllipse(QPointF(38, 31), 0.75, 0.75);
    p.setPen(QPen(QColor(190, 40, 40), 0.8));
    p.drawLine(QPointF(34.8, 35.2), QPointF(37.2, 35.2));

    p.setPen(outline);
    if (rank == 13) {
        p.setBrush(QColor(235, 235, 235));  // beard
        QPolygonF beard;
        beard << QPointF(31, 34) << QPointF(33, 36.5) << QPointF(39, 36.5) << QPointF(41, 34)
              << QPointF(39.5, 40.5) << QPointF(36, 42) << QPointF(32.5, 40.5);
        p.drawPolygon(beard);
        p.setPen(QPen(QColor(190, 40, 40), 0.8));
        p.drawLine(QPointF(34.8, 37.6), QPointF(37.2, 37.6));
        p.setPen(outline);
        p.setBrush(kGold);  // crown with three points
        QPolygonF crown;
        crown << QPointF(30, 27.5) << QPointF(29.5, 19.5) << QPointF(33, 23.5) << QPointF(36, 18.5)
              << QPointF(39, 23.5) << QPointF(42.5, 19.5) << QPointF(42, 27.5);
        p.drawPolygon(crown);
        p.setBrush(robe);
        p.drawEllipse(QPointF(36, 25.5), 1.1, 1.1);
    } else if (rank == 12) {
        p.setBrush(kGold);  // tiara
        QPainterPath tiara;
        tiara.moveTo(30.5, 27.5);
        tiara.cubicTo(31, 22.5, 41, 22.5, 41.5, 27.5);
        tiara.closeSubpath();
        p.drawPath(tiara);
        p.setBrush(robe);
        p.drawEllipse(QPointF(36, 25.2), 1.1, 1.1);
    } else {
        p.setBrush(robe);  // cap, tilted, with a feather
        QPainterPath cap;
        cap.moveTo(29, 28.5);
        cap.cubicTo(28, 20.5, 42, 19.5, 44, 27);
        cap.closeSubpath();
        p.drawPath(cap);
        p.setPen(QPen(kGold, 1.2));
        p.drawLine(QPointF(29, 28), QPointF(44, 26.6));
        p.setPen(QPen(QColor(40, 140, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath feather;
        feather.moveTo(40, 23);
        feather.cubicTo(44, 20, 48, 20, 51, 22.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(feather);
    }
    p.restore();
}

void DrawCourt(QPainter& p, Suit suit, int rank, const Look& look) {
    const QColor colour = SuitColour(suit, look);
    p.setPen(QPen(colour, 1.0));
    p.setBrush(QColor(252, 246, 228));
    p.drawRect(QRectF(14.5, 17.5, 43, 61));
    DrawCourtHalf(p, suit, rank);
    p.save();
    p.translate(kCardW, kCardH);
    p.rotate(180);
    DrawCourtHalf(p, suit, rank);
    p.restore();
    p.setPen(QPen(colour, 1.0));
    p.drawLine(QPointF(15, 48), QPointF(57, 48));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14.5, 17.5, 43, 61));
}

}  // namespace

QString RankWord(int rank) {
    switch (rank) {
        case 11:
            return QStringLiteral("B");
        case 12:
            return QStringLiteral("D");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

QImage DrawFace(Suit suit, int rank, double scale, const Look& look) {
    Canvas canvas(Scaled(kCardW, scale), Scaled(kCardH, scale), scale, TableColour(look));
    return canvas.Draw([&](QPainter& p) {
        DrawCardShape(p, kFaceWhite, look);
        DrawIndex(p, suit, rank, scale, look);
        // The same index upside down at the bottom right.
        p.save();
        p.translate(kCardW, kCardH);
        p.rotate(180);
        DrawIndex(p, suit, rank, scale, look);
        p.restore();
        if (rank == 1) {
            DrawPip(p, suit, 36, 48, 30, 33, false, look);
        } else if (rank <= 10) {
            for (const Pip& pip : PipsFor(rank)) {
                DrawPip(p, suit, pip.x, pip.y, 11, 12, pip.y > 48, look);
            }
        } else {
            DrawCourt(p, suit, rank, look);
        }
    });
}

QImage DrawBack(double scale, const Look& look) {
    Canvas canvas(Scaled(kCardW, scale), Scaled(kCardH, scale), scale, TableColour(look));
    return canvas.Draw([&](QPainter& p) {
        const QColor blue(34, 64, 140);
        DrawCardShape(p, blue, look);
        // A quiet lattice of lighter diagonals inside a pale frame line, nothing
        // that could be taken for a rank or a suit.
        const QRectF field(4, 4, kCardW - 8, kCardH - 8);
        p.save();
        p.setClipRect(field);
        p.setPen(QPen(QColor(70, 104, 182), 1.0));
        for (int d = -kCardH; d < kCardW + kCardH; d += 6) {
            p.drawLine(QPointF(d, 0), QPointF(d + kCardH, kCardH));
            p.drawLine(QPointF(d, kCardH), QPointF(d + kCardH, 0));
        }
        p.restore();
        p.setPen(QPen(QColor(200, 214, 240), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    });
}

QImage DrawBackStrip(double scale, const Look& look) {
    return DrawBack(scale, look).copy(0, 0, Scaled(kCardW, scale), Scaled(8, scale));
}

QImage DrawEmpty(double scale, const Look& look) {
    Canvas canvas(Scaled(kCardW, scale), Scaled(kCardH, scale), scale, TableColour(look));
    return canvas.Draw([&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        if (look.highContrast) {
            // A heavy light outline on the black table, a thin one inside it.
            p.setPen(QPen(QColor(255, 255, 255), 2.0));
            p.drawRoundedRect(QRectF(1, 1, kCardW - 2, kCardH - 2), 3.5, 3.5);
            p.setPen(QPen(QColor(200, 200, 200), 1.0));
            p.drawRoundedRect(QRectF(5.5, 5.5, kCardW - 11, kCardH - 11), 2, 2);
            return;
        }
        p.setPen(QPen(QColor(0, 112, 0), 1.0));
        p.drawRoundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 3.5, 3.5);
        p.setPen(QPen(QColor(0, 86, 0), 1.0));
        p.drawRoundedRect(QRectF(4.5, 4.5, kCardW - 9, kCardH - 9), 2, 2);
    });
}

QImage DrawPointer(double scale, const Look& look) {
    // Transparent round the arrow: the pointer stands in front of the lower
    // edge of a card and must not cut a box out of it.
    Canvas canvas(Scaled(45, scale), Scaled(24, scale), scale, Qt::transparent, true);
    return canvas.Draw([&](QPainter& p) {
        QPolygonF arrow;
        arrow << QPointF(16, 1) << QPointF(29, 1) << QPointF(29, 10) << QPointF(42, 10)
              << QPointF(22.5, 23) << QPointF(3, 10) << QPointF(16, 10);
        // In high contrast a black outline twice as heavy: the yellow alone is
        // too pale against a white card.
        const QColor outline = look.highContrast ? QColor(0, 0, 0) : QColor(70, 46, 0);
        p.setPen(QPen(outline, look.highContrast ? 2.0 : 1.0, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
        p.setBrush(QColor(255, 206, 0));
        p.drawPolygon(arrow);
    });
}

}  // namespace cardgen
