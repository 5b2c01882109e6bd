// The game: one application, the main window loaded and shown, then the
// events until "Beenden".
#include <QApplication>

#include "shell/form_main.h"

#ifdef DOPPEL_QUIT_AFTER_FIRST_PAINT
#include <QEvent>
#include <QTimer>

namespace {
// The benchmark build measures start-up to the first picture on screen.
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
}  // namespace
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    shell::Form_Main main;
    main.Form_Load();
#ifdef DOPPEL_QUIT_AFTER_FIRST_PAINT
    QuitAfterFirstPaint quitter;
    main.form.Native()->installEventFilter(&quitter);
#endif
    main.Show();
    return QApplication::exec();
}
