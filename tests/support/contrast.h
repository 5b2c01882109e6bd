#pragma once
// Contrast as WCAG 2.1 measures it, for the tests that read colours off the
// pictures and the window: the relative luminance of an sRGB colour, and the
// ratio (1 to 21) of two of them.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace testcontrast {

inline double Linear(int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
inline double Luminance(QRgb c) {
    return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c));
}
inline double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testcontrast
