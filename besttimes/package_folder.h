#pragma once
// Whether the program folder is one the package manager looks after. A game
// installed from a package never makes a file in its own folder, whoever runs
// it (root may write there, but the folder is the package's: a list left there
// would outlive a purge and make the removal complain), so every player keeps
// the list in the per-user place.

#include <string>

namespace besttimes {

// Where dpkg keeps the file list of each installed package (<package>.list).
inline constexpr const char* kDpkgInfoFolder = "/var/lib/dpkg/info";

// True for /usr and every folder below it (the folders of the installed
// system, /usr/local included), and for a folder that a package's file list in
// `dpkgInfoFolder` names, wherever it lies. Symbolic links on the way are
// followed first, so a folder reached through a link is judged where it is.
bool IsPackageManagersFolder(const std::string& folder,
                             const std::string& dpkgInfoFolder = kDpkgInfoFolder);

}  // namespace besttimes
