/*
 * Shapes are painted onto an image several times finer than the picture, which is averaged down to
 * pixels at the end. Plain fills reach the samples through the QPainter, shaded ones through a
 * per-sample callback that the gradient and translucency functions build. Both write to the same
 * sample image, so later fills cover or mix with earlier ones in call order. Finish ends the
 * painter, so all drawing must come before it.
 */
#include "cardart/canvas.h"

#include <QRect>
#include <cmath>
#include <cstdint>

namespace cardgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }
int Channel(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : Round(v); }

// The two end colours of a gradient and the colour at t (0 to 1) between them.
struct Ends {
    Ends(const QColor& from, const QColor& to)
        : r(from.red()),
          g(from.green()),
          b(from.blue()),
          dr(to.red() - r),
          dg(to.green() - g),
          db(to.blue() - b) {}
    QRgb At(double t) const {
        // Clamping t pads the gradient with its end colours on both sides.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return qRgb(Channel(r + dr * t), Channel(g + dg * t), Channel(b + db * t));
    }
    int r, g, b, dr, dg, db;
};

}  // namespace

// For example, 45 at scale 1.5 is 67.5 and gives 68.
int Scaled(double length, double unitScale) { return Round(length * unitScale); }

// The sample image is sized from supersample_, so that member must stay declared before samples_
// in the class. One unit spans unitScale times supersample_ samples: 8 at 1x, but 3 * 4 = 12 at
// 3x.
Canvas::Canvas(int width, int height, double unitScale, const QColor& fill, bool alpha,
               int supersample)
    : width_(width),
      height_(height),
      unitScale_(unitScale),
      supersample_(supersample > 0 ? supersample : SupersampleFor(unitScale)),
      alpha_(alpha),
      samples_(width * supersample_, height * supersample_, QImage::Format_ARGB32_Premultiplied) {
    // Only an opaque colour or nothing at all: every sample is one or the other.
    samples_.fill(fill.alpha() == 255 ? fill.rgb() : 0u);
    painter_.begin(&samples_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.scale(unitScale * supersample_, unitScale * supersample_);
}

Canvas::~Canvas() {
    if (painter_.isActive()) painter_.end();
}

// The path follows the painter's present transform, but the shade is asked in untransformed
// picture units, so a gradient does not turn or move with the painter. The painter's clip is not
// applied.
void Canvas::FillShaded(const QPainterPath& path, const Shade& shade) {
    const QPainterPath onSamples = painter_.transform().map(path);
    const QRect box = onSamples.boundingRect().toAlignedRect().intersected(samples_.rect());
    if (box.isEmpty()) return;
    // Which samples the shape covers, found by the same unsmoothed fill.
    QImage mask(box.size(), QImage::Format_RGB32);
    mask.fill(0u);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing, false);
    m.translate(-box.topLeft());
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawPath(onSamples);
    m.end();
    const double perUnit = unitScale_ * supersample_;
    for (int y = 0; y < box.height(); ++y) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(samples_.scanLine(box.y() + y));
        for (int x = 0; x < box.width(); ++x) {
            if ((covered[x] & 0xFFFFFFu) == 0) continue;
            QRgb& sample = line[box.x() + x];
            // The shade is taken at the sample's centre: at 1x, column 12 lies at 12.5 / 8 =
            // 1.5625.
            const QPointF at((box.x() + x + 0.5) / perUnit, (box.y() + y + 0.5) / perUnit);
            // Forcing full alpha keeps every sample opaque or empty, which the averaging in Finish
            // relies on.
            sample = shade(at, sample) | 0xFF000000u;
        }
    }
}

