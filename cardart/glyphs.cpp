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
    // Three round leaves with a notch between each two, so that even small
    // the club shows its lobes where the spade shows one pointed outline.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double r = 0.24;
    path.addEllipse(QPointF(0.5, 0.25), r, r);
    path.addEllipse(QPointF(0.24, 0.62), r, r);
    path.addEllipse(QPointF(0.76, 0.62), r, r);
    path.addEllipse(QPointF(0.5, 0.56), 0.1, 0.1);
    QPolygonF stem;
    stem << QPointF(0.5, 0.52) << QPointF(0.66, 1.0) << QPointF(0.34, 1.0);
    path.addPolygon(stem);
    path.closeSubpath();
    return path;
}

// The index's spade and club at 1x, placed pixel by pixel in their 8 x 9
// box: drawn from their shapes at that size the two come out as one blob.
// The spade widens from its point to one body; the club has a round top
// leaf, a notch at each side, and two side leaves.
const char* const kSmallSpade[9] = {
    "...##...",
    "..####..",
    ".######.",
    "########",
    "########",
    ".######.",
    "...##...",
    "..####..",
    ".######.",
};
const char* const kSmallClub[9] = {
    "...##...",
    "..####..",
    "..####..",
    ".#.##.#.",
    "########",
    "########",
    ".#.##.#.",
    "...##...",
    "..####..",
};

// The index font: each glyph is a path of strokes with real curves on a grid
// of whole units, 12 high and mostly 8 wide, drawn with a pen 2 units wide
// whose strokes lie on whole units, so that at 1x and 2x every straight
// stroke covers whole pixels. Each glyph is clipped to its own box: a sharp
// join (the foot of the 2, the flag of the 1) cannot reach past it towards
// the card's rim. The shapes are those of a plain bold face a reader knows:
// a round-topped 3, an open 4, a flat-topped A with its crossbar, the
// counters of 6 and 9 open (the 6 no 5 or b, the 9 no g).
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
            // Legs apart at the top, so the counter above the bar stays open.
            p.moveTo(1, 12);
            p.lineTo(4, 0.4);
            p.lineTo(7, 12);
            p.moveTo(2.2, 7.6);
            p.lineTo(5.8, 7.6);
            return {8, p};
        case '1':
            p.moveTo(4, 12);
            p.lineTo(4, 1);
            p.lineTo(1, 3.5);
            return {6, p};
        case '2':
            p.moveTo(1, 3.6);
            p.cubicTo(1.2, 1.9, 2.4, 1, 4, 1);
            p.cubicTo(5.8, 1, 7, 2.1, 7, 3.8);
            p.cubicTo(7, 5.8, 5.2, 7, 1, 11);
            p.lineTo(8, 11);
            return {8, p};
        case '3':
            p.moveTo(1, 3.2);
            p.cubicTo(1.4, 1.7, 2.6, 1, 4, 1);
            p.cubicTo(5.7, 1, 6.8, 2, 6.8, 3.4);
            p.cubicTo(6.8, 4.9, 5.6, 6, 3.6, 6);
            p.cubicTo(5.8, 6, 7, 7, 7, 8.5);
            p.cubicTo(7, 10.1, 5.7, 11, 4, 11);
            p.cubicTo(2.5, 11, 1.4, 10.3, 1, 8.9);
            return {8, p};
        case '4':
            // Open at the top: the slanted stroke stops short of the stem,
            // and the stem begins on a whole unit well below the stroke's
            // top, so that at no size do the two meet in a point, as the
            // legs of an A do. Where the stem began higher, or the stroke
            // leant less, tesseract took the black 4 at 2x for an A.
            p.moveTo(4.65, 1);
            p.lineTo(1, 8);
            p.lineTo(9, 8);
            p.moveTo(6, 4);
            p.lineTo(6, 12);
            return {9, p};
        case '5':
            p.moveTo(7, 1);
            p.lineTo(2, 1);
            p.lineTo(1.8, 5.2);
            p.cubicTo(2.5, 4.6, 3.3, 4.4, 4.1, 4.4);
            p.cubicTo(6, 4.4, 7, 5.9, 7, 7.8);
            p.cubicTo(7, 9.8, 5.6, 11, 3.9, 11);
            p.cubicTo(2.7, 11, 1.7, 10.5, 1.1, 9.6);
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
            p.lineTo(2.8, 12);
            return {8, p};
        case '8':
            // Two loops, the upper one smaller, closed where they meet.
            p.addEllipse(QPointF(4, 3.6), 2.6, 2.6);
            p.addEllipse(QPointF(4, 8.3), 3, 2.7);
            return {8, p};
        case '0':
            p.addEllipse(QPointF(4, 6), 3, 5);
            return {8, p};
        case 'B':
            p.moveTo(1, 11);
            p.lineTo(1, 1);
            p.lineTo(4, 1);
            p.cubicTo(5.4, 1, 6.2, 1.8, 6.2, 3);
            p.cubicTo(6.2, 4.3, 5.4, 5, 4, 5);
            p.lineTo(1, 5);
            p.moveTo(4, 5);
            p.cubicTo(6.1, 5, 7.1, 6.3, 7.1, 8.1);
            p.cubicTo(7.1, 10.1, 6, 11, 4.4, 11);
            p.lineTo(1, 11);
            return {8, p};
        case 'D':
            p.moveTo(1, 1);
            p.lineTo(1, 11);
            p.lineTo(3.4, 11);
            p.cubicTo(5.9, 11, 7, 9, 7, 6);
            p.cubicTo(7, 3, 5.9, 1, 3.4, 1);
            p.closeSubpath();
            return {8, p};
        case 'J':
            // The jack in English: a bar on top, a stem curling to the left.
            p.moveTo(2, 1);
            p.lineTo(6, 1);
            p.lineTo(6, 8);
            p.cubicTo(6, 10.1, 5, 11, 3.6, 11);
            p.cubicTo(2.3, 11, 1.3, 10.2, 1, 8.6);
            return {8, p};
        case 'Q':
            // The queen in English: the round letter with its tail across the foot.
            p.addEllipse(QPointF(4, 6), 3, 5);
            p.moveTo(4.4, 8.6);
            p.lineTo(8, 12);
            return {9, p};
        default:  // 'K', the king (König)
            p.moveTo(1, 0);
            p.lineTo(1, 12);
            p.moveTo(7.4, 0);
            p.lineTo(1.6, 7);
            p.moveTo(3.6, 5.2);
            p.lineTo(7.6, 12);
            return {8, p};
    }
}

