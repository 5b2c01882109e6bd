// The game: the language chosen (--language for this run, else the player's
// kept choice, else German), "--help" and "--version" answered in it before
// any window, otherwise the application (which takes Qt's own arguments), the
// main window loaded and shown, then the events until "Beenden".
#include <cstdio>

#include "shell/command_line.h"
#include "shell/form_main.h"
#include "shell/player_options.h"
#include "toolkit/language.h"

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::ReadCommandLine(argc, argv);
    if (line.action == shell::CommandLineAction::BadLanguage) {
        std::fputs(shell::BadLanguageText(line.language).c_str(), stderr);
        return 2;
    }
    shell::LoadStartLanguage(line.language);
    if (line.action != shell::CommandLineAction::Play) {
        const std::string text = line.action == shell::CommandLineAction::Help
                                     ? shell::HelpText()
                                     : shell::VersionText();
        // A text that could not be written all (a closed pipe, a full disk) is a failure.
        const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }

    tk::Application app(argc, argv);
    tk::LoadQtTranslations();
    // A desktop matches the windows to the installed entry by this name.
    app.SetDesktopFileName("doppelpatience");
    shell::Form_Main main;
    main.Form_Load();
    // Every window, the message boxes included, shows the game's icon. Decoding
    // it is a good part of the start-up and the player wants the table first,
    // so it follows the first paint.
    tk::AfterFirstPaint(main.form, [&app] { app.SetIcon(tk::DataFile("\\doppelpatience.png")); });
    // The help is read and laid out before it is asked for, so that "Hilfe"
    // shows it within a frame.
    tk::AfterFirstPaint(main.form, [&main] { main.PreloadHelp(); });
#ifdef DOPPEL_QUIT_AFTER_FIRST_PAINT
    tk::QuitAfterFirstPaint(main.form);
#endif
    main.Show();
    return app.Run();
}
