// The application object, and the steps that wait for the window's first paint.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "toolkit_internal.h"

namespace tk {

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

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
