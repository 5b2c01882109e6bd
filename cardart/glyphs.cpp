// The suit symbols and the index font of the cards. The font is a stroke font
// with curves, 12 pixels high at 1x with strokes 2 pixels wide, so the ranks
// stay bold and plain in the 16 rows that a covered card shows, taller than
// the suit beside them.
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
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

// The index font: each glyph is a path of strokes with real curves on a grid
// 8 units wide (the 1 narrower) and 12 high, drawn with a pen 2 units wide
// whose square caps reach 1 past each end, so the ink fills rows 0 to 12.
// The counters of 6 and 9 stay open (the 6 no 5 or b, the 9 no g), and the
// letters have the round bowls of a plain bold face.
struct Glyph {
    double width;
    QPainterPath path;
};

constexpr double kGlyphHeight = 12;

// The path turned half round about the glyph's middle: the 9 is the 6 turned.
QPainterPath Turned(const QPainterPath& path, double width) {
    return QTransform(-1, 0, 0, -1, width, kGlyphHeight).map(path);
}

Glyph MakeGlyph(QChar c) {
    QPainterPath p;
    switch (c.unicode()) {
        case 'A':
            p.moveTo(1, 11);
            p.lineTo(4, 1);
            p.lineTo(7, 11);
            p.moveTo(2.3, 7.4);
            p.lineTo(5.7, 7.4);
            return {8, p};
        case '1':
            p.moveTo(4, 11);
            p.lineTo(4, 1);
            p.lineTo(1.2, 3.2);
            return {6, p};
        case '2':
            p.moveTo(1.2, 3.6);
            p.cubicTo(1.3, 1.9, 2.5, 1, 4, 1);
            p.cubicTo(5.7, 1, 6.8, 2.1, 6.8, 3.7);
            p.cubicTo(6.8, 5.6, 5.2, 6.9, 1.2, 11);
            p.lineTo(7, 11);
            return {8, p};
        case '3':
            p.moveTo(1.3, 2.6);
            p.cubicTo(1.9, 1.5, 2.9, 1, 4, 1);
            p.cubicTo(5.6, 1, 6.6, 2, 6.6, 3.4);
            p.cubicTo(6.6, 4.9, 5.4, 5.8, 3.5, 5.8);
            p.cubicTo(5.8, 5.8, 7, 6.9, 7, 8.4);
            p.cubicTo(7, 10.1, 5.6, 11, 4, 11);
            p.cubicTo(2.7, 11, 1.6, 10.4, 1, 9.3);
            return {8, p};
        case '4':
            p.moveTo(5.6, 11);
            p.lineTo(5.6, 1);
            p.lineTo(4.6, 1);
            p.lineTo(1, 7.6);
            p.lineTo(7.8, 7.6);
            return {9, p};
        case '5':
            p.moveTo(6.7, 1);
            p.lineTo(1.9, 1);
            p.lineTo(1.5, 5.5);
            p.cubicTo(2.2, 4.9, 3.1, 4.6, 4, 4.6);
            p.cubicTo(5.8, 4.6, 7, 5.9, 7, 7.8);
            p.cubicTo(7, 9.8, 5.6, 11, 3.9, 11);
            p.cubicTo(2.6, 11, 1.6, 10.4, 1, 9.3);
            return {8, p};
        case '6':
        case '9': {
            p.moveTo(6.4, 2);
            p.cubicTo(5.9, 1.3, 5.1, 1, 4.3, 1);
            p.cubicTo(2.1, 1, 1, 3.2, 1, 6.6);
            p.cubicTo(1, 9.4, 2.3, 11, 4, 11);
            p.cubicTo(5.8, 11, 7, 9.7, 7, 7.7);
            p.cubicTo(7, 5.8, 5.8, 4.5, 4.1, 4.5);
            p.cubicTo(2.7, 4.5, 1.6, 5.3, 1.1, 6.6);
            return {8, c == QLatin1Char('6') ? p : Turned(p, 8)};
        }
        case '7':
            p.moveTo(1, 1);
            p.lineTo(7, 1);
            p.lineTo(2.8, 11);
            return {8, p};
        case '8':
            // One stroke: the upper loop, the waist, the lower loop, as a pen writes it.
            p.moveTo(4, 5.8);
            p.cubicTo(2.2, 5.8, 1.3, 4.8, 1.3, 3.4);
            p.cubicTo(1.3, 1.9, 2.5, 1, 4, 1);
            p.cubicTo(5.5, 1, 6.7, 1.9, 6.7, 3.4);
            p.cubicTo(6.7, 4.8, 5.8, 5.8, 4, 5.8);
            p.cubicTo(2.1, 5.8, 1, 6.8, 1, 8.4);
            p.cubicTo(1, 10, 2.3, 11, 4, 11);
            p.cubicTo(5.7, 11, 7, 10, 7, 8.4);
            p.cubicTo(7, 6.8, 5.9, 5.8, 4, 5.8);
            return {8, p};
        case '0':
            p.addEllipse(QPointF(4, 6), 3, 5);
            return {8, p};
        case 'B':
            p.moveTo(1, 11);
            p.lineTo(1, 1);
            p.lineTo(4.1, 1);
            p.cubicTo(5.7, 1, 6.5, 1.9, 6.5, 3.2);
            p.cubicTo(6.5, 4.6, 5.6, 5.6, 4.1, 5.6);
            p.lineTo(1, 5.6);
            p.moveTo(4.1, 5.6);
            p.cubicTo(6.1, 5.6, 7.1, 6.6, 7.1, 8.3);
            p.cubicTo(7.1, 10, 6, 11, 4.4, 11);
            p.lineTo(1, 11);
            return {8, p};
        case 'D':
            p.moveTo(1, 1);
            p.lineTo(1, 11);
            p.lineTo(3.4, 11);
            p.cubicTo(5.9, 11, 7.1, 9, 7.1, 6);
            p.cubicTo(7.1, 3, 5.9, 1, 3.4, 1);
            p.closeSubpath();
            return {8, p};
        default:  // 'K', the king (König)
            p.moveTo(1, 1);
            p.lineTo(1, 11);
            p.moveTo(6.9, 1);
            p.lineTo(1.4, 7.2);
            p.moveTo(3.3, 5.2);
            p.lineTo(7.1, 11);
            return {8, p};
    }
}

