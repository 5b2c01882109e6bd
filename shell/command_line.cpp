/*
 * Decides from the arguments whether to start the game or only show a text, and builds the help
 * and version texts. The build has to define DOPPEL_VERSION, or compilation stops here.
 */
#include "command_line.h"

#include <string_view>

#ifndef DOPPEL_VERSION
#error "DOPPEL_VERSION names the game's version"
#endif

namespace shell {

// The first matching argument decides, so "-h --version" gives Help. Unknown arguments are passed
// over without an error and lead to Play, which leaves Qt's own options usable.
CommandLineAction ReadCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // With a string_view, == compares the characters; on the bare pointers it would compare
        // addresses.
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return CommandLineAction::Help;
        if (arg == "--version") return CommandLineAction::Version;
    }
    return CommandLineAction::Play;
}

// The options listed here are plain text, so a change in ReadCommandLine has to be repeated by
// hand.
std::string HelpText() {
    return "Aufruf: doppelpatience [QT-OPTION ...]\n"
           "Doppelpatience, eine Patience mit zwei Kartenspielen (104 Karten).\n"
           "\n"
           "  -h, --help      diese Hilfe zeigen und beenden\n"
           "      --version   die Version zeigen und beenden\n"
           "\n"
           "Alle anderen Argumente gehen an Qt, zum Beispiel:\n"
           "  -platform NAME  die Plattform (xcb, wayland, offscreen, ...)\n"
           "  -style NAME     der Stil der Knöpfe (Fusion, Windows, ...)\n"
           "  -reverse        von rechts nach links\n"
           "  -display ANZEIGE  der X-Server (unter X11)\n"
           "\n"
           "Die Bilder und der Hilfetext liegen im Programmordner, neben dem Programm.\n"
           "Die Bestzeiten stehen in highscore.scr im Programmordner, wenn er beschreibbar\n"
           "ist, sonst in $XDG_DATA_HOME/doppelpatience/highscore.scr\n"
           "(ohne XDG_DATA_HOME: ~/.local/share/doppelpatience/highscore.scr).\n"
           "Mehr in: man doppelpatience\n";
}

// The version and the licence, in the words GNU programs use for it.
std::string VersionText() {
    // The compiler joins neighbouring literals, so DOPPEL_VERSION must expand to a quoted string,
    // not a bare number.
    return "doppelpatience " DOPPEL_VERSION
           "\n"
           "Copyright (C) 2026 die Doppelpatience-Entwickler\n"
           "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
           "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

}  // namespace shell
