// The game's window: its size and place on the screen, its scale, its menu,
// shortcuts and focus, and the images on its canvas (canvas_widget.h), which
// delivers clicks, double-clicks and drags to them and repaints only the
// places they changed.

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include "canvas_widget.h"
#include "toolkit_internal.h"

namespace tk {

void DrawImage(QPainter& painter, const Image& image, QPoint origin, double screenRatio) {
    DrawPicture(painter, image.GetPicture(), image.Left(), image.Top(), image.Width(),
                image.Height(), FormAccess::Of(FormAccess::FormOf(image)), origin, screenRatio);
}

void DrawPicture(QPainter& painter, const Picture& picture, int left, int top, int width,
                 int height, const Placement& at, QPoint origin, double screenRatio) {
    // In the screen's own pixels: a card drawn for this scale goes onto the
    // screen pixel for pixel, wherever it stands, whatever the ratio.
    const double scale = at.zoom * screenRatio;
    const QPoint shift = at.origin - origin;
    const QRect place =
        DeviceRect(left, top, width, height, scale)
            .translated(static_cast<int>(std::lround(shift.x() * screenRatio)),
                        static_cast<int>(std::lround(shift.y() * screenRatio)));
    const Picture::Data& data = *picture.data();
    const QPixmap& pm = at.interim ? data.AtHand(scale) : data.PixmapAt(scale);
    const double ratio = pm.devicePixelRatio();
    QRect target = place;
    // Drawn for this scale: its own pixels, never more of them than it has
    // (rounding may give the place a pixel more than the picture).
    if (std::abs(ratio - scale) < 1e-6) {
        target.setSize(target.size().boundedTo(pm.size()));
    }
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / screenRatio, 1 / screenRatio));
    // Drawn with its alpha (the pointer lets the card behind it show).
    painter.setRenderHint(QPainter::SmoothPixmapTransform, SmoothAt(scale, ratio));
    const QRectF source(0, 0, target.width() * ratio / scale, target.height() * ratio / scale);
    painter.drawPixmap(QRectF(target), pm, source);
    painter.restore();
}

struct Form::Impl {
    CanvasWidget* widget = nullptr;
    int clientWidth = 0, clientHeight = 0;  // twips
    std::optional<Font> font;
    std::vector<std::unique_ptr<Image>> images;
    // Places the images changed since the window last heard of them. A
    // refresh of the table touches hundreds of slots, most of them twice
    // (hidden, then shown again); handing each to Qt on its own costs a
    // region union apiece, so they are gathered here, merged where they make
    // one rectangle, and handed over once the handler is done.
    std::vector<QRect> dirty;
    bool flushPosted = false;
    // A table that follows the window's size: the smallest size on the
    // screen's own pixels, and the size and margin fitted to the window now.
    bool fit = false;
    double smallest = 1.0;
    double fitted = 0;
    QPoint origin;
    // Where the controls were last placed, and whether the zoom changed
    // while the window was hidden.
    Placement placed;
    bool rezoomWhenShown = false;
    // Pictures scaled from those at hand while the player drags the size,
    // until it has settled for a moment.
    bool interim = false;
    QTimer* settle = nullptr;

    // Until the size rests, the pictures are scaled from those at hand;
    // then drawn for it.
    void DrawWhenSettled();

    Placement Now() const {
        return Placement{fit && fitted > 0 ? fitted : Env().zoom, origin, interim};
    }
    // Every control of the window placed again, with its font, and the
    // window drawn again whole.
    void PlaceAgain() {
        placed = Now();
        ZoomFont(*widget, font, placed.zoom);
        for (Widget* control : Env().widgets) {
            QWidget* native = control->Native();
            if (native != nullptr && native->window() == widget) control->Replace();
        }
        dirty.clear();
        widget->update();
    }
    // The window does not shrink below the layout at its zoom, or, where the
    // table follows the window, below the legible smallest size.
    void KeepMinimum() {
        const double zoom = fit ? smallest / DevicePixelRatio() : Env().zoom;
        widget->setMinimumSize(static_cast<int>(std::ceil(clientWidth * zoom / kTwipsPerPixel)),
                               static_cast<int>(std::ceil(clientHeight * zoom / kTwipsPerPixel)));
    }
};

Placement FormAccess::Of(const Form& form) { return form.impl_->Now(); }

// How long a size rests before its cards are drawn for it: longer than the
// gap between two sizes of a drag or two presses of Ctrl+Plus, short enough
// not to be noticed.
constexpr int kSettleMilliseconds = 150;

