#include "rich_text.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "richtext/rtf.h"
#include "richtext/text_document.h"
#include "text_heading_access.h"
#include "text_headings.h"
#include "toolkit_internal.h"

namespace tk {

double TextScale() {
    // The desktop's font, where it is larger than Qt's own 9 points, makes
    // the text's own sizes larger as well.
    const double desktop = QApplication::font().pointSizeF();
    return Env().zoom * (desktop > 9.0 ? std::min(desktop / 9.0, 4.0) : 1.0);
}

// The text's own colours are read on the desktop's ground for text, which a
// dark theme makes dark: a colour that would not read there is lightened.
void SetTextGround() { rtf::SetGround(QApplication::palette().color(QPalette::Base)); }

void ShowRichText(QTextDocument& doc, const std::string& rtf) {
    rtf::SetPointScale(TextScale());
    SetTextGround();
    rtf::FillTextDocument(doc, rtf::Parse(rtf));
}

namespace {

// Texts up to this size are read at once on the user-interface thread (a
// few milliseconds); longer ones on a worker thread.
constexpr std::size_t kReadAtOnce = 256 * 1024;
// While the worker reads, the view looks again this often (milliseconds);
// once the text is read, the steps follow each other between the game's events.
constexpr int kReadingPoll = 10;
// SetViewLoadPace's wait.
std::atomic<int> gPace{0};

// One text being loaded into a view: read, then filled step by step.
class ViewLoad {
  public:
    explicit ViewLoad(std::string bytes) : bytes_(std::move(bytes)) {}
    ~ViewLoad() {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
    }
    const std::string& Bytes() const { return bytes_; }

    void ReadAtOnce() {
        doc_ = rtf::Parse(bytes_);
        read_ = true;
    }
    void ReadOnWorker() {
        worker_ = std::thread([this, pace = gPace.load()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(pace));
            doc_ = rtf::Parse(bytes_, stop_);
            read_ = true;
        });
    }
    // Writes the next part into the view once the text is read; true when
    // the view holds all of it.
    bool Step(QTextEdit& view) {
        if (!read_) return false;
        if (!filler_) {
            if (worker_.joinable()) worker_.join();
            rtf::SetPointScale(TextScale());
            SetTextGround();
            filler_.emplace(*view.document(), doc_);
            ShowOnPage(view);
            filler_->Step();
            // A new text is read from its beginning.
            view.moveCursor(QTextCursor::Start);
            view.ensureCursorVisible();
        } else {
            filler_->Step();
        }
        if (filler_->Done()) doc_ = rtf::Document{};
        return filler_->Done();
    }
    bool Done() const { return filler_ && filler_->Done(); }
    bool Read() const { return read_; }

  private:
    const std::string bytes_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> read_{false};
    rtf::Document doc_;
    std::thread worker_;
    std::optional<rtf::DocumentFiller> filler_;
};

// A scroll bar of a text view. The style keeps the pictures it draws of
// scroll bars, keyed by the identity of their palette, and never lets go of a
// key; every new view has a palette of its own (the page's, from ShowOnPage),
// so each opening of a help window would add pictures and keys for good. A
// scroll bar whose colours are those of the last one drawn is drawn with that
// one's palette, and the style finds its pictures again.
class PageScrollBar : public QScrollBar {
  public:
    PageScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

  protected:
    void initStyleOption(QStyleOptionSlider* option) const override {
        QScrollBar::initStyleOption(option);
        static QPalette drawn = option->palette;
        if (option->palette == drawn) {
            // The colour group (active, inactive, disabled) is this bar's own.
            const QPalette::ColorGroup group = option->palette.currentColorGroup();
            option->palette = drawn;
            option->palette.setCurrentColorGroup(group);
        } else {
            drawn = option->palette;
        }
    }
};

class RichTextEdit : public QTextEdit {
  public:
    explicit RichTextEdit(QWidget* parent) : QTextEdit(parent) {
        setVerticalScrollBar(new PageScrollBar(Qt::Vertical, this));
        setHorizontalScrollBar(new PageScrollBar(Qt::Horizontal, this));
        // Between two steps of a load the game's own events come first.
        QObject::connect(&steps_, &QTimer::timeout, this, [this] {
            if (!load_) return;
            if (load_->Step(*this)) {
                steps_.stop();
            } else {
                steps_.setInterval(load_->Read() ? gPace.load() : kReadingPoll);
            }
        });
    }
    ~RichTextEdit() override { load_.reset(); }

