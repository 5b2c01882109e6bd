#include "toolkit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "key_codes.h"
#include "picture_header.h"
#include "rich_text.h"

namespace tk {

struct Picture::Data {
    mutable QPixmap pixmap;
    int widthTwips = 0;
    int heightTwips = 0;
    // A picture loaded for when it is shown keeps its file until it is first drawn.
    mutable QString pendingFile;
    double pendingRatio = 1.0;
    bool Decoded() const { return pendingFile.isEmpty(); }
    // The pixels, decoded now if they were left for later; null when that fails.
    const QPixmap& Pixmap() const;
};

namespace {

int Px(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
QRect PxRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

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

// --- injected surroundings -------------------------------------------------

struct Surroundings {
    testing::MsgBoxAnswerer answerer;
    std::vector<double> randomSequence;
    std::size_t randomNext = 0;
    std::optional<DateTime> now;
    std::optional<std::string> appPath;
    std::optional<double> devicePixelRatio;
    std::function<void()> endHook;
    bool ending = false;
    // The benchmark build ends at its first paint: what waits for later never runs.
    bool endsAtFirstPaint = false;
    std::string title = "Doppelpatience";
    std::mt19937_64 engine{12345};
    std::vector<QEventLoop*> waits;
};

Surroundings& Env() {
    static Surroundings env;
    return env;
}

double DevicePixelRatio() {
    if (Env().devicePixelRatio) return *Env().devicePixelRatio;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return app->devicePixelRatio();
    }
    return 1.0;
}

// A picture goes onto the screen pixel for pixel, or each of its pixels
// repeated a whole number of times, where that keeps its strokes even; at any
// other ratio (1.5: the 2x picture at three quarters) repeated pixels would
// make some strokes thicker than others, so it is scaled smoothly.
bool SmoothAt(double screenRatio, double pictureRatio) {
    const double factor = screenRatio / pictureRatio;
    return std::abs(factor - std::round(factor)) > 1e-6;
}

}  // namespace

// --- the application -----------------------------------------------------------

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

namespace {
// A window icon from a picture file, with its twice-as-large "@2x" file beside
// it when there is one, for high-density screens.
QIcon IconFromFile(const std::string& path) {
    QIcon icon;
    icon.addFile(Q(path));
    const QFileInfo info(Q(path));
    const QString big = info.path() + QLatin1Char('/') + info.completeBaseName() +
                        QStringLiteral("@2x.") + info.suffix();
    if (QFileInfo::exists(big)) icon.addFile(big);
    return icon;
}
}  // namespace

Application::Application(int& argc, char** argv) {
    // The same look on every desktop: the layout's small buttons fit it. Set
    // before the application exists, so that a style asked for with -style or
    // QT_STYLE_OVERRIDE still replaces it, as in every Qt program.
    QApplication::setStyle(QStringLiteral("Fusion"));
    impl_ = std::make_unique<Impl>(argc, argv);
}
Application::~Application() = default;
void Application::SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(Q(name));
}
void Application::SetIcon(const std::string& path) {
    QApplication::setWindowIcon(IconFromFile(path));
}
int Application::Run() { return QApplication::exec(); }

namespace {
struct FirstPaintQuitter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
}  // namespace

void QuitAfterFirstPaint(Form& form) {
    Env().endsAtFirstPaint = true;
    form.Native()->installEventFilter(new FirstPaintQuitter);
}

// --- Picture -----------------------------------------------------------------

Picture::Picture() = default;
bool Picture::IsEmpty() const { return data_ == nullptr; }
bool Picture::LoadFailed() const { return failed_; }
int Picture::WidthTwips() const { return data_ ? data_->widthTwips : 0; }
int Picture::HeightTwips() const { return data_ ? data_->heightTwips : 0; }

