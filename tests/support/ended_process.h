#pragma once
// The number of a process that has ended and been reaped: a process number
// that names no running process, as a leftover of a crashed game would; and
// a process that runs for as long as a test needs it.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testprocess {

inline pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A child process that waits until the end of the scope and is ended there;
// it also ends with the test's process, should that be killed first.
class RunningProcess {
  public:
    RunningProcess() : pid_(fork()) {
        if (pid_ != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) pause();
    }
    ~RunningProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    // Its number; not above 0 where it could not be started.
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_;
};

}  // namespace testprocess
