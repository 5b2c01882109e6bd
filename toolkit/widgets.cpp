// The controls placed on a window: label, button, text box, frame, picture box,
// rich-text view, and the focus ring they show; and the timer.

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

#include "key_codes.h"
#include "rich_text.h"
#include "toolkit_internal.h"

namespace tk {

Widget::~Widget() {
    if (self_) *self_ = nullptr;
    if (!registered_) return;
    auto& all = Env().widgets;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Widget::Place(QWidget* widget, int left, int top, int width, int height) {
    widget_ = widget;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (!registered_) {
        // Known to the zoom, which places every control again.
        Env().widgets.push_back(this);
        registered_ = true;
        // Qt deletes the control with its window, which may go first.
        self_ = std::make_shared<Widget*>(this);
        QObject::connect(widget_, &QObject::destroyed, [cell = self_] {
            if (*cell != nullptr) (*cell)->widget_ = nullptr;
        });
    }
    widget_->setGeometry(ControlRect(*widget_, left, top, width, height));
}
void Widget::Replace() {
    if (widget_ == nullptr) return;
    widget_->setGeometry(ControlRect(*widget_, left_, top_, width_, height_));
    if (font_) ZoomFont(*widget_, font_, PlacementOf(*widget_).zoom);
}
int Widget::Left() const { return left_; }
int Widget::Top() const { return top_; }
int Widget::Width() const { return width_; }
int Widget::Height() const { return height_; }
bool Widget::Visible() const { return visible_; }
void Widget::SetVisible(bool visible) {
    visible_ = visible;
    widget_->setVisible(visible);
}
bool Widget::Enabled() const { return widget_->isEnabled(); }
void Widget::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Widget::SetFont(const Font& font) {
    font_ = font;
    ZoomFont(*widget_, font_, PlacementOf(*widget_).zoom);
}
void Widget::SetAccessibleName(const std::string& name) { widget_->setAccessibleName(Q(name)); }
void Widget::SetAccessibleDescription(const std::string& description) {
    widget_->setAccessibleDescription(Q(description));
}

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

// Hands a picture to a picture box's label, drawn for the screen's pixels
// at the zoom where the drawer has it. At a device pixel ratio the picture
// does not divide evenly the label would repeat pixels: it gets the picture
// already scaled smoothly to the screen's pixels.
void ShowPixmap(QLabel& label, const Picture::Data& picture) {
    const double screen = label.devicePixelRatioF();
    const double zoom = PlacementOf(label).zoom;
    QPixmap pm = picture.PixmapAt(zoom * screen);
    if (pm.isNull()) {
        label.clear();
        return;
    }
    // The label shows a pixmap at its size over its ratio: at the zoom, that
    // many times the layout's.
    pm.setDevicePixelRatio(pm.devicePixelRatio() / zoom);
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
            ShowPixmap(*this, *waiting.data());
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
        ShowPixmap(*label, *picture.data());
    } else {
        label->clear();
        label->waiting = picture;
    }
}

void PictureBox::Replace() {
    Widget::Replace();
    auto* label = static_cast<PictureLabel*>(widget_);
    if (label == nullptr || picture_.IsEmpty() || !label->waiting.IsEmpty()) return;
    ShowPixmap(*label, *picture_.data());
}

RichTextView::RichTextView(QWidget* parent, int left, int top, int width, int height) {
    QTextEdit* edit = NewRichTextEdit(parent);
    edit->setReadOnly(true);
    // Read-only, with a caret that the arrow keys and Page Up and Down move:
    // a screen reader reads the line the caret enters.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    Place(edit, left, top, width, height);
    edit->raise();
}
void RichTextView::SetRichText(const std::string& rtf) {
    auto* edit = static_cast<QTextEdit*>(widget_);
    edit->document()->setDefaultFont(edit->font());
    SetViewText(*edit, rtf);
}
bool RichTextView::LoadFile(const std::string& path) {
    std::string bytes;
    if (!ReadRichTextFile(path, bytes)) return false;
    // Rich text begins with its header; anything else is no help text.
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || bytes.compare(start, 5, "{\\rtf") != 0) return false;
    auto* edit = static_cast<QTextEdit*>(widget_);
    edit->document()->setDefaultFont(edit->font());
    LoadViewText(*edit, std::move(bytes));
    return true;
}
bool RichTextView::Loading() const { return ViewLoading(*static_cast<QTextEdit*>(widget_)); }
std::string RichTextView::PlainText() const {
    return static_cast<QTextEdit*>(widget_)->toPlainText().toStdString();
}

void RichTextView::Replace() {
    Widget::Replace();
    if (widget_ != nullptr) RescaleViewText(*static_cast<QTextEdit*>(widget_));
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
