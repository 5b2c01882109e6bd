// The two result pictures: a laughing sun for a win, a skull for a lost game.
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <cstdint>

#include "cardart/drawing.h"

namespace cardgen {
namespace {

// The point at unit distance from the origin in the direction of the angle
// (degrees, clockwise from the x axis on the screen).
QPointF Towards(double degrees) {
    double s = 0, c = 1;
    // The y axis points down on the screen, so the sine goes straight into y: 90 degrees gives (0,
    // 1), straight below the origin.
    SinCos(degrees, s, c);
    return QPointF(c, s);
}

// A fixed sequence of numbers for the confetti, the same on every run.
class Sequence {
  public:
    double Next() {
        // The product wraps at 32 bits, which unsigned arithmetic defines. Bits 8 to 23 become a
        // fraction from 0 up to but not including 1, so Next() * 228 stays below 228.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xffffu) / 65536.0;
    }

  private:
    std::uint32_t state_ = 20240601u;
};

// Places a card on a fan that turns about (114, 262), 20 units below the picture's lower edge. The
// turn must come between the two moves: the card is pushed 58 units out along the turned axis, so
// at angle 0 its middle lies at (114, 204).
void DrawMiniCard(QPainter& p, Suit suit, double angle) {
    p.save();
    p.translate(114, 262);
    Rotate(p, angle);
    p.translate(0, -58);
    p.setPen(QPen(QColor(28, 28, 28), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-15, -20, 30, 40), 3, 3);
    DrawSuit(p, suit, QRectF(-9, -10, 18, 20), SuitColour(suit));
    DrawIndexText(p, QStringLiteral("A"), -13, -18, SuitColour(suit));
    p.restore();
}

// The two ends must differ, since the direction is divided by their distance. From (40, 26) to
// (148, 120) that is about 143.2, so along is about (0.75, 0.66) and across, at right angles to
// it, (-0.66, 0.75).
void DrawBone(QPainter& p, QPointF a, QPointF b) {
    const QColor bone(236, 228, 204);
    const QPen outline(QColor(96, 84, 60), 1.2);
    const QPointF d = b - a;
    const QPointF along = d / std::sqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF across(-along.y(), along.x());
    p.setPen(outline);
    p.setBrush(bone);
    for (const QPointF& end : {a, b}) {
        p.drawEllipse(end + across * 5.5, 6.5, 6.5);
        p.drawEllipse(end - across * 5.5, 6.5, 6.5);
    }
    QPolygonF shaft;
    shaft << a + across * 4 << b + across * 4 << b - across * 4 << a - across * 4;
    p.drawPolygon(shaft);
    // The second pass fills without a pen, so that the outlines crossing inside the bone vanish
    // and the outer one stays.
    p.setPen(Qt::NoPen);
    for (const QPointF& end : {a, b}) {  // hide the knobs' seams inside the shaft
        p.drawEllipse(end, 5.5, 5.5);
    }
    // The shaft's pen of 1.2 straddles its edge at 4, so its inner side lies at 4 - 0.6 = 3.4; a
    // wider fill would eat into the outline.
    p.drawPolygon(QPolygonF() << a + across * 3.4 << b + across * 3.4 << b - across * 3.4
                              << a - across * 3.4);
}

}  // namespace

QImage DrawWin(double scale) {
    Canvas canvas(Scaled(228, scale), Scaled(242, scale), scale, Qt::white);
    return canvas.Draw(
        [&](QPainter& p) {
            QPainterPath whole;
            whole.addRect(QRectF(0, 0, 228, 242));
            canvas.FillShaded(whole, LinearGradient(QPointF(0, 0), QPointF(0, 242),
                                                    QColor(120, 190, 250), QColor(255, 244, 200)));

            // Started afresh in each call, so the confetti lies alike at every scale. Each piece
            // takes three numbers in a fixed order; one more or fewer would move all the later
            // pieces.
            Sequence random;
            const QColor confetti[] = {QColor(230, 40, 60),  QColor(40, 160, 70),
                                       QColor(250, 200, 0),  QColor(150, 60, 200),
                                       QColor(30, 110, 220), QColor(255, 120, 20)};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 70; ++i) {
                const double x = random.Next() * 228;
                const double y = random.Next() * 242;
                // Half a turn is enough, as a rectangle looks the same after 180 degrees.
                const double angle = random.Next() * 180;
                p.save();
                p.translate(x, y);
                Rotate(p, angle);
                p.setBrush(confetti[i % 6]);
                p.drawRect(QRectF(-3, -1.5, 6, 3));
                p.restore();
            }

            const QPointF centre(114, 100);
            p.setPen(QPen(QColor(230, 130, 0), 1.0));
            for (int i = 0; i < 16; ++i) {
                const double a = i * 360.0 / 16;
                // Half a ray's width at its foot, about 6.4 degrees. Rays stand 22.5 degrees
                // apart, so a gap of about 9.6 is left between neighbours.
                const double w = 180.0 / 28;
                QPolygonF ray;
                // Long and short rays alternate; the count must stay even, or two long ones would
                // meet where the ring closes.
                ray << centre + Towards(a - w) * 60 << centre + Towards(a) * (i % 2 == 0 ? 92 : 80)
                    << centre + Towards(a + w) * 60;
                p.setBrush(i % 2 == 0 ? QColor(255, 200, 20) : QColor(255, 150, 20));
                p.drawPolygon(ray);
            }
            QPainterPath face;
            face.addEllipse(centre, 58, 58);
            // The light's middle sits up and to the left of the face's, which makes the disc look
            // round.
            canvas.FillShaded(face, RadialGradient(centre - QPointF(15, 18), 80,
                                                   QColor(255, 240, 120), QColor(255, 190, 0)));
            // The face is already shaded, so only its rim is drawn here; a brush would paint over
            // the shading.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(220, 120, 0), 2.0));
            p.drawPath(face);

            // Laughing eyes, rosy cheeks and a wide open smile.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(70, 40, 10), 4.0, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: from
            // 20 to 160 degrees is the upper bow of a closed, laughing eye.
            p.drawArc(QRectF(80, 74, 22, 18), 20 * 16, 140 * 16);
            p.drawArc(QRectF(126, 74, 22, 18), 20 * 16, 140 * 16);
            for (const QPointF& cheek : {QPointF(80, 110), QPointF(148, 110)}) {
                QPainterPath shape;
                shape.addEllipse(cheek, 10, 7);
                canvas.FillShaded(shape, Translucent(QColor(255, 130, 110, 150)));
            }
            QPainterPath mouth;
            mouth.moveTo(86, 110);
            // The curve is lowest halfway, at 110 / 4 + 150 * 3 / 4 = 140, so the tongue, which
            // ends at 137, stays inside the mouth.
            mouth.cubicTo(92, 150, 136, 150, 142, 110);
            mouth.closeSubpath();
            p.setPen(QPen(QColor(70, 40, 10), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(170, 30, 40));
            p.drawPath(mouth);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 120, 140));
            p.drawEllipse(QPointF(114, 131), 12, 6);

            // Neighbours are 24 degrees apart and overlap, each card lying on the one before.
            DrawMiniCard(p, Suit::Herz, -36);
            DrawMiniCard(p, Suit::Pick, -12);
            DrawMiniCard(p, Suit::Karo, 12);
            DrawMiniCard(p, Suit::Kreuz, 36);
        },
        Canvas::kWhole);
}

