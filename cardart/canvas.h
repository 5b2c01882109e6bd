// The surface every picture is drawn on. Qt fills shapes here without
// smoothing, in opaque colours only, at kSupersample times the picture's
// resolution; our own integer code then averages each block of samples into
// one pixel. Qt's smoothed painting and its blending of translucent colours
// take other instruction paths on other processors (and give other last bits);
// the unsmoothed fill of an opaque colour is the same on all of them, so the
// pictures come out byte for byte the same on every machine.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace cardgen {

// Samples per pixel along each axis: 8 for the files of 1x and 2x; above
// 2x a pixel is so small on the screen that 4 give edges as smooth to the eye,
// at a quarter of the work (the game draws those sizes while it runs).
inline constexpr int kSupersample = 8;
inline constexpr int SupersampleFor(double unitScale) { return unitScale <= 2.0 ? 8 : 4; }
// The pixels a length of the 1x picture takes at the scale, rounded.
int Scaled(double length, double unitScale);

class Canvas {
  public:
    // A picture of width x height pixels whose painter works in units of
    // 1/unitScale pixel (the 1x coordinates of a picture drawn at unitScale),
    // filled with the colour. With alpha, the picture keeps a transparent
    // surround where nothing is drawn.
    // Samples: SupersampleFor(unitScale) unless given.
    Canvas(int width, int height, double unitScale, const QColor& fill, bool alpha = false,
           int supersample = 0);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The samples of a whole card at 4x take 7 MB, more than the pictures the
    // table shows at once. So at 2.5x, 3x, 3.5x ... 5x a picture is drawn in
    // bands of whole pixel rows whose samples fit this many bytes: the drawing
    // runs once for each band, on a painter that sees the whole picture in
    // the same coordinates, and only the band's samples take memory while it
    // is drawn. Other scales are drawn in one pass.
    static constexpr std::size_t kBandBytes = std::size_t{2} << 20;
    // Qt starts the edges of a turned rectangle or a wide line from the top
    // of the rows it may paint, so such a shape across a band's edge may come
    // out a last bit apart. The cards' shapes do not at the scales above; the
    // result pictures' confetti do, so those are drawn in one band.
    static constexpr std::size_t kWhole = SIZE_MAX;

    // Draws the picture and averages the samples into it: RGB32, or ARGB32
    // for a canvas with alpha. draw gets the painter in 1x coordinates and
    // may call FillShaded; it must draw the same at every call. Bands of at
    // most bandBytes of samples (at least one pixel row each).
    using Drawing = std::function<void(QPainter&)>;
    QImage Draw(const Drawing& draw, std::size_t bandBytes = kBandBytes);

    // The colour of a shaded fill at a point of the picture (1x coordinates),
    // given the colour already there.
    using Shade = std::function<QRgb(QPointF at, QRgb under)>;
    // Fills the path (in the painter's present coordinates) with colours our
    // own code works out at every sample: gradients and translucent colours.
    // Only while Draw runs.
    void FillShaded(const QPainterPath& path, const Shade& shade);

  private:
    // Averages the band's samples into rows [top, top + rows) of the picture.
    void Average(QImage& picture, int top, int rows) const;

    int width_;
    int height_;
    double unitScale_;
    int supersample_;
    bool alpha_;
    QRgb fill_;
    // While Draw runs: the samples of the whole picture (only the band's rows
    // backed by memory), the band's rows of samples, and the painter.
    QImage samples_;
    QRect band_;
    QPainter* painter_ = nullptr;
};

// The rotation by the angle in degrees (clockwise on the screen, as
// QPainter::rotate), with sine and cosine worked out in plain arithmetic: the C
// library picks other routines for them on other processors.
QTransform Rotation(double degrees);
void Rotate(QPainter& p, double degrees);
void SinCos(double degrees, double& sine, double& cosine);

// Shades for FillShaded: a gradient between two colours along a line from a to
// b, or around a centre out to a radius (padded beyond both ends), and a
// translucent colour laid over what is there.
Canvas::Shade LinearGradient(QPointF a, QPointF b, const QColor& from, const QColor& to);
Canvas::Shade RadialGradient(QPointF centre, double radius, const QColor& from, const QColor& to);
Canvas::Shade Translucent(const QColor& colour);

}  // namespace cardgen