namespace {

// The twice-as-large file beside a picture file ("Herz_1@2x.bmp").
QString DoubleSizeFile(const QString& file) {
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") +
           info.suffix();
}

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

Picture LoadPictureWhenShown(const std::string& path) {
    Picture picture;
    if (path.empty()) return picture;
    picture.path_ = path;
    QString file = Q(path);
    double ratio = 1.0;
    QSize size;
    if (DevicePixelRatio() >= 2.0) {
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
    data->pendingFile = file;
    data->pendingRatio = ratio;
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
    // Above 1, the twice-as-large picture: at 2 its own pixels, in between
    // scaled smoothly down from it (see SmoothAt).
    if (DevicePixelRatio() > 1.0) {
        const QFileInfo info(file);
        const QString big = info.path() + QLatin1Char('/') + info.completeBaseName() +
                            QStringLiteral("@2x.") + info.suffix();
        if (image.load(big)) ratio = 2.0;
    }
    if (image.isNull() && !image.load(file)) {
        picture.failed_ = true;
        return picture;
    }
    auto data = std::make_shared<Picture::Data>();
    data->pixmap = QPixmap::fromImage(image);
    data->pixmap.setDevicePixelRatio(ratio);
    data->widthTwips = static_cast<int>(image.width() / ratio) * kTwipsPerPixel;
    data->heightTwips = static_cast<int>(image.height() / ratio) * kTwipsPerPixel;
    picture.data_ = std::move(data);
    return picture;
}

// --- surroundings --------------------------------------------------------------

std::string AppPath() {
    if (Env().appPath) return *Env().appPath;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

std::string ProgramFile(const std::string& backslashName) {
    std::string name = backslashName;
    if (!name.empty() && name.front() == '\\') name.erase(0, 1);
    return AppPath() + QDir::separator().toLatin1() + name;
}

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Env().engine.seed(static_cast<std::uint64_t>(ticks));
}

double Rnd() {
    Surroundings& env = Env();
    if (!env.randomSequence.empty()) {
        const double r = env.randomSequence[env.randomNext % env.randomSequence.size()];
        ++env.randomNext;
        return r;
    }
    return std::generate_canonical<double, 53>(env.engine);
}

DateTime Now() {
    if (Env().now) return *Env().now;
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(),  t.date().day(),
                    t.time().hour(), t.time().minute(), t.time().second()};
}

std::string MonthAbbreviation(int month) {
    // The stand-alone form has no trailing full stop ("Dez", not "Dez.").
    return QLocale().standaloneMonthName(month, QLocale::ShortFormat).toStdString();
}

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Later(std::function<void()> function) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(function));
}

// --- message boxes ---------------------------------------------------------------

void SetApplicationTitle(const std::string& title) { Env().title = title; }
std::string ApplicationTitle() { return Env().title; }

namespace {

// The window the box stands over: the active one, else one that is shown, so
// that the desktop treats the box as that window's dialog.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && !w->isModal()) return w;
    }
    return nullptr;
}

// The width the title needs: the desktop writes it in a bold font that is
// often a size larger than the box's own, between buttons of its own on both
// sides (a window menu, the close box), and cuts it short where it does not fit.
int TitleWidth(const QString& title, const QFont& font) {
    QFont bar = font;
    bar.setBold(true);
    if (font.pointSizeF() > 0) {
        bar.setPointSizeF(font.pointSizeF() * 1.25);
    } else {
        bar.setPixelSize(font.pixelSize() * 5 / 4);
    }
    const QFontMetrics metrics(bar);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

}  // namespace

int MsgBox(const std::string& text, int buttons) {
    if (Env().answerer) return Env().answerer(text, buttons);
    QMessageBox box(QMessageBox::NoIcon, Q(Env().title), Q(text), QMessageBox::NoButton,
                    BoxOwner());
    // A dialog frame: the title and the close box, no minimise or maximise button.
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    struct Choice {
        const char* label;
        QMessageBox::ButtonRole role;
        int result;
    };
    std::vector<Choice> choices;
    switch (buttons) {
        case vbOKCancel:
            choices = {{"OK", QMessageBox::AcceptRole, vbOK},
                       {"Abbrechen", QMessageBox::RejectRole, vbCancel}};
            break;
        case vbYesNo:
            choices = {{"Ja", QMessageBox::YesRole, vbYes}, {"Nein", QMessageBox::NoRole, vbNo}};
            break;
        default:
            choices = {{"OK", QMessageBox::AcceptRole, vbOK}};
            break;
    }
    std::vector<QPushButton*> added;
    for (const Choice& c : choices)
        added.push_back(box.addButton(QString::fromUtf8(c.label), c.role));
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    // The box sizes itself to its layout: a row as wide as the title keeps
    // "Doppelpatience" whole however short the text is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle(), box.font()), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i]) return choices[i].result;
    }
    return choices.back().result;
}

