#pragma once
// The canvas of a game's window, inside the toolkit: it paints the window's
// images (and cards carried by the mouse in front of them), repainting only
// the places that changed, and turns the mouse's presses, releases and moves
// into the images' clicks and double-clicks and the window's drags. Included
// by form.cpp alone: Form holds one, and the game sees only Form and Image.

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit_internal.h"

namespace tk {

class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(Form& form) : form_(form) {
        // Sees every press of the program, so that a press in another window
        // (or on a control of this one) ends the click a double-click pairs with.
        QCoreApplication::instance()->installEventFilter(this);
    }

    Form& form_;
    std::vector<std::unique_ptr<Image>>* images = nullptr;
    // Unset, the window has the system's window colour.
    std::optional<QColor> background;

    Image* pressed = nullptr;  // where the button went down
    quint64 pressedAt = 0;     // and when, by the desktop's clock
    // The last Click, which a double-click may be the second half of: its
    // image and when its press came. Null once anything else was pressed.
    Image* firstClick = nullptr;
    quint64 firstClickPressedAt = 0;
    bool swallowRelease = false;  // the release that ends a double-click

    // Dragging: where the press was (in the window's pixels), whether it has
    // asked to lift already, and what it carries: copies of images as they
    // stood, drawn `carryOffset` pixels from there.
    QPoint pressPoint;
    bool liftAsked = false;
    Form::Drag drag;
    struct CarriedImage {
        Picture picture;
        int left, top, width, height;  // twips
    };
    std::vector<CarriedImage> carried;
    QRect carriedBounds;  // the copies' pixels where they stood
    QPoint carryOffset;

    bool Carrying() const { return !carried.empty(); }

    void Carry(const std::vector<const Image*>& images) {
        EndCarry();
        for (const Image* image : images) {
            if (!image->Visible() || image->GetPicture().IsEmpty()) continue;
            carried.push_back({image->GetPicture(), image->Left(), image->Top(), image->Width(),
                               image->Height()});
            // Carried, it shows, whatever its place shows meanwhile.
            Shows(image->GetPicture());
            carriedBounds |= CoveringRect(FormAccess::Of(form_), image->Left(), image->Top(),
                                          image->Width(), image->Height());
        }
        // Where a window pixel is not a whole number of the screen's, a copy
        // moved by a window pixel lands up to a screen pixel off its place.
        const double ratio = devicePixelRatioF();
        if (ratio != std::floor(ratio)) carriedBounds.adjust(-1, -1, 1, 1);
        carryOffset = QPoint(0, 0);
    }

    void EndCarry() {
        if (!Carrying()) return;
        update(carriedBounds.translated(carryOffset));
        for (const CarriedImage& c : carried) ShowsNoMore(c.picture);
        carried.clear();
        carriedBounds = QRect();
        carryOffset = QPoint(0, 0);
    }

    // Escape, a message box, a release that never came: the cards go back.
    void CancelCarry() {
        if (!Carrying()) return;
        EndCarry();
        pressed = nullptr;
        if (drag.cancel) drag.cancel();
    }

    // The window's pixels to the table's twips: the one mapping that clicks,
    // double-clicks and drags share, wherever the table stands and at any size.
    QPoint TwipsAt(QPointF px) const { return TableTwips(FormAccess::Of(form_), px); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A press reaches the window first, then the widget under the mouse:
        // only the widget tells where it was.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            object->isWidgetType() && object != this) {
            firstClick = nullptr;
        }
        // Escape puts carried cards back, wherever the keyboard focus is.
        if (type == QEvent::KeyPress && Carrying() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CancelCarry();
            return true;
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect dirty = event->rect();
        p.fillRect(dirty, background ? *background : palette().color(QPalette::Window));
        const Placement at = FormAccess::Of(form_);
        for (const auto& image : *images) {
            if (!image->Visible() || image->GetPicture().IsEmpty()) continue;
            const QRect target =
                CoveringRect(at, image->Left(), image->Top(), image->Width(), image->Height());
            if (!target.intersects(dirty)) continue;
            DrawImage(p, *image, QPoint(0, 0), devicePixelRatioF());
        }
        // The carried cards in front of everything on the table.
        for (const CarriedImage& c : carried) {
            if (!CoveringRect(at, c.left, c.top, c.width, c.height)
                     .translated(carryOffset)
                     .intersects(dirty)) {
                continue;
            }
            DrawPicture(p, c.picture, c.left, c.top, c.width, c.height, at, -carryOffset,
                        devicePixelRatioF());
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (!(event->buttons() & Qt::LeftButton)) {
            // The release went elsewhere (a window that grabbed the mouse).
            CancelCarry();
            return;
        }
        if (Carrying()) {
            MoveCarried(at);
            return;
        }
        if (pressed == nullptr || liftAsked || !drag.lift) return;
        if ((at - pressPoint).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance()) {
            return;
        }
        liftAsked = true;
        Image& from = *pressed;
        if (!drag.lift(from) || !Carrying()) {
            EndCarry();
            return;
        }
        // Carried, the press is no click, and no double-click's first half.
        pressed = nullptr;
        firstClick = nullptr;
        MoveCarried(at);
    }

    void hideEvent(QHideEvent*) override { CancelCarry(); }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        Press(event);
    }

