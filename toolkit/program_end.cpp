// The end of the program, and the nested waits it ends with it.

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include <algorithm>

#include "toolkit_internal.h"

namespace tk {

void EndProgram() {
    Surroundings& env = Env();
    if (env.ending) return;
    // Set before anything is hidden or quit, so a nested call returns at once and code resuming
    // from a wait sees the end.
    env.ending = true;
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    // quit() only asks a loop to leave; its Run erases the entry later, so the list holds still
    // here.
    for (QEventLoop* loop : env.waits) loop->quit();
    if (env.endHook) {
        env.endHook();
    } else {
        QCoreApplication::exit(0);
    }
}

bool ProgramEnding() { return Env().ending; }

struct WaitLoop::Impl {
    QEventLoop loop;
    bool running = false;
};

WaitLoop::WaitLoop() : impl_(std::make_unique<Impl>()) {}
WaitLoop::~WaitLoop() { Quit(); }

void WaitLoop::Run() {
    // A wait begun after EndProgram went through the list would get no quit from it.
    if (ProgramEnding()) return;
    auto& waits = Env().waits;
    waits.push_back(&impl_->loop);
    impl_->running = true;
    impl_->loop.exec(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    impl_->running = false;
    waits.erase(std::remove(waits.begin(), waits.end(), &impl_->loop), waits.end());
}

void WaitLoop::Quit() {
    // A Quit before Run is not remembered: that Run still waits.
    if (impl_->running) impl_->loop.quit();
}

bool WaitLoop::Running() const { return impl_->running; }

}  // namespace tk