// --- the end of the program and nested waits ------------------------------------

void EndProgram() {
    Surroundings& env = Env();
    if (env.ending) return;
    env.ending = true;
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    for (QEventLoop* loop : env.waits) loop->quit();
    if (env.endHook) {
        env.endHook();
    } else {
        QCoreApplication::exit(0);
    }
}

bool ProgramEnding() { return Env().ending; }

struct WaitLoop::Impl {
    QEventLoop loop;
    bool running = false;
};

WaitLoop::WaitLoop() : impl_(std::make_unique<Impl>()) {}
WaitLoop::~WaitLoop() { Quit(); }

void WaitLoop::Run() {
    if (ProgramEnding()) return;
    auto& waits = Env().waits;
    waits.push_back(&impl_->loop);
    impl_->running = true;
    impl_->loop.exec(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    impl_->running = false;
    waits.erase(std::remove(waits.begin(), waits.end(), &impl_->loop), waits.end());
}

void WaitLoop::Quit() {
    if (impl_->running) impl_->loop.quit();
}

bool WaitLoop::Running() const { return impl_->running; }

namespace testing {
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer) { Env().answerer = std::move(answerer); }
void SetRandomSequence(std::vector<double> values) {
    Env().randomSequence = std::move(values);
    Env().randomNext = 0;
}
void SetNow(std::optional<DateTime> now) { Env().now = now; }
void SetAppPath(std::optional<std::string> folder) { Env().appPath = std::move(folder); }
void SetDevicePixelRatio(std::optional<double> ratio) { Env().devicePixelRatio = ratio; }
void SetEndProgramHook(std::function<void()> hook) { Env().endHook = std::move(hook); }
void ResetProgramEnding() { Env().ending = false; }
}  // namespace testing

// --- the window and its images ----------------------------------------------------

namespace {

class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(Form& form) : form_(form) {}

    Form& form_;
    std::vector<std::unique_ptr<Image>>* images = nullptr;
    // Unset, the window has the system's window colour.
    std::optional<QColor> background;

    Image* pressed = nullptr;      // where the button went down
    Image* lastClicked = nullptr;  // the image of the last Click: a double-click is its own
    bool swallowRelease = false;   // the release that ends a double-click

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect dirty = event->rect();
        p.fillRect(dirty, background ? *background : palette().color(QPalette::Window));
        for (const auto& image : *images) {
            if (!image->Visible() || image->GetPicture().IsEmpty()) continue;
            const QRect target =
                PxRect(image->Left(), image->Top(), image->Width(), image->Height());
            if (!target.intersects(dirty)) continue;
            const QPixmap& pm = image->GetPicture().data()->Pixmap();
            const double ratio = pm.devicePixelRatio();
            // Drawn with its alpha (the pointer lets the card behind it show).
            p.setRenderHint(QPainter::SmoothPixmapTransform, SmoothAt(devicePixelRatioF(), ratio));
            const QRect source(0, 0, static_cast<int>(target.width() * ratio),
                               static_cast<int>(target.height() * ratio));
            p.drawPixmap(target, pm, source);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        pressed = HitAt(event->position().toPoint());
        swallowRelease = false;
    }

    // The desktop sends press, release, press, double-click, release. The
    // second press belongs to the image that took the first click, even when
    // that click's handler moved other images under the pointer (a run laid
    // onto a column pushes its exposed card down under a strip of the run).
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        Image* owner = lastClicked;
        lastClicked = nullptr;
        if (owner == nullptr) {
            // The first press gave no click: this press is a press like any other.
            pressed = HitAt(event->position().toPoint());
            swallowRelease = false;
            return;
        }
        if (owner->Visible() && owner->EveryClickCounts) {
            pressed = owner;
            swallowRelease = false;
            return;
        }
        // Click, then DblClick, and no second Click for the release; without
        // a double-click handler, or once the image is hidden, nothing more.
        pressed = nullptr;
        swallowRelease = true;
        if (owner->Visible() && owner->DblClick) owner->DblClick();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (swallowRelease) {
            swallowRelease = false;
            return;
        }
        Image* target = HitAt(event->position().toPoint());
        Image* wasPressed = pressed;
        pressed = nullptr;
        if (target != nullptr && target == wasPressed) {
            lastClicked = target;
            if (target->Click) target->Click();
        } else {
            lastClicked = nullptr;
        }
    }

    void closeEvent(QCloseEvent* event) override {
        if (form_.Closing) {
            event->ignore();
            form_.Closing();
        } else {
            event->accept();
        }
    }

  private:
    Image* HitAt(QPoint px) const {
        return form_.ImageAt(px.x() * kTwipsPerPixel + kTwipsPerPixel / 2,
                             px.y() * kTwipsPerPixel + kTwipsPerPixel / 2);
    }
};

}  // namespace

