// Pictures from files: loaded at once or when first shown, at twice the size on
// high-density screens, and window icons.

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <cmath>
#include <utility>

#include "picture_header.h"
#include "toolkit_internal.h"

namespace tk {

Picture::Picture() = default;
bool Picture::IsEmpty() const { return data_ == nullptr; }
bool Picture::LoadFailed() const { return failed_; }
int Picture::WidthTwips() const { return data_ ? data_->widthTwips : 0; }
int Picture::HeightTwips() const { return data_ ? data_->heightTwips : 0; }

// A picture goes onto the screen pixel for pixel, or each of its pixels
// repeated a whole number of times, where that keeps its strokes even; at any
// other ratio (1.5: the 2x picture at three quarters) repeated pixels would
// make some strokes thicker than others, so it is scaled smoothly.
bool SmoothAt(double screenRatio, double pictureRatio) {
    const double factor = screenRatio / pictureRatio;
    return std::abs(factor - std::round(factor)) > 1e-6;
}

namespace {

// The twice-as-large file beside a picture file ("Herz_1@2x.bmp").
QString DoubleSizeFile(const QString& file) {
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") +
           info.suffix();
}

// Above 1, the twice-as-large picture: at 2 its own pixels, in between
// scaled smoothly down from it (see SmoothAt).
bool TakesDoubleSize() { return DevicePixelRatio() * Env().zoom > 1.0; }

// The picture size the file's header gives; invalid for a missing file, an
// unknown format or a header that cannot be read. The game's own kinds of
// files are read by our header reader, which loads no decoder; anything else
// goes to Qt's reader.
QSize HeaderSize(const QString& file) {
    if (const auto size = ReadPictureHeader(file.toStdString())) {
        return QSize(size->width, size->height);
    }
    if (!QFileInfo::exists(file)) return QSize();
    return QImageReader(file).size();
}

}  // namespace

const QPixmap& Picture::Data::Pixmap() const {
    if (!Decoded()) {
        QImage image;
        // Every control holding the picture shares these pixels: decoded once.
        if (image.load(pendingFile)) {
            pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(pendingRatio);
        }
        pendingFile.clear();
    }
    return pixmap;
}

const QPixmap& Picture::Data::PixmapAt(double scale) const {
    const Surroundings& env = Env();
    const double fileRatio = Decoded() ? pixmap.devicePixelRatio() : pendingRatio;
    const bool fileFits = std::abs(fileRatio - scale) < 1e-6;
    // Back at a size a file serves, the picture drawn for another size is let go.
    const auto letGoDrawn = [this] {
        drawn = QPixmap();
        drawnScale = 0;
    };
    if (!env.drawer || (fileFits && !env.drawerEveryScale)) {
        letGoDrawn();
        return Pixmap();
    }
    // The other of the two files where it fits: read once, cheaper than
    // drawing the picture, and the very pixels the files have.
    const double otherRatio = fileRatio == 1.0 ? 2.0 : 1.0;
    if (!env.drawerEveryScale && std::abs(otherRatio - scale) < 1e-6 && !file.isEmpty()) {
        letGoDrawn();
        if (!otherTried) {
            otherTried = true;
            QImage image;
            if (image.load(otherRatio == 2.0 ? DoubleSizeFile(file) : file)) {
                otherFile = QPixmap::fromImage(image);
                otherFile.setDevicePixelRatio(otherRatio);
            }
        }
        if (!otherFile.isNull()) return otherFile;
    }
    if (drawnScale != scale || drawnGeneration != env.drawerGeneration) {
        drawnScale = scale;
        drawnGeneration = env.drawerGeneration;
        drawn = QPixmap();
        DrawnPicture out;
        if (env.drawer(fileName, scale, out) && out.width > 0 && out.height > 0 &&
            out.argb.size() == static_cast<std::size_t>(out.width) * out.height) {
            // A picture of its own: a pixmap may share an image's pixels, and
            // `out` goes at the end of this step.
            const QImage image = QImage(reinterpret_cast<const uchar*>(out.argb.data()), out.width,
                                        out.height, out.width * 4,
                                        out.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                                     .copy();
            drawn = QPixmap::fromImage(image);
            drawn.setDevicePixelRatio(scale);
            // Drawn for the scale shown now, the files' pixels are not what
            // shows: they are read again should a size they fit come back.
            LetGoFiles();
        }
    }
    return drawn.isNull() ? Pixmap() : drawn;
}

const QPixmap& Picture::Data::AtHand(double scale) const {
    const Surroundings& env = Env();
    const double fileRatio = Decoded() ? pixmap.devicePixelRatio() : pendingRatio;
    // Where a file fits, its pixels are the picture itself, and cost no drawing.
    const double otherRatio = fileRatio == 1.0 ? 2.0 : 1.0;
    const bool fileFits =
        std::abs(fileRatio - scale) < 1e-6 || std::abs(otherRatio - scale) < 1e-6;
    if (fileFits && !env.drawerEveryScale) return PixmapAt(scale);
    if (!drawn.isNull() && drawnGeneration == env.drawerGeneration) return drawn;
    if (fileRatio == 1.0 && scale >= 1.5 && !file.isEmpty()) {
        if (!otherTried) {
            otherTried = true;
            QImage image;
            if (image.load(DoubleSizeFile(file))) {
                otherFile = QPixmap::fromImage(image);
                otherFile.setDevicePixelRatio(2.0);
            }
        }
        if (!otherFile.isNull()) return otherFile;
    }
    return Pixmap();
}

void Picture::Data::LetGoFiles() const {
    otherFile = QPixmap();
    otherTried = false;
    if (Decoded() && !decodedFrom.isEmpty()) {
        pixmap = QPixmap();
        pendingFile = decodedFrom;
    }
}

void Picture::Data::LetGo() const {
    drawn = QPixmap();
    drawnScale = 0;
    LetGoFiles();
}

void Shows(const Picture& picture) {
    if (const Picture::Data* data = picture.data()) ++data->shownBy;
}

void ShowsNoMore(const Picture& picture) {
    const Picture::Data* data = picture.data();
    if (data == nullptr || --data->shownBy > 0) return;
    Surroundings& env = Env();
    env.unshown.push_back(picture);
    if (env.letGoPosted || QCoreApplication::instance() == nullptr) return;
    env.letGoPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            Surroundings& e = Env();
            e.letGoPosted = false;
            for (const Picture& p : std::exchange(e.unshown, {})) {
                if (p.data()->shownBy == 0) p.data()->LetGo();
            }
        },
        Qt::QueuedConnection);
}