QImage DrawLoss(double scale) {
    Canvas canvas(Scaled(188, scale), Scaled(140, scale), scale, Qt::black);
    return canvas.Draw(
        [&](QPainter& p) {
            QPainterPath whole;
            whole.addRect(QRectF(0, 0, 188, 140));
            canvas.FillShaded(
                whole, RadialGradient(QPointF(94, 70), 110, QColor(90, 20, 24), QColor(12, 8, 10)));

            // The bones cross at (94, 73), where the skull, drawn later, covers them.
            DrawBone(p, QPointF(40, 26), QPointF(148, 120));
            DrawBone(p, QPointF(148, 26), QPointF(40, 120));

            const QColor bone(240, 234, 214);
            const QPen outline(QColor(80, 70, 50), 1.5);
            p.setPen(outline);
            p.setBrush(bone);
            QPainterPath skull;
            skull.addEllipse(QPointF(94, 58), 40, 38);
            skull.addRoundedRect(QRectF(72, 78, 44, 30), 8, 8);
            // Cranium and jaw overlap, and the default odd-even rule would leave a hole there. The
            // rule must be set before simplified(), which joins both into one outline without
            // inner lines.
            skull.setFillRule(Qt::WindingFill);
            p.drawPath(skull.simplified());

            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 14, 16));
            p.drawEllipse(QPointF(78, 62), 11, 12);
            p.drawEllipse(QPointF(110, 62), 11, 12);
            QPolygonF nose;
            nose << QPointF(94, 74) << QPointF(88, 87) << QPointF(100, 87);
            p.drawPolygon(nose);

            p.setPen(QPen(QColor(80, 70, 50), 1.5));
            p.drawLine(QPointF(76, 96), QPointF(112, 96));
            // Five gaps between the teeth, at 80, 87, 94, 101 and 108, even about the skull's
            // middle at 94.
            for (int x = 80; x <= 108; x += 7) {
                p.drawLine(QPointF(x, 91), QPointF(x, 104));
            }
        },
        Canvas::kWhole);
}

}  // namespace cardgen