struct Form::Impl {
    CanvasWidget* widget = nullptr;
    std::vector<std::unique_ptr<Image>> images;
    // Places the images changed since the window last heard of them. A
    // refresh of the table touches hundreds of slots, most of them twice
    // (hidden, then shown again); handing each to Qt on its own costs a
    // region union apiece, so they are gathered here, merged where they make
    // one rectangle, and handed over once the handler is done.
    std::vector<QRect> dirty;
    bool flushPosted = false;
};

namespace {

// Adds r to the places to repaint. Two rectangles are merged only where
// their union is a rectangle, so nothing outside them is repainted.
void AddDirty(std::vector<QRect>& dirty, const QRect& r) {
    for (auto it = dirty.rbegin(); it != dirty.rend(); ++it) {
        QRect& d = *it;
        if (d.contains(r)) return;
        const bool sameColumn = d.left() == r.left() && d.right() == r.right() &&
                                r.top() <= d.bottom() + 1 && r.bottom() >= d.top() - 1;
        const bool sameRow = d.top() == r.top() && d.bottom() == r.bottom() &&
                             r.left() <= d.right() + 1 && r.right() >= d.left() - 1;
        if (sameColumn || sameRow || r.contains(d)) {
            d = d.united(r);
            return;
        }
    }
    dirty.push_back(r);
}

}  // namespace

Form::Form(int clientWidth, int clientHeight) : impl_(std::make_unique<Impl>()) {
    impl_->widget = new CanvasWidget(*this);
    impl_->widget->images = &impl_->images;
    impl_->widget->setAttribute(Qt::WA_OpaquePaintEvent);
    impl_->widget->resize(Px(clientWidth), Px(clientHeight));
}

Form::Form(int clientWidth, int clientHeight, const Font& font) : Form(clientWidth, clientHeight) {
    SetDefaultFont(font);
}

Form::~Form() {
    // Qt deletes the controls with their window.
    delete impl_->widget;
}

void Form::SetCaption(const std::string& caption) { impl_->widget->setWindowTitle(Q(caption)); }
std::string Form::Caption() const { return impl_->widget->windowTitle().toStdString(); }
void Form::SetBackColour(Colour colour) {
    impl_->widget->background = ToQColor(colour);
    impl_->widget->update();
}

namespace {

// A step waiting for the window's first paint; it removes itself once done.
class FirstPaintStep : public QObject {
  public:
    FirstPaintStep(QWidget* window, std::function<void()> step)
        : QObject(window), step_(std::move(step)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        watched->removeEventFilter(this);
        // Queued behind the rest of this paint pass and its flush to the screen.
        QTimer::singleShot(0, this, [this] {
            if (!Env().endsAtFirstPaint) step_();
            deleteLater();
        });
        return false;
    }

  private:
    std::function<void()> step_;
};

}  // namespace

void AfterFirstPaint(Form& form, std::function<void()> step) {
    if (form.Native()->isVisible()) {
        Later([step = std::move(step)] {
            if (!Env().endsAtFirstPaint) step();
        });
    } else {
        new FirstPaintStep(form.Native(), std::move(step));
    }
}

void Form::SetIcon(const std::string& path) {
    // Decoding the icon is a good part of the start-up, and the player wants
    // the table first: the icon follows a moment later.
    QWidget* window = impl_->widget;
    AfterFirstPaint(*this, [window, path] { window->setWindowIcon(IconFromFile(path)); });
}
void Form::SetDefaultFont(const Font& font) { impl_->widget->setFont(ToQFont(font)); }

