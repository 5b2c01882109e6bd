/*
 * Turns the program's arguments into one action and a language, and builds the texts that answer
 * them. ReadCommandLine only fills in a CommandLine and prints nothing; the text functions return
 * strings for the caller to print. Both the language check and the list in the error text come
 * from tk::Languages(), so they agree.
 */
#include "command_line.h"

#include <string_view>

#include "shell/shell_texts.h"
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
                // The next argument is the value whatever it looks like: "--language --help" asks
                // for a language named "--help". When the option is repeated, the last one counts.
                line.language = i + 1 < argc ? argv[++i] : "";
            } else {
                line.language = arg.substr(std::string_view("--language=").size());
            }
            continue;
        }
        // The loop runs on after the action is settled, since a --language may still follow.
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

std::string HelpText() { return texts::Usage(); }

// The version and the licence, in the words GNU programs use for it.
std::string VersionText() { return "doppelpatience " DOPPEL_VERSION "\n" + texts::Licence(); }

std::string BadLanguageText(const std::string& language) {
    return texts::UnknownLanguage(language, LanguageList());
}

}  // namespace shell
