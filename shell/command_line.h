#pragma once
// What the command line asks of the game before any window exists: "--help"
// and "--version" are answered on standard output and the program ends; every
// other argument belongs to Qt (-platform, -style, -reverse, ...), which reads
// and removes its own when the application is created.

#include <string>

namespace shell {

enum class CommandLineAction { Play, Help, Version };

// The first of "--help" (or "-h") and "--version" decides; without either the
// game is played.
CommandLineAction ReadCommandLine(int argc, const char* const* argv);

// The texts printed for them, each ending in a line end.
std::string HelpText();
std::string VersionText();

}  // namespace shell
