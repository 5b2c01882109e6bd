#pragma once
// Whether a test run as root can start the game as an ordinary user
// (`nobody`), as the tests of a list shared between players do.
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testuser {

// Why the game cannot be started as another user here, or nothing. Under
// libfaketime (a reproducibility check's time variation) the faked clock is a
// semaphore that root made and another user may not open: the game would wait
// on it for ever.
inline std::string CannotSwitchUserBecause() {
    if (geteuid() != 0) return {};
    if (access("/usr/bin/setpriv", X_OK) != 0 && access("/usr/sbin/runuser", X_OK) != 0) {
        return "runs as root without setpriv or runuser to become an ordinary user";
    }
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload != nullptr && std::string(preload).find("faketime") != std::string::npos) {
        return "runs as root under libfaketime, whose shared clock an ordinary user cannot open";
    }
    return {};
}

}  // namespace testuser