const Glyph& GlyphFor(QChar c) {
    static const QString kChars = QStringLiteral("A123456789BDK0");
    static const std::vector<Glyph> kGlyphs = [] {
        std::vector<Glyph> all;
        for (const QChar ch : kChars) all.push_back(MakeGlyph(ch));
        return all;
    }();
    const qsizetype at = kChars.indexOf(c);
    return kGlyphs[static_cast<std::size_t>(at < 0 ? kChars.size() - 3 : at)];
}

constexpr double kGlyphGap = 1.5;

}  // namespace

QColor TableColour(const Look& look) { return look.highContrast ? QColor(0, 0, 0) : kTableGreen; }

QColor SuitColour(Suit suit, const Look& look) {
    if (look.fourColour) {
        switch (suit) {
            case Suit::Herz:
                return QColor(206, 0, 0);
            case Suit::Pick:
                return QColor(16, 16, 16);
            // Blue leaning to violet and green leaning to teal: the pair and each
            // of them against red and black stay 25 delta E (CIEDE2000) apart
            // for eyes without one kind of cone, and dark enough for 4.5:1 on
            // the white face.
            case Suit::Karo:
                return QColor(80, 0, 208);
            case Suit::Kreuz:
                return QColor(12, 132, 120);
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
    QPen pen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(2.0);
    p.setPen(pen);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph& glyph = GlyphFor(text[i]);
        p.drawPath(glyph.path.translated(x, y));
        x += glyph.width + kGlyphGap;
    }
    p.restore();
}

double IndexTextHeight() { return kGlyphHeight; }

}  // namespace cardgen
