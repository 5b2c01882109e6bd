// From the toolkit's twips, colours and fonts to Qt's pixels, colours and fonts.

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <cmath>

#include "toolkit_internal.h"

namespace tk {

// Converts the toolkit's twips, colours and fonts into Qt's, and window points back into twips.
// Lengths are scaled by a zoom and divided by kTwipsPerPixel; the rectangle functions differ in
// whether they round sizes, edges or outwards. Controls get their zoom and margin through
// PlacementOf, while fonts pass through ToQFont and then ZoomFont.
int Px(int twips) { return Px(twips, Env().zoom); }
int Px(int twips, double zoom) {
    if (zoom == 1.0) {
        // Integer division drops the fraction, so half a pixel is added away from zero first;
        // negative positions then round as lround does below.
        return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
    }
    return static_cast<int>(std::lround(twips * zoom / kTwipsPerPixel));
}
int DevicePx(int twips, double scale) {
    return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}
// Rounds both edges and subtracts, so neighbours sharing an edge leave no gap. Edges at 10.4 and
// 20.6 give x 10 and width 11, though 10.2 alone would round to 10.
QRect DeviceRect(int left, int top, int width, int height, double scale) {
    const int x = DevicePx(left, scale), y = DevicePx(top, scale);
    return QRect(x, y, DevicePx(left + width, scale) - x, DevicePx(top + height, scale) - y);
}
// The size is rounded apart from the position, so it stays the same wherever the rectangle stands.
QRect PxRect(int left, int top, int width, int height, double zoom) {
    return QRect(Px(left, zoom), Px(top, zoom), Px(width, zoom), Px(height, zoom));
}

QPoint TableTwips(const Placement& at, QPointF windowPoint) {
    // The middle of the window's pixel, so that a pixel belongs to the
    // place that covers most of it.
    const QPointF p = windowPoint - QPointF(at.origin);
    if (at.zoom == 1.0) {
        return QPoint(static_cast<int>(std::floor(p.x())) * kTwipsPerPixel + kTwipsPerPixel / 2,
                      static_cast<int>(std::floor(p.y())) * kTwipsPerPixel + kTwipsPerPixel / 2);
    }
    return QPoint(static_cast<int>((std::floor(p.x()) + 0.5) * kTwipsPerPixel / at.zoom),
                  static_cast<int>((std::floor(p.y()) + 0.5) * kTwipsPerPixel / at.zoom));
}

// Rounds outwards so that no partly covered pixel is missed when repainting: edges at 10.4 and
// 20.6 give 10 to 21.
QRect CoveringRect(const Placement& at, int left, int top, int width, int height) {
    const double k = at.zoom / kTwipsPerPixel;
    const int x0 = static_cast<int>(std::floor(left * k)), y0 = static_cast<int>(std::floor(top * k));
    const int x1 = static_cast<int>(std::ceil((left + width) * k));
    const int y1 = static_cast<int>(std::ceil((top + height) * k));
    return QRect(x0, y0, x1 - x0, y1 - y0).translated(at.origin);
}

Placement PlacementOf(const QWidget& widget) {
    const QWidget* window = widget.window();
    for (const Form* form : Env().forms) {
        if (form->Native() != window) continue;
        Placement at = FormAccess::Of(*form);
        // A control nested deeper is placed relative to its parent, which already stands inside
        // the margin; adding the origin again would shift it twice.
        if (&widget != window && widget.parentWidget() != window) at.origin = QPoint();
        return at;
    }
    return Placement{Env().zoom, QPoint()};
}

QRect ControlRect(const QWidget& widget, int left, int top, int width, int height) {
    const Placement at = PlacementOf(widget);
    return PxRect(left, top, width, height, at.zoom).translated(at.origin);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80, blue 0xFF.
QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

namespace {

// The fonts the layout names are asked for by name; where the system lacks
// them, the metric-compatible free fonts stand in before fontconfig's default.
void AddFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("DejaVu Sans Mono")});
}

}  // namespace

QFont ToQFont(const Font& font) {
    AddFontSubstitutes();
    QFont f(Q(font.name));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    // Set explicitly, so that a widget does not inherit these styles from its parent's font.
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

void ZoomFont(QWidget& widget, const std::optional<Font>& font, double zoom) {
    if (font) {
        QFont f = ToQFont(*font);
        if (zoom != 1.0) f.setPointSizeF(font->points * zoom);
        widget.setFont(f);
        return;
    }
    if (zoom == 1.0) {
        // Back to what it inherits: a font with nothing set of its own.
        if (widget.testAttribute(Qt::WA_SetFont)) widget.setFont(QFont());
        return;
    }
    // Starts from the application's font, not the widget's current one, so repeated zooms do not
    // multiply.
    QFont f = QApplication::font();
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (f.pointSizeF() > 0) {
        f.setPointSizeF(f.pointSizeF() * zoom);
    } else {
        f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * zoom)));
    }
    widget.setFont(f);
}

}  // namespace tk
