// The suit symbols and the index font of the cards. The font is a stroke font
// on a grid of whole pixels, 10 pixels high with strokes 2 pixels wide, so the
// indices stay sharp and bold in the 16 rows that a covered card shows.
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <vector>

#include "cardart/drawing.h"

namespace cardgen {
namespace {

QPainterPath HeartPath() {
    QPainterPath path;
    path.moveTo(0.5, 0.97);
    path.cubicTo(0.12, 0.68, 0.0, 0.5, 0.0, 0.3);
    path.cubicTo(0.0, 0.11, 0.13, 0.02, 0.27, 0.02);
    path.cubicTo(0.39, 0.02, 0.47, 0.1, 0.5, 0.2);
    path.cubicTo(0.53, 0.1, 0.61, 0.02, 0.73, 0.02);
    path.cubicTo(0.87, 0.02, 1.0, 0.11, 1.0, 0.3);
    path.cubicTo(1.0, 0.5, 0.88, 0.68, 0.5, 0.97);
    path.closeSubpath();
    return path;
}

QPainterPath SpadePath() {
    // A pointed top and a stem set it apart from the heart (round top, no
    // stem) and from the club (three round leaves).
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0.5, 0.0);
    path.cubicTo(0.86, 0.3, 1.0, 0.44, 1.0, 0.58);
    path.cubicTo(1.0, 0.72, 0.9, 0.8, 0.76, 0.8);
    path.cubicTo(0.64, 0.8, 0.56, 0.74, 0.52, 0.66);
    path.lineTo(0.66, 1.0);
    path.lineTo(0.34, 1.0);
    path.lineTo(0.48, 0.66);
    path.cubicTo(0.44, 0.74, 0.36, 0.8, 0.24, 0.8);
    path.cubicTo(0.1, 0.8, 0.0, 0.72, 0.0, 0.58);
    path.cubicTo(0.0, 0.44, 0.14, 0.3, 0.5, 0.0);
    path.closeSubpath();
    return path;
}

QPainterPath DiamondPath() {
    QPainterPath path;
    path.moveTo(0.5, 0.0);
    path.lineTo(0.88, 0.5);
    path.lineTo(0.5, 1.0);
    path.lineTo(0.12, 0.5);
    path.closeSubpath();
    return path;
}

QPainterPath ClubPath() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double r = 0.235;
    path.addEllipse(QPointF(0.5, 0.25), r, r);
    path.addEllipse(QPointF(0.245, 0.6), r, r);
    path.addEllipse(QPointF(0.755, 0.6), r, r);
    path.addEllipse(QPointF(0.5, 0.52), 0.14, 0.14);
    QPolygonF stem;
    stem << QPointF(0.5, 0.5) << QPointF(0.66, 1.0) << QPointF(0.34, 1.0);
    path.addPolygon(stem);
    path.closeSubpath();
    return path;
}

// One stroke of a glyph: a polyline on the glyph's grid. Square caps reach one
// pixel past the end points, flat caps end at them (for slanted ends).
struct Stroke {
    std::vector<QPointF> points;
    bool closed = false;
    bool flat = false;
};

struct Glyph {
    double width;
    std::vector<Stroke> strokes;
};

// Points along the arc of an ellipse round (cx, cy), from one angle to another
// (degrees, clockwise on the screen from the x axis), every 15 degrees at most.
std::vector<QPointF> Arc(double cx, double cy, double rx, double ry, double from, double to) {
    const int steps = static_cast<int>((to > from ? to - from : from - to) / 15.0) + 1;
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        double s = 0, c = 1;
        SinCos(from + (to - from) * i / steps, s, c);
        points.emplace_back(cx + rx * c, cy + ry * s);
    }
    return points;
}

