// The game: one application, the main window loaded and shown, then the
// events until "Beenden".
#include <QApplication>

#include "shell/form_main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    shell::Form_Main main;
    main.Form_Load();
    main.Show();
    return QApplication::exec();
}
