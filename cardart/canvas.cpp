#include "cardart/canvas.h"

#include <sys/mman.h>
#include <unistd.h>
#include <QPaintEngine>
#include <QRect>
#include <QRegion>
#include <algorithm>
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

// Memory for an image of which only some rows are in use at a time: the
// system lends pages only where they are written (reading as zero until then)
// and takes back those of rows given up.
class SparseRows {
  public:
    // No memory at all for no bytes.
    explicit SparseRows(std::size_t bytes) : size_(bytes) {
        if (bytes == 0) return;
        void* at = mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (at != MAP_FAILED) data_ = static_cast<uchar*>(at);
    }
    ~SparseRows() {
        if (data_ != nullptr) munmap(data_, size_);
    }
    SparseRows(const SparseRows&) = delete;
    SparseRows& operator=(const SparseRows&) = delete;

    uchar* Data() const { return data_; }
    // Gives back the pages that bytes [from, to) touch; they read as zero after.
    void GiveUp(std::size_t from, std::size_t to) const {
        if (data_ == nullptr) return;
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        from -= from % page;
        to = std::min(size_, (to + page - 1) / page * page);
        if (to > from) madvise(data_ + from, to - from, MADV_DONTNEED);
    }

  private:
    std::size_t size_;
    uchar* data_ = nullptr;
};

// An image over such memory, painted only within the rows of the clip.
QImage ImageOn(const SparseRows& memory, int width, int height, QImage::Format format) {
    if (memory.Data() == nullptr) return {};
    return QImage(memory.Data(), width, height, static_cast<qsizetype>(width) * 4, format);
}

// Keeps every painter on the image within the rect, whatever clip it sets.
void PaintOnlyIn(QImage& image, const QRect& rect) {
    image.paintEngine()->setSystemClip(QRegion(rect));
}

// The scales at which every picture drawn in bands was found the same, pixel
// for pixel, as drawn in one pass, in every look: the zoom steps above 2x and
// the desktop's scales up to 5. At others (2.3, 3.15, 6, ...) a wide line or
// a turned rectangle across a band's edge moved a pixel by a few levels (see
// kWhole); those are drawn in one pass, as everything at 2x and below.
bool BandsKeepPixels(double scale) {
    const double halves = scale * 2;
    return scale > 2 && scale <= 5 && halves == std::floor(halves);
}

}  // namespace

// For example, 45 at scale 1.5 is 67.5 and gives 68.
int Scaled(double length, double unitScale) { return Round(length * unitScale); }

Canvas::Canvas(int width, int height, double unitScale, const QColor& fill, bool alpha,
               int supersample)
    : width_(width),
      height_(height),
      unitScale_(unitScale),
      supersample_(supersample > 0 ? supersample : SupersampleFor(unitScale)),
      alpha_(alpha),
      // Only an opaque colour or nothing at all: every sample is one or the other.
      fill_(fill.alpha() == 255 ? fill.rgb() : 0u) {}

QImage Canvas::Draw(const Drawing& draw, std::size_t bandBytes) {
    QImage picture(width_, height_, alpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // 96 dots per inch at 1x, as the game's layout counts 15 twips to a pixel.
    picture.setDotsPerMeterX(Round(3780 * unitScale_));
    picture.setDotsPerMeterY(Round(3780 * unitScale_));
    const int ss = supersample_;
    const std::size_t line = static_cast<std::size_t>(width_) * ss * sizeof(QRgb);
    if (!BandsKeepPixels(unitScale_)) bandBytes = SIZE_MAX;
    const std::size_t fit = line == 0 ? 1 : bandBytes / (line * ss);
    const int bandRows = static_cast<int>(
        std::clamp<std::size_t>(fit, 1, static_cast<std::size_t>(std::max(height_, 1))));
    // In one band the samples are an ordinary image; in bands, one whose
    // rows take memory only while their band is drawn.
    const bool banded = bandRows < height_;
    const SparseRows memory(banded ? line * static_cast<std::size_t>(height_) * ss : 0);
    samples_ = banded
                   ? ImageOn(memory, width_ * ss, height_ * ss, QImage::Format_ARGB32_Premultiplied)
                   : QImage(width_ * ss, height_ * ss, QImage::Format_ARGB32_Premultiplied);
    if (samples_.isNull() || picture.isNull()) return {};
    const double perUnit = unitScale_ * ss;
    for (int top = 0; top < height_; top += bandRows) {
        const int rows = std::min(bandRows, height_ - top);
        band_ = QRect(0, top * ss, width_ * ss, rows * ss);
        if (banded) {
            for (int y = band_.top(); y <= band_.bottom(); ++y) {
                auto* samples = reinterpret_cast<QRgb*>(samples_.scanLine(y));
                std::fill(samples, samples + samples_.width(), fill_);
            }
            PaintOnlyIn(samples_, band_);
        } else {
            samples_.fill(fill_);
        }
        QPainter painter(&samples_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(perUnit, perUnit);
        painter_ = &painter;
        draw(painter);
        painter_ = nullptr;
        painter.end();
        Average(picture, top, rows);
        if (banded) memory.GiveUp(band_.top() * line, (band_.bottom() + 1) * line);
    }
    samples_ = QImage();
    return picture;
}

void Canvas::FillShaded(const QPainterPath& path, const Shade& shade) {
    if (painter_ == nullptr) return;
    const QPainterPath onSamples = painter_->transform().map(path);
    const QRect box = onSamples.boundingRect().toAlignedRect().intersected(samples_.rect());
    const QRect rows = box.intersected(band_);
    if (rows.isEmpty()) return;
    // Which samples the shape covers, found by the same unsmoothed fill on a
    // mask of the shape's box, of which only the band's rows take memory.
    const bool banded = rows != box;
    const SparseRows memory(banded ? static_cast<std::size_t>(box.width()) * box.height() * 4 : 0);
    QImage mask = banded ? ImageOn(memory, box.width(), box.height(), QImage::Format_RGB32)
                         : QImage(box.size(), QImage::Format_RGB32);
    if (mask.isNull()) return;
    if (banded) {
        PaintOnlyIn(mask, rows.translated(-box.topLeft()));
    } else {
        mask.fill(0u);
    }
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing, false);
    m.translate(-box.topLeft());
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawPath(onSamples);
    m.end();
    const double perUnit = unitScale_ * supersample_;
    for (int y = rows.top() - box.top(); y <= rows.bottom() - box.top(); ++y) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(samples_.scanLine(box.y() + y));
        for (int x = 0; x < box.width(); ++x) {
            if ((covered[x] & 0xFFFFFFu) == 0) continue;
            QRgb& sample = line[box.x() + x];
            const QPointF at((box.x() + x + 0.5) / perUnit, (box.y() + y + 0.5) / perUnit);
            sample = shade(at, sample) | 0xFF000000u;
        }
    }
}

void Canvas::Average(QImage& picture, int top, int rows) const {
    const int ss = supersample_;
    const std::uint32_t n = static_cast<std::uint32_t>(ss * ss);
    for (int y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(top + y));
        for (int x = 0; x < width_; ++x) {
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < ss; ++sy) {
                const auto* in =
                    reinterpret_cast<const QRgb*>(samples_.constScanLine((top + y) * ss + sy)) +
                    x * ss;
                for (int sx = 0; sx < ss; ++sx) {
                    const std::uint32_t v = in[sx];
                    a += v >> 24;
                    r += (v >> 16) & 0xffu;
                    g += (v >> 8) & 0xffu;
                    b += v & 0xffu;
                }
            }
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