void Form::Impl::DrawWhenSettled() {
    if (settle == nullptr) {
        settle = new QTimer(widget);
        settle->setSingleShot(true);
        QObject::connect(settle, &QTimer::timeout, widget, [this] {
            interim = false;
            placed = Now();
            dirty.clear();
            widget->update();
        });
    }
    interim = true;
    settle->start(kSettleMilliseconds);
}

void FormAccess::Resized(Form& form) {
    Form::Impl& m = *form.impl_;
    if (m.fit) {
        // The largest size at which the whole layout fits, its proportions
        // kept, and the margin that centres it.
        const QSize window = m.widget->size();
        const double zoom =
            std::min(window.width() * double(kTwipsPerPixel) / m.clientWidth,
                     window.height() * double(kTwipsPerPixel) / m.clientHeight);
        m.fitted = std::max(zoom, m.smallest / DevicePixelRatio());
        const QSize table(Px(m.clientWidth, m.fitted), Px(m.clientHeight, m.fitted));
        m.origin = QPoint(std::max(0, (window.width() - table.width()) / 2),
                          std::max(0, (window.height() - table.height()) / 2));
    } else {
        m.fitted = 0;
        m.origin = QPoint();
    }
    const Placement now = m.Now();
    if (now.zoom == m.placed.zoom && now.origin == m.placed.origin) return;
    if (m.fit && m.widget->isVisible() && now.zoom != m.placed.zoom) {
        // A drag sends many sizes in a row: drawing every card for each would
        // hold the window back. The cards follow at once, scaled from what
        // is at hand, and are drawn for the size once it rests.
        m.DrawWhenSettled();
    }
    m.PlaceAgain();
}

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
    impl_->clientWidth = clientWidth;
    impl_->clientHeight = clientHeight;
    impl_->widget->resize(Px(clientWidth), Px(clientHeight));
    Env().forms.push_back(this);
    impl_->placed = impl_->Now();
    if (Env().zoom != 1.0) ZoomFont(*impl_->widget, std::nullopt, Env().zoom);
    impl_->KeepMinimum();
}

Form::Form(int clientWidth, int clientHeight, const Font& font) : Form(clientWidth, clientHeight) {
    SetDefaultFont(font);
}

Form::~Form() {
    auto& forms = Env().forms;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // Cards carried at the end go with the window, unannounced: the game
    // that owns the window is being taken down already.
    impl_->widget->drag = {};
    // Qt deletes the controls with their window.
    delete impl_->widget;
}

bool Form::FitsOnScreen(double zoom) const {
    QWidget* w = impl_->widget;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return zoom == 1.0;
    const QRect area = screen->availableGeometry();
    // The frame the window manager puts round the window, once it is known.
    const QSize frame = w->isVisible() ? w->frameGeometry().size() - w->size() : QSize(0, 0);
    const auto px = [zoom](int twips) { return std::lround(twips * zoom / kTwipsPerPixel); };
    return px(impl_->clientWidth) + frame.width() <= area.width() &&
           px(impl_->clientHeight) + frame.height() <= area.height();
}