void Form::Show() {
    QWidget* w = impl_->widget;
    w->show();
    w->raise();
    w->activateWindow();
}

void Form::Hide() { impl_->widget->hide(); }
bool Form::Visible() const { return impl_->widget->isVisible(); }

void Form::CentreOnScreen() {
    // A Wayland client cannot place its own window: the compositor places
    // every new window itself, and that is as near to centred as it gets.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) return;
    QWidget* w = impl_->widget;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

Image& Form::AddImage(int left, int top, int width, int height) {
    impl_->images.push_back(std::unique_ptr<Image>(new Image(*this, left, top, width, height)));
    return *impl_->images.back();
}

void Form::SetTabOrder(const std::vector<Widget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1]->Native(), order[i]->Native());
    }
}

QWidget* Form::Native() const { return impl_->widget; }
QWidget* Form::Canvas() const { return impl_->widget; }

Image* Form::ImageAt(int x, int y) const {
    // The last image created stands in front.
    for (auto it = impl_->images.rbegin(); it != impl_->images.rend(); ++it) {
        const Image& im = **it;
        if (!im.Visible()) continue;
        if (x >= im.Left() && x < im.Left() + im.Width() && y >= im.Top() &&
            y < im.Top() + im.Height()) {
            return it->get();
        }
    }
    return nullptr;
}

void Form::Repaint(int left, int top, int width, int height) {
    QWidget* widget = impl_->widget;
    // A hidden window is painted whole when it is shown.
    if (!widget->isVisible()) return;
    const QRect r = PxRect(left, top, width, height);
    if (r.isEmpty()) return;
    AddDirty(impl_->dirty, r);
    if (impl_->flushPosted) return;
    impl_->flushPosted = true;
    // Queued on the window, so it is dropped with a window that is gone.
    QMetaObject::invokeMethod(
        widget,
        [impl = impl_.get()] {
            impl->flushPosted = false;
            for (const QRect& d : impl->dirty) impl->widget->update(d);
            impl->dirty.clear();
        },
        Qt::QueuedConnection);
}

// --- Image -------------------------------------------------------------------------

Image::Image(Form& form, int left, int top, int width, int height)
    : form_(form), left_(left), top_(top), width_(width), height_(height) {}

void Image::Changed(int oldLeft, int oldTop, int oldWidth, int oldHeight) {
    form_.Repaint(oldLeft, oldTop, oldWidth, oldHeight);
    form_.Repaint(left_, top_, width_, height_);
}

void Image::SetPicture(const Picture& picture) {
    const int w = picture.IsEmpty() ? width_ : picture.WidthTwips();
    const int h = picture.IsEmpty() ? height_ : picture.HeightTwips();
    if (picture_.SameAs(picture) && w == width_ && h == height_) return;
    const int ow = width_, oh = height_;
    picture_ = picture;
    width_ = w;
    height_ = h;
    if (visible_) Changed(left_, top_, ow, oh);
}

void Image::SetLeft(int twips) {
    if (twips == left_) return;
    const int old = left_;
    left_ = twips;
    if (visible_) Changed(old, top_, width_, height_);
}

void Image::SetTop(int twips) {
    if (twips == top_) return;
    const int old = top_;
    top_ = twips;
    if (visible_) Changed(left_, old, width_, height_);
}

void Image::SetHeight(int twips) {
    if (twips == height_) return;
    const int old = height_;
    height_ = twips;
    if (visible_) Changed(left_, top_, width_, old);
}

void Image::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    form_.Repaint(left_, top_, width_, height_);
}

Image& ImageArray::Add(Form& form, int left, int top, int width, int height) {
    Image& image = form.AddImage(left, top, width, height);
    const int index = Count();
    items_.push_back(&image);
    image.Click = [this, index] {
        if (Click) Click(index);
    };
    return image;
}

void ImageArray::SetDblClick(std::function<void(int index)> handler) {
    dblClick_ = std::move(handler);
    for (int index = 0; index < Count(); ++index) {
        (*this)(index).DblClick = [this, index] { dblClick_(index); };
    }
}

