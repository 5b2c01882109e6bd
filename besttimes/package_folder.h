#pragma once
// Whether the program folder is one the package manager looks after. A game
// installed from a package never makes a file in its own folder, whoever runs
// it (root may write there, but the folder is the package's: a list left there
// would outlive a purge and make the removal complain), so every player keeps
// the list in the per-user place.

#include <string>

namespace besttimes {

// True for the folders of the installed system, which programs only read:
// /usr (/usr/local included) and /opt, as the Filesystem Hierarchy Standard
// has them, and /bin, /sbin and /lib where they are not links into /usr.
// Symbolic links on the way are followed first, so a folder reached through a
// link is judged where it is. Decided from the path alone.
bool IsSystemFolder(const std::string& folder);

// dpkg's own question for the package a path belongs to; its answer, not
// dpkg's files, is what counts.
inline constexpr const char* kDpkgQuery = "/usr/bin/dpkg-query";

// True for a folder that `dpkgQuery --search` finds in an installed package.
// Only a folder of root's that this process may write is asked about: one it
// may not write keeps no list anyway, and one that is not root's was not made
// by dpkg. Asking takes dpkg a moment, so the game asks only before it would
// make a new file in its folder.
bool DpkgOwnsFolder(const std::string& folder, const char* dpkgQuery = kDpkgQuery);

}  // namespace besttimes