const Glyph& GlyphFor(QChar c) {
    static const QString kChars = QStringLiteral("A123456789BDJQK0");
    static const std::vector<Glyph> kGlyphs = [] {
        std::vector<Glyph> all;
        for (const QChar ch : kChars) all.push_back(MakeGlyph(ch));
        return all;
    }();
    const qsizetype at = kChars.indexOf(c);
    return kGlyphs[static_cast<std::size_t>(at < 0 ? kChars.size() - 2 : at)];
}

// Two whole units between glyphs, so that each glyph of "10" stands on the
// pixel grid as the first does.
constexpr double kGlyphGap = 2;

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

void DrawIndexSuit(QPainter& p, Suit suit, QPointF topLeft, double scale, const QColor& colour) {
    const bool small = scale == 1.0 && (suit == Suit::Pick || suit == Suit::Kreuz);
    if (!small) {
        DrawSuit(p, suit, QRectF(topLeft, QSizeF(kIndexSuitWidth, kIndexSuitHeight)), colour);
        return;
    }
    const char* const* rows = suit == Suit::Pick ? kSmallSpade : kSmallClub;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int y = 0; y < kIndexSuitHeight; ++y) {
        for (int x = 0; x < kIndexSuitWidth; ++x) {
            if (rows[y][x] == '#') p.drawRect(QRectF(topLeft.x() + x, topLeft.y() + y, 1, 1));
        }
    }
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
        p.save();
        p.setClipRect(QRectF(x, y, glyph.width, kGlyphHeight));
        p.drawPath(glyph.path.translated(x, y));
        p.restore();
        x += glyph.width + kGlyphGap;
    }
    p.restore();
}

double IndexTextHeight() { return kGlyphHeight; }

}  // namespace cardgen
