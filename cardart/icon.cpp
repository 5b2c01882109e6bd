// The window and desktop icon: a card back and the ace of hearts fanned. The
// same list of shapes is drawn into the PNG pictures and written out as SVG,
// so the scalable icon shows exactly what the others show.
#include <QPen>
#include <QString>
#include <QTransform>
#include <vector>

#include "cardart/drawing.h"

namespace cardgen {
namespace {

struct Shape {
    QTransform place;  // from the shape's own coordinates to the 48 x 48 icon
    QPainterPath path;
    QColor fill;    // invalid: not filled
    QColor stroke;  // invalid: no outline
    double strokeWidth = 0;
};

QTransform Placed(double x, double y, double degrees) {
    return Rotation(degrees) * QTransform::fromTranslate(x, y);
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath SuitShape(Suit suit, const QRectF& box) {
    return QTransform(box.width(), 0, 0, box.height(), box.x(), box.y()).map(UnitSuitPath(suit));
}

std::vector<Shape> IconShapes() {
    const QTransform back = Placed(20, 25, -14);
    const QTransform front = Placed(29, 25, 10);
    return {
        {back, RoundedRect(QRectF(-13, -18, 26, 36), 3), QColor(34, 64, 140), QColor(20, 20, 40),
         1.2},
        {back, RoundedRect(QRectF(-10, -15, 20, 30), 2), QColor(), QColor(200, 214, 240), 1.0},
        {front, RoundedRect(QRectF(-13, -18, 26, 36), 3), QColor(Qt::white), QColor(28, 28, 28),
         1.2},
        {front, SuitShape(Suit::Herz, QRectF(-8, -6, 16, 16)), SuitColour(Suit::Herz), QColor(), 0},
        {front, SuitShape(Suit::Pick, QRectF(-10.5, -15.5, 7, 8)), SuitColour(Suit::Pick), QColor(),
         0},
    };
}

// A number as SVG writes it: at most four decimals, no trailing zeros.
QString Number(double v) {
    QString text = QString::number(v, 'f', 4);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString Colour(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("none");
}

QString PathData(const QPainterPath& path) {
    QStringList parts;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = Number(e.x) + QLatin1Char(' ') + Number(e.y);
        if (e.isMoveTo()) {
            if (i > 0 && QPointF(path.elementAt(i - 1)) == start) parts << QStringLiteral("Z");
            start = e;
            parts << QStringLiteral("M ") + point;
        } else if (e.isLineTo()) {
            parts << QStringLiteral("L ") + point;
        } else if (e.isCurveTo()) {
            parts << QStringLiteral("C ") + point;
        } else {
            parts << point;
        }
    }
    // A contour that ends where it began is a closed one, as Qt strokes it.
    if (path.elementCount() > 0 && QPointF(path.elementAt(path.elementCount() - 1)) == start) {
        parts << QStringLiteral("Z");
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QImage DrawIcon(int size) {
    // The icon theme's files keep the finest sampling at every size.
    Canvas canvas(size, size, size / 48.0, Qt::transparent, true, kSupersample);
    return canvas.Draw([&](QPainter& p) {
        for (const Shape& shape : IconShapes()) {
            p.save();
            p.setTransform(shape.place, true);
            p.setPen(shape.stroke.isValid() ? QPen(shape.stroke, shape.strokeWidth)
                                            : QPen(Qt::NoPen));
            p.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
            p.drawPath(shape.path);
            p.restore();
        }
    });
}

QByteArray IconSvg() {
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"48\" height=\"48\" "
        "viewBox=\"0 0 48 48\">\n");
    for (const Shape& shape : IconShapes()) {
        const QTransform& t = shape.place;
        svg += QStringLiteral("  <path transform=\"matrix(%1 %2 %3 %4 %5 %6)\"")
                   .arg(Number(t.m11()), Number(t.m12()), Number(t.m21()), Number(t.m22()),
                        Number(t.dx()), Number(t.dy()));
        svg += QStringLiteral(" fill=\"%1\"").arg(Colour(shape.fill));
        if (shape.path.fillRule() == Qt::WindingFill && shape.fill.isValid()) {
            svg += QStringLiteral(" fill-rule=\"nonzero\"");
        } else if (shape.fill.isValid()) {
            svg += QStringLiteral(" fill-rule=\"evenodd\"");
        }
        if (shape.stroke.isValid()) {
            svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"bevel\"")
                       .arg(Colour(shape.stroke), Number(shape.strokeWidth));
        }
        svg += QStringLiteral("\n        d=\"%1\"/>\n").arg(PathData(shape.path));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace cardgen