QImage Canvas::Finish() {
    if (painter_.isActive()) painter_.end();
    QImage picture(width_, height_, alpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // 96 dots per inch at 1x, as the game's layout counts 15 twips to a pixel.
    picture.setDotsPerMeterX(Round(3780 * unitScale_));
    picture.setDotsPerMeterY(Round(3780 * unitScale_));
    const int ss = supersample_;
    const std::uint32_t n = static_cast<std::uint32_t>(ss * ss);
    for (int y = 0; y < height_; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            // Pixel x covers sample columns x * ss to x * ss + ss - 1, so with 8 samples pixel 5
            // reads columns 40 to 47.
            for (int sy = 0; sy < ss; ++sy) {
                const auto* in =
                    reinterpret_cast<const QRgb*>(samples_.constScanLine(y * ss + sy)) + x * ss;
                for (int sx = 0; sx < ss; ++sx) {
                    const std::uint32_t v = in[sx];
                    a += v >> 24;
                    r += (v >> 16) & 0xffu;
                    g += (v >> 8) & 0xffu;
                    b += v & 0xffu;
                }
            }
            // Adding half the divisor rounds to nearest. With alpha, 16 opaque samples of 64 with
            // red 200 give a = 4080 and r = 3200: red stays 200 and alpha becomes 64.
            if (!alpha_) {
                out[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
            } else if (a == 0) {
                out[x] = 0u;
            } else {
                // Each sample is opaque or empty: the pixel's colour is the mean
                // of its opaque samples, its alpha the share of them.
                out[x] = qRgba((r * 255 + a / 2) / a, (g * 255 + a / 2) / a, (b * 255 + a / 2) / a,
                               (a + n / 2) / n);
            }
        }
    }
    return picture;
}

// Sums the Taylor series, after bringing the angle into -180 (excluded) to 180 so that the terms
// shrink quickly; 270 becomes -90.
void SinCos(double degrees, double& sine, double& cosine) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    const double x = degrees * kPi / 180;
    double s = x, c = 1, sTerm = x, cTerm = 1;
    for (int k = 1; k <= 30; ++k) {
        // Each term comes from the one before, so no power or factorial is computed: for k = 1 the
        // sine gains -x^3 / 6 and the cosine -x^2 / 2.
        sTerm *= -x * x / ((2.0 * k) * (2.0 * k + 1));
        cTerm *= -x * x / ((2.0 * k - 1) * (2.0 * k));
        s += sTerm;
        c += cTerm;
    }
    sine = s;
    cosine = c;
}

QTransform Rotation(double degrees) {
    double s = 0, c = 1;
    SinCos(degrees, s, c);
    return QTransform(c, s, -s, c, 0, 0);
}

// Passing true combines the rotation with the present transform, so it acts in local coordinates
// and the canvas scale is kept.
void Rotate(QPainter& p, double degrees) { p.setTransform(Rotation(degrees), true); }

Canvas::Shade LinearGradient(QPointF a, QPointF b, const QColor& from, const QColor& to) {
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    const Ends ends(from, to);
    return [=](QPointF at, QRgb) {
        const QPointF v = at - a;
        // Projects the point onto the line: from (0, 0) to (10, 0), the point (2.5, 7) gives 25 /
        // 100 = 0.25.
        return ends.At((v.x() * d.x() + v.y() * d.y()) / length2);
    };
}

Canvas::Shade RadialGradient(QPointF centre, double radius, const QColor& from, const QColor& to) {
    const Ends ends(from, to);
    return [=](QPointF at, QRgb) {
        const QPointF v = at - centre;
        return ends.At(std::sqrt(v.x() * v.x() + v.y() * v.y()) / radius);
    };
}

Canvas::Shade Translucent(const QColor& colour) {
    const int a = colour.alpha();
    return [=](QPointF, QRgb under) {
        auto over = [a](int below, int above) {
            // Integer mix, rounded to nearest by the 127: alpha 51 with 100 over 200 gives (40800
            // + 5100 + 127) / 255 = 180.
            return (below * (255 - a) + above * a + 127) / 255;
        };
        return qRgb(over(qRed(under), colour.red()), over(qGreen(under), colour.green()),
                    over(qBlue(under), colour.blue()));
    };
}

}  // namespace cardgen