void SetPictureDrawer(PictureDrawer drawer, bool everyScale) {
    Surroundings& env = Env();
    env.drawer = std::move(drawer);
    env.drawerEveryScale = everyScale;
    ++env.drawerGeneration;
    for (Form* form : env.forms) form->Redraw();
}

void SetZoom(double factor) {
    Surroundings& env = Env();
    if (factor <= 0 || factor == env.zoom) return;
    env.zoom = factor;
    for (Form* form : env.forms) form->Rezoom();
}
double Zoom() { return Env().zoom; }

namespace {
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Picture LoadPictureWhenShown(const std::string& path) {
    Picture picture;
    if (path.empty()) return picture;
    picture.path_ = path;
    QString file = Q(path);
    double ratio = 1.0;
    QSize size;
    if (TakesDoubleSize()) {
        size = HeaderSize(DoubleSizeFile(file));
        if (size.isValid()) {
            file = DoubleSizeFile(file);
            ratio = 2.0;
        }
    }
    if (!size.isValid()) size = HeaderSize(file);
    if (!size.isValid()) {
        picture.failed_ = true;
        return picture;
    }
    auto data = std::make_shared<Picture::Data>();
    data->fileName = FileNameOf(path);
    data->file = Q(path);
    data->pendingFile = file;
    data->pendingRatio = ratio;
    data->decodedFrom = file;
    data->widthTwips = static_cast<int>(size.width() / ratio) * kTwipsPerPixel;
    data->heightTwips = static_cast<int>(size.height() / ratio) * kTwipsPerPixel;
    picture.data_ = std::move(data);
    return picture;
}

Picture LoadPicture(const std::string& path) {
    Picture picture;
    if (path.empty()) return picture;
    picture.path_ = path;
    const QString file = Q(path);
    QImage image;
    double ratio = 1.0;
    if (TakesDoubleSize()) {
        if (image.load(DoubleSizeFile(file))) ratio = 2.0;
    }
    if (image.isNull() && !image.load(file)) {
        picture.failed_ = true;
        return picture;
    }
    auto data = std::make_shared<Picture::Data>();
    data->fileName = FileNameOf(path);
    data->file = file;
    data->decodedFrom = ratio == 2.0 ? DoubleSizeFile(file) : file;
    data->pendingRatio = ratio;
    data->pixmap = QPixmap::fromImage(image);
    data->pixmap.setDevicePixelRatio(ratio);
    data->widthTwips = static_cast<int>(image.width() / ratio) * kTwipsPerPixel;
    data->heightTwips = static_cast<int>(image.height() / ratio) * kTwipsPerPixel;
    picture.data_ = std::move(data);
    return picture;
}

QIcon IconFromFile(const std::string& path) {
    QIcon icon;
    const QString file = Q(path);
    icon.addFile(file);
    const QString big = DoubleSizeFile(file);
    if (QFileInfo::exists(big)) icon.addFile(big);
    return icon;
}

}  // namespace tk