namespace {

// The frame round a window: the window manager's, once it is known; before
// the window is shown, the one round another window of the game that is, or
// else room for a usual title bar and border.
QSize FrameAround(const QWidget& w) {
    // Where a pixel of the layout is more than one of the screen's, Qt gives
    // the frame in whole pixels of the layout, rounded: a border one screen
    // pixel wide may come as none. One pixel to spare each way.
    const QSize spare = DevicePixelRatio() != 1.0 ? QSize(1, 1) : QSize(0, 0);
    if (w.isVisible()) return w.frameGeometry().size() - w.size() + spare;
    for (const Form* form : Env().forms) {
        const QWidget* other = form->Native();
        if (other->isVisible()) return other->frameGeometry().size() - other->size() + spare;
    }
    return QSize(8, 40);
}

QScreen* ScreenOf(const QWidget& w) {
    return w.screen() ? w.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

double Form::LargestFittingZoom() const {
    const QWidget& w = *impl_->widget;
    QScreen* screen = ScreenOf(w);
    if (screen == nullptr) return 1.0;
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameAround(w);
    return std::min((area.width() - frame.width()) * double(kTwipsPerPixel) / impl_->clientWidth,
                    (area.height() - frame.height()) * double(kTwipsPerPixel) /
                        impl_->clientHeight);
}

void Form::SetFitToWindow(bool on, double smallest) {
    if (on == impl_->fit && smallest == impl_->smallest) return;
    impl_->fit = on;
    impl_->smallest = smallest;
    // Off again, the window takes the layout's size at the zoom.
    Rezoom();
}

bool Form::FitsToWindow() const { return impl_->fit; }
double Form::Scale() const { return impl_->Now().zoom; }

void Form::Rezoom() {
    QWidget* w = impl_->widget;
    // A hidden window is placed again when it is shown: laying out a help
    // text nobody sees at every step would only slow the step down.
    if (!w->isVisible()) {
        impl_->rezoomWhenShown = true;
        return;
    }
    RezoomNow();
}

void Form::RezoomNow() {
    QWidget* w = impl_->widget;
    impl_->rezoomWhenShown = false;
    const double before = impl_->placed.zoom;
    impl_->KeepMinimum();
    const QSize size(Px(impl_->clientWidth), Px(impl_->clientHeight));
    // A maximised or full-screen window keeps its size (a zoom step never
    // takes that from it); the table grows in it, or stays fitted to it.
    const bool keepsSize = w->isMaximized() || w->isFullScreen();
    if (!keepsSize && w->size() != size) {
        // Measured before the resize, which some platforms apply at once.
        const QRect before = w->frameGeometry();
        const QSize border = FrameAround(*w);
        w->resize(size);
        // A window that grows past the screen's edge comes back onto it.
        if (w->isVisible() && QGuiApplication::platformName() != QLatin1String("wayland")) {
            QScreen* screen = ScreenOf(*w);
            if (screen != nullptr) {
                const QRect area = screen->availableGeometry();
                const QRect frame(before.topLeft(), size + border);
                int x = std::min(frame.left(), area.right() + 1 - frame.width());
                int y = std::min(frame.top(), area.bottom() + 1 - frame.height());
                x = std::max(x, area.left());
                y = std::max(y, area.top());
                if (x != frame.left() || y != frame.top()) w->move(x, y);
            }
        }
    }
    FormAccess::Resized(*this);
    // A new size without files (1.25, 3 ...) is drawn card by card: the
    // step shows at once with the cards scaled from those at hand, and they
    // are drawn for it once the size rests.
    if (w->isVisible() && impl_->Now().zoom != before) impl_->DrawWhenSettled();
    // The zoom changed even where the fitted size did not: the fonts of a
    // window without a fitted table follow it.
    impl_->PlaceAgain();
}

void Form::Redraw() {
    QWidget* w = impl_->widget;
    // Only what shows a picture: the picture boxes show theirs again.
    for (Widget* widget : Env().widgets) {
        QWidget* native = widget->Native();
        if (native != nullptr && native->window() == w && dynamic_cast<PictureBox*>(widget)) {
            widget->Replace();
        }
    }
    impl_->dirty.clear();
    w->update();
}

void Form::SetContextMenu(std::function<std::vector<MenuEntry>()> entries) {
    impl_->widget->menuEntries = std::move(entries);
    // Shift+F10 opens it as the menu key does, wherever the focus is.
    AddShortcut("Shift+F10", [this] { OpenContextMenu(); });
}

void Form::OpenContextMenu() {
    QWidget* focus = impl_->widget->focusWidget();
    const QPoint at = focus != nullptr && focus != impl_->widget
                          ? focus->mapToGlobal(focus->rect().center())
                          : impl_->widget->mapToGlobal(impl_->widget->rect().center());
    impl_->widget->OpenMenu(at);
}

void Form::AddShortcut(const std::string& keys, std::function<void()> pressed) {
    auto* shortcut =
        new QShortcut(QKeySequence(Q(keys), QKeySequence::PortableText), impl_->widget);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, std::move(pressed));
}

void Form::SetCaption(const std::string& caption) { impl_->widget->setWindowTitle(Q(caption)); }
std::string Form::Caption() const { return impl_->widget->windowTitle().toStdString(); }
void Form::SetBackColour(Colour colour) {
    impl_->widget->background = ToQColor(colour);
    impl_->widget->update();
}

void Form::SetIcon(const std::string& path) {
    // Decoding the icon is a good part of the start-up, and the player wants
    // the table first: the icon follows a moment later.
    QWidget* window = impl_->widget;
    AfterFirstPaint(*this, [window, path] { window->setWindowIcon(IconFromFile(path)); });
}
void Form::SetDefaultFont(const Font& font) {
    impl_->font = font;
    ZoomFont(*impl_->widget, font, impl_->Now().zoom);
}

void Form::Show() {
    QWidget* w = impl_->widget;
    if (impl_->rezoomWhenShown) RezoomNow();
    w->show();
    w->raise();
    w->activateWindow();
}

namespace {

// Runs its step once, at the window's activation or when its time is up.
class WhenActive : public QObject {
  public:
    WhenActive(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        startTimer(500);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) Run();
        return false;
    }
    void timerEvent(QTimerEvent*) override { Run(); }

