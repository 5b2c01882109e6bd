// The game: the application, the main window loaded and shown, then the
// events until "Beenden". It reads no arguments and no settings.
#include "shell/form_main.h"

int main(int argc, char** argv) {
    tk::Application app(argc, argv);
    shell::Form_Main main;
    main.Form_Load();
#ifdef DOPPEL_QUIT_AFTER_FIRST_PAINT
    tk::QuitAfterFirstPaint(main.form);
#endif
    main.Show();
    return app.Run();
}