    void Set(const std::string& rtf) {
        EndLoad();
        set_ = rtf;
        scale_ = TextScale();
        ShowRichText(*document(), rtf);
        ShowOnPage(*this);
        moveCursor(QTextCursor::Start);
        ensureCursorVisible();
    }

    void Load(std::string bytes) {
        set_.reset();
        if (load_ && load_->Bytes() == bytes && scale_ == TextScale()) {
            moveCursor(QTextCursor::Start);
            ensureCursorVisible();
            return;
        }
        EndLoad();
        scale_ = TextScale();
        load_ = std::make_unique<ViewLoad>(std::move(bytes));
        if (load_->Bytes().size() <= kReadAtOnce) {
            load_->ReadAtOnce();
            if (load_->Step(*this)) return;
        } else {
            // Until the text is read the view stands empty.
            document()->clear();
            ShowOnPage(*this);
            load_->ReadOnWorker();
        }
        steps_.start(load_->Read() ? gPace.load() : kReadingPoll);
    }

    bool Loading() const { return load_ && !load_->Done(); }

    // Shown again at the present size, where it changed since the text was shown.
    void Rescale() {
        if (scale_ == TextScale()) return;
        document()->setDefaultFont(font());
        if (set_) {
            Set(std::string(*set_));
        } else if (load_) {
            Load(load_->Bytes());
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (HeadingKey(*this, *e, [this](QKeyEvent& key) { QTextEdit::keyPressEvent(&key); }))
            return;
        QTextEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        HeadingFocusEnded(*this);
        QTextEdit::focusInEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QTextEdit::paintEvent(e);
        QPainter painter(viewport());
        const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.translate(-scrolled);
        rtf::DrawTabLeaders(painter, *document(), QRectF(e->rect()).translated(scrolled),
                            palette().color(QPalette::Text));
    }

  private:
    void EndLoad() {
        steps_.stop();
        load_.reset();
    }

    QTimer steps_;
    std::unique_ptr<ViewLoad> load_;
    // The text given all at once, to be shown again at another size.
    std::optional<std::string> set_;
    double scale_ = 1.0;
};

}  // namespace

QTextEdit* NewRichTextEdit(QWidget* parent) {
    auto* view = new RichTextEdit(parent);
    TellAsTextView(*view);
    return view;
}

void SetViewText(QTextEdit& view, const std::string& rtf) {
    static_cast<RichTextEdit&>(view).Set(rtf);
}

void LoadViewText(QTextEdit& view, std::string rtf) {
    static_cast<RichTextEdit&>(view).Load(std::move(rtf));
}

bool ViewLoading(const QTextEdit& view) { return static_cast<const RichTextEdit&>(view).Loading(); }

void SetViewLoadPace(int milliseconds) { gPace = milliseconds; }

void RescaleViewText(QTextEdit& view) { static_cast<RichTextEdit&>(view).Rescale(); }

namespace {
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

void ShowOnPage(QTextEdit& view) {
    const QBrush page = view.document()->rootFrame()->frameFormat().background();
    const QPalette desktop = QApplication::palette();
    QPalette palette = view.palette();
    QColor ground = desktop.color(QPalette::Base);
    QColor text = desktop.color(QPalette::Text);
    if (page.style() != Qt::NoBrush) {
        ground = page.color();
        // On a page colour of the text's own, the desktop's text colour where
        // it reads there (4.5:1), else black or white, whichever reads better.
        if (Contrast(text, ground) < 4.5) {
            text = Contrast(Qt::black, ground) >= Contrast(Qt::white, ground) ? QColor(Qt::black)
                                                                             : QColor(Qt::white);
        }
    }
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::Text, text);
    view.setPalette(palette);
}

bool ReadRichTextFile(const std::string& path, std::string& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = file.readAll();
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return true;
}

}  // namespace tk
