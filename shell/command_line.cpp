#include "command_line.h"

#include <string_view>

#include "toolkit/language.h"

#ifndef DOPPEL_VERSION
#error "DOPPEL_VERSION names the game's version"
#endif

namespace shell {

namespace {

bool Offered(const std::string& language) {
    for (const std::string& l : tk::Languages()) {
        if (l == language) return true;
    }
    return false;
}

std::string LanguageList() {
    std::string list;
    for (const std::string& l : tk::Languages()) list += (list.empty() ? "" : ", ") + l;
    return list;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool decided = false;
    bool languageAsked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--language" || arg.starts_with("--language=")) {
            languageAsked = true;
            if (arg == "--language") {
                line.language = i + 1 < argc ? argv[++i] : "";
            } else {
                line.language = arg.substr(std::string_view("--language=").size());
            }
            continue;
        }
        if (decided) continue;
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLineAction::Help;
            decided = true;
        } else if (arg == "--version") {
            line.action = CommandLineAction::Version;
            decided = true;
        }
    }
    // A language the game does not speak (or none after --language) is said
    // at once, whatever else was asked.
    if (languageAsked && !Offered(line.language)) line.action = CommandLineAction::BadLanguage;
    return line;
}

std::string HelpText() {
    return tk::Tr("command line",
                  "Aufruf: doppelpatience [--language SPRACHE] [QT-OPTION ...]\n"
                  "Doppelpatience, eine Patience mit zwei Kartenspielen (104 Karten).\n"
                  "\n"
                  "  -h, --help      diese Hilfe zeigen und beenden\n"
                  "      --version   die Version zeigen und beenden\n"
                  "      --language SPRACHE  die Sprache des Spiels für diesen Start:\n"
                  "                  de (Deutsch) oder en (Englisch)\n"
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
                  "Mehr in: man doppelpatience\n");
}

// The version and the licence, in the words GNU programs use for it.
std::string VersionText() {
    return "doppelpatience " DOPPEL_VERSION "\n" +
           tk::Tr(
               "command line",
               "Copyright (C) 2026 die Doppelpatience-Entwickler\n"
               "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
               "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
               "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}

std::string BadLanguageText(const std::string& language) {
    return tk::Fill(
        tk::Tr("command line", "doppelpatience: die Sprache \"%1\" gibt es nicht; es gibt: %2\n"),
        {language, LanguageList()});
}

}  // namespace shell
