// The canvas's places as Qt's accessible objects, which Qt's bridge hands to
// the desktop's accessibility bus. One interface per place, made when a
// screen reader first asks for the window, returned every time after and
// updated where it stands; Qt owns them from their registration on.

#include "accessible_places.h"
#include "toolkit_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <unordered_map>
#include <vector>

#include "accessible_leaf.h"
#include "toolkit_internal.h"

namespace tk {

namespace {

// The actions' names on the bus; the reader's user hears them in the game's language.
const QString kClickAction = QStringLiteral("click");
const QString kDoubleClickAction = QStringLiteral("doubleClick");

class CanvasInterface;

}  // namespace

struct AccessiblePlaces::Impl {
    QPointer<QWidget> canvas;
    // The window's interface once Qt has asked for it; it reads the places.
    CanvasInterface* root = nullptr;
    // What runs later runs only while the places are there.
    QObject context;
    std::vector<Place> places;
    // Made on the first question for the window's interface.
    std::vector<QAccessible::Id> ids;
    // What each place said last, so that only a change is told.
    std::vector<std::string> toldText;
    std::vector<bool> toldSelected;
    int focus = -1;
    bool changePosted = false;

    void MakeInterfaces();
    QAccessibleInterface* Interface(int index) const {
        return index >= 0 && index < static_cast<int>(ids.size())
                   ? QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    bool HasFocus(int index) const { return canvas && canvas->hasFocus() && focus == index; }
    void TellChanges();
    void TellFocus();
};

namespace {

// The windows that have places, found by their canvas when Qt asks.
std::unordered_map<const void*, AccessiblePlaces::Impl*>& Registry() {
    static std::unordered_map<const void*, AccessiblePlaces::Impl*> registry;
    return registry;
}

// Runs the step as an event of its own, dropped with the places when they go.
void Soon(AccessiblePlaces::Impl& places, std::function<void()> step) {
    QMetaObject::invokeMethod(&places.context, std::move(step), Qt::QueuedConnection);
}

class PlaceInterface : public tk::internal::AccessibleLeaf, public QAccessibleActionInterface {
  public:
    PlaceInterface(AccessiblePlaces::Impl& places, int index) : places_(places), index_(index) {}

    bool isValid() const override { return !places_.canvas.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return places_.canvas ? places_.canvas->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return places_.canvas ? QAccessible::queryAccessibleInterface(places_.canvas) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Q(Place().name);
            case QAccessible::Description:
                return Place().text ? Q(Place().text()) : QString();
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!places_.canvas || !Place().area) return QRect();
        const Area a = Place().area();
        const Placement at = PlacementOf(*places_.canvas);
        const QRect r = PxRect(a.left, a.top, a.width, a.height, at.zoom).translated(at.origin);
        return QRect(places_.canvas->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override {
        return Clickable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!places_.canvas || !places_.canvas->isVisible()) s.invisible = true;
        // The keyboard cursor reaches every place, the foundations too.
        s.focusable = true;
        s.focused = places_.HasFocus(index_);
        s.selectable = Clickable();
        s.selected = Place().selected && Place().selected();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && Clickable())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {kClickAction, kDoubleClickAction}; }
    QString localizedActionName(const QString& action) const override {
        return QString::fromStdString(action == kClickAction ? texts::ClickAction()
                                                             : texts::DoubleClickAction());
    }
    QString localizedActionDescription(const QString& action) const override {
        return QString::fromStdString(action == kClickAction ? texts::ClickDescription()
                                                             : texts::DoubleClickDescription());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (!places_.canvas) return;
        // The screen reader waits for this call to return; a click may open
        // a message box or wait for the winner's name, so it runs later.
        const std::function<void()>& step =
            action == kClickAction ? Place().click : Place().doubleClick;
        if (step) Soon(places_, step);
    }

  private:
    const AccessiblePlaces::Place& Place() const {
        return places_.places[static_cast<std::size_t>(index_)];
    }
    bool Clickable() const { return static_cast<bool>(Place().click); }