std::vector<QPointF> Join(std::vector<QPointF> a, const std::vector<QPointF>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Grid: x from 0 to width, y from 0 (top) to 10 (bottom). A stroke centred on
// y = 1, 5 or 9 fills rows 0-2, 4-6 or 8-10; on x = 1 or width - 1 it fills the
// outer two columns.
const Glyph& GlyphFor(QChar c) {
    using P = QPointF;
    static const Glyph kOne{5,
                            {{{P(3, 0), P(3, 10)}, false, true},
                             {{P(0.4, 3.2), P(3, 0.6)}, false, true},
                             {{P(1, 9), P(4, 9)}, false, false}}};
    static const Glyph kTwo{7, {{{P(1, 1), P(6, 1), P(6, 5), P(1, 5), P(1, 9), P(6, 9)}}}};
    // Two round bowls meeting in the middle: the right side curves, the left
    // stays open, so it cannot be read as a mirrored E.
    static const Glyph kThree{7,
                              {{Arc(3.5, 3, 2.5, 2, 205, 450), false, true},
                               {Arc(3.5, 7, 2.5, 2, 270, 515), false, true},
                               {{P(2.4, 5), P(3.6, 5)}, false, true}}};
    static const Glyph kFour{7,
                             {{{P(1, 0), P(1, 7)}, false, true},
                              {{P(0, 6), P(7, 6)}, false, true},
                              {{P(5, 2), P(5, 10)}, false, true}}};
    // A flag, a straight stem and a round belly, unlike the S.
    static const Glyph kFive{7,
                             {{{P(6.5, 1), P(1.2, 1), P(1.2, 5.6)}, false, true},
                              {Join({P(1.2, 5.6)}, Arc(3.5, 7, 2.5, 2, 235, 515)), false, true}}};
    static const Glyph kSix{7, {{{P(6, 1), P(1, 1), P(1, 9), P(6, 9), P(6, 5), P(1, 5)}}}};
    static const Glyph kSeven{
        7, {{{P(0, 1), P(6, 1)}, false, true}, {{P(6.2, 0.4), P(2.6, 10)}, false, true}}};
    static const Glyph kEight{
        7,
        {{{P(2.2, 1), P(4.8, 1), P(6, 2.2), P(6, 3.8), P(4.8, 5), P(2.2, 5), P(1, 3.8), P(1, 2.2)},
          true},
         {{P(2.2, 5), P(4.8, 5), P(6, 6.2), P(6, 7.8), P(4.8, 9), P(2.2, 9), P(1, 7.8), P(1, 6.2)},
          true}}};
    static const Glyph kNine{7, {{{P(1, 9), P(6, 9), P(6, 1), P(1, 1), P(1, 5), P(6, 5)}}}};
    static const Glyph kZero{
        7,
        {{{P(2.4, 1), P(4.6, 1), P(6, 2.4), P(6, 7.6), P(4.6, 9), P(2.4, 9), P(1, 7.6), P(1, 2.4)},
          true}}};
    static const Glyph kAce{
        7,
        {{{P(1, 10), P(1, 3.4), P(3.2, 1), P(3.8, 1), P(6, 3.4), P(6, 10)}, false, true},
         {{P(1, 6), P(6, 6)}, false, true}}};
    // The jack (Bube): a straight back and two round bowls, unlike the 8.
    static const Glyph kBube{7,
                             {{{P(1, 1), P(4.4, 1), P(6, 2.4), P(6, 3.6), P(4.4, 5), P(1, 5)}},
                              {{P(1, 5), P(4.4, 5), P(6, 6.4), P(6, 7.6), P(4.4, 9), P(1, 9)}},
                              {{P(1, 1), P(1, 9)}}}};
    // The queen (Dame).
    static const Glyph kDame{
        7, {{{P(1, 1), P(3.6, 1), P(6, 3.4), P(6, 6.6), P(3.6, 9), P(1, 9)}, true}}};
    static const Glyph kKoenig{7,
                               {{{P(1, 0), P(1, 10)}, false, true},
                                {{P(6.8, 0), P(1.6, 5.6)}, false, true},
                                {{P(3.0, 4.0), P(7, 10)}, false, true}}};
    switch (c.unicode()) {
        case '1':
            return kOne;
        case '2':
            return kTwo;
        case '3':
            return kThree;
        case '4':
            return kFour;
        case '5':
            return kFive;
        case '6':
            return kSix;
        case '7':
            return kSeven;
        case '8':
            return kEight;
        case '9':
            return kNine;
        case '0':
            return kZero;
        case 'A':
            return kAce;
        case 'B':
            return kBube;
        case 'D':
            return kDame;
        default:
            return kKoenig;
    }
}

constexpr double kGlyphGap = 1.0;

}  // namespace

QColor TableColour(const Look& look) { return look.highContrast ? QColor(0, 0, 0) : kTableGreen; }

QColor SuitColour(Suit suit, const Look& look) {
    if (look.fourColour) {
        switch (suit) {
            case Suit::Herz:
                return QColor(206, 0, 0);
            case Suit::Pick:
                return QColor(16, 16, 16);
            case Suit::Karo:
                return QColor(0, 80, 220);
            case Suit::Kreuz:
                return QColor(0, 140, 40);
        }
    }
    return (suit == Suit::Herz || suit == Suit::Karo) ? QColor(206, 0, 0) : QColor(16, 16, 16);
}

QPainterPath UnitSuitPath(Suit suit) {
    switch (suit) {
        case Suit::Herz:
            return HeartPath();
        case Suit::Pick:
            return SpadePath();
        case Suit::Karo:
            return DiamondPath();
        case Suit::Kreuz:
            break;
    }
    return ClubPath();
}

void DrawSuit(QPainter& p, Suit suit, const QRectF& box, const QColor& colour) {
    const QPainterPath unit = UnitSuitPath(suit);
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(unit);
    p.restore();
}

double IndexTextWidth(const QString& text) {
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        width += GlyphFor(text[i]).width + (i > 0 ? kGlyphGap : 0);
    }
    return width;
}

void DrawIndexText(QPainter& p, const QString& text, double x, double y, const QColor& colour) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph& glyph = GlyphFor(text[i]);
        for (const Stroke& stroke : glyph.strokes) {
            QPen pen(colour, 2.0, Qt::SolidLine, stroke.flat ? Qt::FlatCap : Qt::SquareCap,
                     Qt::MiterJoin);
            pen.setMiterLimit(2.0);
            p.setPen(pen);
            QPolygonF line;
            for (const QPointF& point : stroke.points) {
                line << point + QPointF(x, y);
            }
            if (stroke.closed) {
                p.drawPolygon(line);
            } else {
                p.drawPolyline(line);
            }
        }
        x += glyph.width + kGlyphGap;
    }
    p.restore();
}

}  // namespace cardgen
