// The end of the player's session from outside the game: SIGTERM (the system
// shutting down, a kill), SIGHUP (the terminal or the login gone) and the
// desktop's logout. The signal only wakes the window's thread, through a pipe,
// and the game's own handler runs there as an event, in whichever event loop
// runs (a nested wait for a winner's name included).

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>

#include "toolkit_internal.h"

namespace tk {
namespace {

int gWake[2] = {-1, -1};

extern "C" void WakeOnSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up that has not been read.
    [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
    errno = saved;
}

struct SessionEnd {
    std::function<void()> handler;
    // The application's own, gone with it; a later one makes its own.
    QPointer<QSocketNotifier> notifier;
};

SessionEnd& State() {
    static SessionEnd state;
    return state;
}

void RunHandler() {
    // Copied: the handler may end the program and replace itself.
    const std::function<void()> handler = State().handler;
    if (handler) handler();
}

// SIGTERM and SIGHUP wake the window's thread while a handler waits for
// them, and end the program as usual otherwise.
void CatchSignals(bool catchThem) {
    struct sigaction action {};
    action.sa_handler = catchThem ? WakeOnSignal : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

void OnSessionEnd(std::function<void()> handler) {
    SessionEnd& state = State();
    state.handler = std::move(handler);
    if (!state.handler || qApp == nullptr) {
        CatchSignals(false);
        return;
    }
    if (gWake[0] < 0 && ::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    if (!state.notifier) {
        state.notifier = new QSocketNotifier(gWake[0], QSocketNotifier::Read, qApp);
        QObject::connect(state.notifier, &QSocketNotifier::activated, [] {
            unsigned char bytes[16];
            while (::read(gWake[0], bytes, sizeof bytes) > 0) {
            }
            RunHandler();
        });
        // The desktop asks before it logs out: what the game holds is stored
        // then, and the game ends as it would at SIGTERM.
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, state.notifier,
                         [](QSessionManager&) { RunHandler(); });
    }
    CatchSignals(true);
}

}  // namespace tk
