// The application object, and the steps that wait for the window's first paint.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "toolkit_internal.h"

namespace tk {

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv) {
#ifdef __GLIBC__
    // A card drawn at 3x or 4x passes through a working buffer of several
    // megabytes and leaves a picture of a few hundred kilobytes. By default
    // the C library raises its threshold for mapping such blocks on their own
    // to the largest one freed, and from then on serves them from its heap,
    // where the freed buffers stay part of the game's memory among the
    // pictures kept. A fixed threshold gives every large block back to the
    // system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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

}  // namespace tk
