#include "shape.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "toolkit_internal.h"

namespace tk {

namespace {

// Paints only its outline: the inside stays transparent, so the cards below
// show through.
class OutlineWidget : public QWidget {
  public:
    using QWidget::QWidget;
    QColor line = Qt::yellow;
    QColor edge = Qt::black;
    int band = 2;
    const Image* inFront = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        Ring(p, r, 1, edge);
        r.adjust(1, 1, -1, -1);
        Ring(p, r, band, line);
        r.adjust(band, band, -band, -band);
        Ring(p, r, 1, edge);
        if (inFront == nullptr || !inFront->Visible() || inFront->GetPicture().IsEmpty()) return;
        // Only over the outline: inside it the window's own drawing of the
        // image shows already, and drawn twice its half-transparent rim would
        // darken.
        const int width = band + 2;
        p.setClipRegion(QRegion(rect()) - QRegion(rect().adjusted(width, width, -width, -width)));
        DrawImage(p, *inFront, pos(), devicePixelRatioF());
    }

  private:
    static void Ring(QPainter& p, const QRect& r, int w, const QColor& c) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
        p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), c);
        p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), c);
    }
};

}  // namespace

Shape::Shape(QWidget* parent) {
    auto* outline = new OutlineWidget(parent);
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->setFocusPolicy(Qt::NoFocus);
    Place(outline, 0, 0, 0, 0);
    // Behind the window's other controls, in front of the images it draws itself.
    outline->lower();
    SetVisible(false);
}

void Shape::Move(int left, int top, int width, int height) {
    Place(widget_, left, top, width, height);
}

void Shape::SetBorder(Colour line, Colour edge, int pixels) {
    auto* outline = static_cast<OutlineWidget*>(widget_);
    outline->line = ToQColor(line);
    outline->edge = ToQColor(edge);
    outline->band = pixels;
    outline->update();
}

void Shape::KeepInFront(const Image* image) {
    static_cast<OutlineWidget*>(widget_)->inFront = image;
    widget_->update();
}

}  // namespace tk