    // Qt sends press, release, double-click, release: the second press comes
    // as the double-click alone. It belongs to the image that took the first
    // click, even when that click's handler moved other images under the
    // pointer (a run laid onto a column pushes its exposed card down under a
    // strip of the run), but only when that click was the program's last
    // press and came within the double-click time. Qt pairs the presses of
    // the whole program: the first may have been on a window that has closed
    // since ("Ok" of the best-time window), or long ago; then this press is a
    // press like any other on what is under the mouse.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        Image* owner = firstClick;
        firstClick = nullptr;
        const quint64 at = event->timestamp();
        const quint64 interval =
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (owner == nullptr || at < firstClickPressedAt || at - firstClickPressedAt > interval) {
            Press(event);
            return;
        }
        if (owner->Visible() && owner->EveryClickCounts) {
            pressed = owner;
            pressedAt = at;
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
        if (Carrying()) {
            EndCarry();
            pressed = nullptr;
            const QPoint place = TwipsAt(event->position().toPoint());
            if (drag.drop) drag.drop(place.x(), place.y());
            return;
        }
        Image* target = HitAt(event->position().toPoint());
        Image* wasPressed = pressed;
        pressed = nullptr;
        if (target != nullptr && target == wasPressed) {
            firstClick = target;
            firstClickPressedAt = pressedAt;
            if (target->Click) target->Click();
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FormAccess::Resized(form_);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        if (!menuEntries) {
            event->ignore();
            return;
        }
        event->accept();
        const QPoint at = event->reason() == QContextMenuEvent::Mouse
                              ? event->globalPos()
                              : mapToGlobal(rect().center());
        OpenMenu(at);
    }

  public:
    std::function<std::vector<Form::MenuEntry>()> menuEntries;

    void OpenMenu(QPoint globalAt) {
        if (!menuEntries) return;
        // The menu takes the mouse: carried cards go back first.
        CancelCarry();
        QMenu menu(this);
        // A menu is a window of its own and inherits no font: it takes the
        // desktop's at the table's size.
        ZoomFont(menu, std::nullopt, FormAccess::Of(form_).zoom);
        // The entries' functions run after the menu has closed, one event later.
        std::function<void()> chosen;
        for (const Form::MenuEntry& e : menuEntries()) {
            QAction* action = menu.addAction(Q(e.text));
            if (!e.keys.empty()) {
                action->setShortcut(QKeySequence(Q(e.keys), QKeySequence::PortableText));
                action->setShortcutVisibleInContextMenu(true);
            }
            action->setCheckable(e.checkable);
            action->setChecked(e.checked);
            QObject::connect(action, &QAction::triggered, [&chosen, f = e.chosen] { chosen = f; });
        }
        menu.exec(globalAt);
        if (chosen) chosen();
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (form_.Closing) {
            event->ignore();
            form_.Closing();
        } else {
            event->accept();
        }
    }

  private:
    void Press(const QMouseEvent* event) {
        CancelCarry();
        pressPoint = event->position().toPoint();
        pressed = HitAt(pressPoint);
        pressedAt = event->timestamp();
        liftAsked = false;
        firstClick = nullptr;
        swallowRelease = false;
    }

    Image* HitAt(QPointF px) const {
        const QPoint place = TwipsAt(px);
        return form_.ImageAt(place.x(), place.y());
    }

    // Only the copies' old and new places are drawn again.
    void MoveCarried(QPoint at) {
        const QPoint offset = at - pressPoint;
        if (offset != carryOffset) {
            update(carriedBounds.translated(carryOffset));
            carryOffset = offset;
            update(carriedBounds.translated(carryOffset));
        }
        const QPoint place = TwipsAt(at);
        if (drag.over) drag.over(place.x(), place.y());
    }
};

}  // namespace tk