// --- widgets -----------------------------------------------------------------------

void Widget::Place(QWidget* widget, int left, int top, int width, int height) {
    widget_ = widget;
    widget_->setGeometry(PxRect(left, top, width, height));
}
int Widget::Left() const { return widget_->x() * kTwipsPerPixel; }
int Widget::Top() const { return widget_->y() * kTwipsPerPixel; }
int Widget::Width() const { return widget_->width() * kTwipsPerPixel; }
int Widget::Height() const { return widget_->height() * kTwipsPerPixel; }
bool Widget::Visible() const { return visible_; }
void Widget::SetVisible(bool visible) {
    visible_ = visible;
    widget_->setVisible(visible);
}
bool Widget::Enabled() const { return widget_->isEnabled(); }
void Widget::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Widget::SetFont(const Font& font) { widget_->setFont(ToQFont(font)); }

Label::Label(QWidget* parent, int left, int top, int width, int height,
             const std::string& caption) {
    auto* label = new QLabel(Q(caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    Place(label, left, top, width, height);
}
std::string Label::Caption() const { return static_cast<QLabel*>(widget_)->text().toStdString(); }
void Label::SetCaption(const std::string& caption) {
    auto* label = static_cast<QLabel*>(widget_);
    const QString text = Q(caption);
    if (label->text() != text) label->setText(text);
}
void Label::SetForeColour(Colour colour) {
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::WindowText, ToQColor(colour));
    widget_->setPalette(pal);
}
void Label::SetBackColour(Colour colour) {
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, ToQColor(colour));
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
}
void Label::SetAlignment(Alignment alignment) {
    Qt::Alignment h = alignment == Alignment::Right    ? Qt::AlignRight
                      : alignment == Alignment::Centre ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    static_cast<QLabel*>(widget_)->setAlignment(h | Qt::AlignTop);
}

namespace {

// The keyboard focus as a ring along the control's edge: one pixel in the
// highlighted-text colour, which stands out against the dark green table, and
// inside it two pixels in the highlight colour, which stand out against the
// control's face. The style's own one-pixel outline in a dark highlight is
// lost on the table. Shown as the style shows focus, once the keyboard has
// moved it.
void DrawFocusRing(QWidget& widget) {
    QStyleOption option;
    option.initFrom(&widget);
    if (!(option.state & QStyle::State_HasFocus) ||
        !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    QPainter p(&widget);
    const QRectF edge = QRectF(widget.rect());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(widget.palette().color(QPalette::HighlightedText), 1));
    p.drawRect(edge.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    p.drawRect(edge.adjusted(2, 2, -2, -2));
}

// Enter presses the focused button as Space does.
class GameButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        DrawFocusRing(*this);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

class GameLineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    std::function<void(int)>* keyDown = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The handler may run a whole nested wait; the box must still exist after it.
        QPointer<GameLineEdit> self(this);
        if (keyDown != nullptr && *keyDown) (*keyDown)(KeyCodeOf(event));
        if (self) QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

Button::Button(QWidget* parent, int left, int top, int width, int height,
               const std::string& caption) {
    auto* button = new GameButton(Q(caption), parent);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    button->raise();
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (Click) Click();
    });
}
std::string Button::Caption() const {
    return static_cast<QPushButton*>(widget_)->text().toStdString();
}
void Button::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool Button::HasFocus() const { return widget_->window()->focusWidget() == widget_; }

TextBox::TextBox(QWidget* parent, int left, int top, int width, int height) {
    auto* edit = new GameLineEdit(parent);
    edit->keyDown = &KeyDown;
    edit->setFocusPolicy(Qt::StrongFocus);
    Place(edit, left, top, width, height);
    edit->raise();
}
std::string TextBox::Text() const { return static_cast<QLineEdit*>(widget_)->text().toStdString(); }
void TextBox::SetText(const std::string& text) {
    static_cast<QLineEdit*>(widget_)->setText(Q(text));
}
void TextBox::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool TextBox::HasFocus() const { return widget_->window()->focusWidget() == widget_; }
void TextBox::RefuseCharacters(const std::string& characters) {
    auto* edit = static_cast<QLineEdit*>(widget_);
    const QString refused = Q(characters);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, refused](const QString& text) {
        QString kept;
        int cursor = edit->cursorPosition();
        for (int i = 0; i < text.size(); ++i) {
            if (refused.contains(text[i])) {
                if (i < cursor) --cursor;
            } else {
                kept.append(text[i]);
            }
        }
        if (kept != text) {
            edit->setText(kept);
            edit->setCursorPosition(cursor);
        }
    });
}

