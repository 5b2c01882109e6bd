// From the toolkit's twips, colours and fonts to Qt's pixels, colours and fonts.

#include <QFont>

#include "toolkit_internal.h"

namespace tk {

int Px(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
QRect PxRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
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
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

}  // namespace tk
