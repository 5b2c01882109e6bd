#pragma once
// What the command line asks of the game before any window exists: "--help"
// and "--version" are answered on standard output and the program ends;
// "--language LANG" chooses the language of this one run; every other
// argument belongs to Qt (-platform, -style, -reverse, ...), which reads and
// removes its own when the application is created.

#include <string>

namespace shell {

enum class CommandLineAction { Play, Help, Version, BadLanguage };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Play;
    // "--language en", "--language=en"; empty without it. A language the game
    // has no translation for makes the action BadLanguage.
    std::string language;
};

// The first of "--help" (or "-h") and "--version" decides; without either the
// game is played.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The texts printed for them, in the loaded language, each ending in a line end.
std::string HelpText();
std::string VersionText();
// For standard error: the language asked for that the game does not speak.
std::string BadLanguageText(const std::string& language);

}  // namespace shell