Frame::Frame(QWidget* parent, int left, int top, int width, int height,
             const std::string& caption) {
    auto* box = new QGroupBox(Q(caption), parent);
    box->setAutoFillBackground(true);
    Place(box, left, top, width, height);
    box->raise();
}
std::string Frame::Caption() const {
    return static_cast<QGroupBox*>(widget_)->title().toStdString();
}

namespace {

// Hands a picture to a picture box's label. At a device pixel ratio the
// picture does not divide evenly the label would repeat pixels: it gets the
// picture already scaled smoothly to the screen's pixels.
void ShowPixmap(QLabel& label, const QPixmap& pm) {
    const double screen = label.devicePixelRatioF();
    if (!SmoothAt(screen, pm.devicePixelRatio())) {
        label.setPixmap(pm);
        return;
    }
    const QSizeF natural = QSizeF(pm.size()) / pm.devicePixelRatio();
    QPixmap scaled =
        pm.scaled((natural * screen).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(screen);
    label.setPixmap(scaled);
}

// A picture box's label. It takes the focus with Tab and shows it as the
// buttons do. A picture left to be decoded when shown is handed to it only
// when the box first shows: the win and the loss pictures wait hidden from
// the start.
class PictureLabel : public QLabel {
  public:
    using QLabel::QLabel;
    Picture waiting;

  protected:
    void showEvent(QShowEvent* event) override {
        if (!waiting.IsEmpty()) {
            ShowPixmap(*this, waiting.data()->Pixmap());
            waiting = Picture();
        }
        QLabel::showEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        DrawFocusRing(*this);
    }
};

}  // namespace

PictureBox::PictureBox(QWidget* parent, int left, int top, int width, int height) {
    auto* label = new PictureLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::TabFocus);
    Place(label, left, top, width, height);
    label->raise();
}
void PictureBox::SetPicture(const Picture& picture) {
    picture_ = picture;
    auto* label = static_cast<PictureLabel*>(widget_);
    label->waiting = Picture();
    if (picture.IsEmpty()) {
        label->clear();
    } else if (picture.data()->Decoded() || label->isVisible()) {
        ShowPixmap(*label, picture.data()->Pixmap());
    } else {
        label->clear();
        label->waiting = picture;
    }
}

RichTextView::RichTextView(QWidget* parent, int left, int top, int width, int height) {
    QTextEdit* edit = NewRichTextEdit(parent);
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    Place(edit, left, top, width, height);
    edit->raise();
}
void RichTextView::SetRichText(const std::string& rtf) {
    auto* edit = static_cast<QTextEdit*>(widget_);
    QTextDocument* doc = edit->document();
    doc->setDefaultFont(edit->font());
    ShowRichText(*doc, rtf);
    ShowOnPage(*edit);
    // A new text is read from its beginning.
    edit->moveCursor(QTextCursor::Start);
    edit->ensureCursorVisible();
}
bool RichTextView::LoadFile(const std::string& path) {
    std::string bytes;
    if (!ReadRichTextFile(path, bytes)) return false;
    // Rich text begins with its header; anything else is no help text.
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || bytes.compare(start, 5, "{\\rtf") != 0) return false;
    SetRichText(bytes);
    return true;
}
std::string RichTextView::PlainText() const {
    return static_cast<QTextEdit*>(widget_)->toPlainText().toStdString();
}

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (Tick) Tick();
    });
}
Timer::~Timer() = default;
void Timer::SetInterval(int milliseconds) { impl_->timer.setInterval(milliseconds); }
int Timer::Interval() const { return impl_->timer.interval(); }
void Timer::SetEnabled(bool enabled) {
    if (enabled) {
        impl_->timer.start();
    } else {
        impl_->timer.stop();
    }
}
bool Timer::Enabled() const { return impl_->timer.isActive(); }

}  // namespace tk