  private:
    void Run() {
        if (!then_) return;
        // After the activation's own focus events, so that the step's come last.
        QMetaObject::invokeMethod(parent(), std::move(then_), Qt::QueuedConnection);
        then_ = nullptr;
        deleteLater();
    }
    std::function<void()> then_;
};

}  // namespace

void Form::Activate(std::function<void()> then) {
    QWidget* w = impl_->widget;
    if (w->isActiveWindow()) {
        then();
        return;
    }
    new WhenActive(w, std::move(then));
    w->raise();
    w->activateWindow();
}

bool Form::CanvasHasFocus() const {
    QWidget* w = impl_->widget;
    return w->focusWidget() == w;
}

void Form::Prepare() {
    QWidget* w = impl_->widget;
    if (w->isVisible()) return;
    if (impl_->rezoomWhenShown) RezoomNow();
    // Shown without reaching the screen: the controls get their sizes and
    // lay out their content; then hidden again until Show.
    w->setAttribute(Qt::WA_DontShowOnScreen, true);
    w->show();
    w->hide();
    w->setAttribute(Qt::WA_DontShowOnScreen, false);
    w->winId();
}

void Form::Hide() { impl_->widget->hide(); }
// The same close event as the close box sends, so Closing decides.
void Form::Close() { impl_->widget->close(); }
bool Form::Visible() const { return impl_->widget->isVisible(); }

void Form::CentreOnScreen() {
    // A Wayland client cannot place its own window: the compositor places
    // every new window itself, and that is as near to centred as it gets.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) return;
    QWidget* w = impl_->widget;
    if (impl_->rezoomWhenShown) RezoomNow();
    QScreen* screen = ScreenOf(*w);
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The window with its frame, which the position is of; never above or
    // left of the free area, where its title bar would be out of reach.
    const QSize whole = w->size() + FrameAround(*w);
    w->move(std::max(area.left(), area.left() + (area.width() - whole.width()) / 2),
            std::max(area.top(), area.top() + (area.height() - whole.height()) / 2));
}

void Form::CentreOver(const Form& other) {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) return;
    QWidget* w = impl_->widget;
    if (impl_->rezoomWhenShown) RezoomNow();
    const QWidget* under = other.impl_->widget;
    if (!under->isVisible()) {
        CentreOnScreen();
        return;
    }
    QScreen* screen = ScreenOf(*under);
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Its middle over the other window's middle, the whole window with its
    // frame within the screen's free area as far as it fits there.
    const QSize whole = w->size() + FrameAround(*w);
    const QPoint centre = under->frameGeometry().center();
    int x = std::min(centre.x() - whole.width() / 2, area.right() + 1 - whole.width());
    int y = std::min(centre.y() - whole.height() / 2, area.bottom() + 1 - whole.height());
    w->move(std::max(x, area.left()), std::max(y, area.top()));
}

void Form::SetDrag(Drag drag) { impl_->widget->drag = std::move(drag); }
void Form::Carry(const std::vector<const Image*>& images) { impl_->widget->Carry(images); }
void Form::EndCarry() { impl_->widget->EndCarry(); }
bool Form::Carrying() const { return impl_->widget->Carrying(); }

void CancelEveryDrag() {
    for (Form* form : Env().forms) static_cast<CanvasWidget*>(form->Canvas())->CancelCarry();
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
    const QRect r = CoveringRect(impl_->Now(), left, top, width, height);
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

Image::~Image() {
    // Gone with its window: the picture's pixels go with the picture itself.
    if (visible_ && picture_.data() != nullptr) --picture_.data()->shownBy;
}

void Image::Changed(int oldLeft, int oldTop, int oldWidth, int oldHeight) {
    form_.Repaint(oldLeft, oldTop, oldWidth, oldHeight);
    form_.Repaint(left_, top_, width_, height_);
}

void Image::SetPicture(const Picture& picture) {
    const int w = picture.IsEmpty() ? width_ : picture.WidthTwips();
    const int h = picture.IsEmpty() ? height_ : picture.HeightTwips();
    if (picture_.SameAs(picture) && w == width_ && h == height_) return;
    const int ow = width_, oh = height_;
    if (visible_) {
        Shows(picture);
        ShowsNoMore(picture_);
    }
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
    if (visible) {
        Shows(picture_);
    } else {
        ShowsNoMore(picture_);
    }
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

}  // namespace tk