    AccessiblePlaces::Impl& places_;
    int index_;
};

// The window: its real controls first, as Qt has them, then the places.
class CanvasInterface : public QAccessibleWidget {
  public:
    CanvasInterface(QWidget* canvas, AccessiblePlaces::Impl& places)
        : QAccessibleWidget(canvas, canvas->isWindow() ? QAccessible::Window : QAccessible::Client),
          places_(places) {
        places_.root = this;
        places_.MakeInterfaces();
    }
    ~CanvasInterface() override { places_.root = nullptr; }

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(places_.ids.size());
    }
    QAccessibleInterface* child(int index) const override {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls) return QAccessibleWidget::child(index);
        return places_.Interface(index - controls);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < places_.ids.size(); ++i) {
            if (QAccessible::accessibleInterface(places_.ids[i]) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A real control stands in front of the table.
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
        for (std::size_t i = 0; i < places_.ids.size(); ++i) {
            QAccessibleInterface* place = places_.Interface(static_cast<int>(i));
            if (place != nullptr && place->rect().contains(x, y)) return place;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (places_.HasFocus(places_.focus)) return places_.Interface(places_.focus);
        return QAccessibleWidget::focusChild();
    }

  private:
    AccessiblePlaces::Impl& places_;
};

QAccessibleInterface* CanvasFactory(const QString&, QObject* object) {
    const auto found = Registry().find(object);
    if (found == Registry().end()) return nullptr;
    return new CanvasInterface(static_cast<QWidget*>(object), *found->second);
}

}  // namespace

void AccessiblePlaces::Impl::MakeInterfaces() {
    if (!ids.empty()) return;
    for (std::size_t i = 0; i < places.size(); ++i) {
        ids.push_back(QAccessible::registerAccessibleInterface(
            new PlaceInterface(*this, static_cast<int>(i))));
        toldText.push_back(places[i].text ? places[i].text() : std::string());
        toldSelected.push_back(places[i].selected && places[i].selected());
    }
}

void AccessiblePlaces::Impl::TellChanges() {
    changePosted = false;
    if (!QAccessible::isActive()) return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int index = static_cast<int>(i);
        if (Interface(index) == nullptr) continue;
        const Place& place = places[i];
        const std::string text = place.text ? place.text() : std::string();
        const bool selected = place.selected && place.selected();
        const bool textChanged = text != toldText[i];
        const bool selectionChanged = selected != toldSelected[i];
        toldText[i] = text;
        toldSelected[i] = selected;
        if (!textChanged && !selectionChanged) continue;
        // The focused place is told as every other: Qt's bridge sends the
        // change without the new text, so a screen reader reads it afresh
        // when asked and does not read it out now; what the step did is
        // said once, as the result (the status bar's notification).
        QAccessibleInterface* iface = Interface(index);
        if (textChanged) {
            QAccessibleEvent event(iface, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (selectionChanged) {
            QAccessibleEvent event(
                iface, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AccessiblePlaces::Impl::TellFocus() {
    QAccessibleInterface* iface = Interface(focus);
    if (iface == nullptr || !HasFocus(focus)) return;
    QAccessibleEvent event(iface, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

AccessiblePlaces::AccessiblePlaces(Form& form) : impl_(std::make_unique<Impl>()) {
    impl_->canvas = form.Canvas();
    static const bool installed = [] {
        QAccessible::installFactory(CanvasFactory);
        return true;
    }();
    (void)installed;
    key_ = form.Canvas();
    Registry()[key_] = impl_.get();
}

AccessiblePlaces::~AccessiblePlaces() {
    Registry().erase(key_);
    for (QAccessible::Id id : impl_->ids) QAccessible::deleteAccessibleInterface(id);
    // The window's interface reads the places: it goes with them, and Qt
    // makes its own for what is left of the window.
    if (impl_->root != nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(impl_->root));
}

void AccessiblePlaces::Add(Place place) { impl_->places.push_back(std::move(place)); }

bool AccessiblePlaces::Focus(int index) {
    // The keys that move the cursor reach only the window that has the
    // keyboard: its canvas standing on the place means the reader's focus
    // stands there already.
    const bool again = impl_->focus == index && impl_->canvas &&
                       impl_->canvas->window()->focusWidget() == impl_->canvas;
    impl_->focus = index;
    QWidget* canvas = impl_->canvas;
    if (!ScreenReaderListening() || canvas == nullptr) return !again;
    // A place can have the accessible focus only while its window's canvas has
    // the keyboard's: a button that kept it would be what the reader speaks.
    if (!canvas->hasFocus()) canvas->setFocus(Qt::OtherFocusReason);
    // Qt tells the canvas's own focus after this handler; the place's focus,
    // told in the next turn, comes after it and so is the one that holds.
    Soon(*impl_, [impl = impl_.get()] { impl->TellFocus(); });
    return !again;
}

void AccessiblePlaces::Changed() {
    if (!QAccessible::isActive() || impl_->ids.empty() || impl_->changePosted) return;
    impl_->changePosted = true;
    Soon(*impl_, [impl = impl_.get()] { impl->TellChanges(); });
}

}  // namespace tk
