// The crash test's two hands, beside a running game:
//   kill_at_temp_file run FOLDER N GAME
//     starts GAME, watches FOLDER and kills the game with SIGKILL the moment
//     the N-th temporary best-time file ("highscore.scr.tmp-...") appears
//     there. Prints "pid P" once the game runs, then "inside" when the
//     temporary file was still there right after the kill (the kill struck in
//     the middle of the replace) or "after" when the rename had come first.
//   kill_at_temp_file check FILE
//     succeeds when FILE is a whole best-time list, byte for byte what the
//     game writes; prints its games counter.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "besttimes/best_time_file.h"

namespace {

int Run(const std::string& folder, int n, char* game) {
    // Watching before the game starts, so no write of it goes unseen.
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
        std::perror("inotify");
        return 2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Run as a player starts it: from another folder, on the X server.
        if (chdir("/") != 0) _exit(127);
        unsetenv("QT_QPA_PLATFORM");
        char* argv[] = {game, nullptr};
        execv(game, argv);
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);
    const std::string prefix = std::string(besttimes::kFileName) + ".tmp-";
    int seen = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd wait{watch, POLLIN, 0};
        // A game that stops writing fails the run instead of hanging it.
        if (poll(&wait, 1, 30000) <= 0) {
            std::fprintf(stderr, "no temporary file appeared within 30 s\n");
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        const ssize_t length = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || std::strncmp(event->name, prefix.c_str(), prefix.size()) != 0) {
                continue;
            }
            if (++seen < n) continue;
            kill(pid, SIGKILL);
            struct stat st {};
            const bool inside = stat((folder + "/" + event->name).c_str(), &st) == 0;
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFSIGNALED(status)) {
                std::fprintf(stderr, "the game ended by itself before the kill\n");
                return 1;
            }
            std::printf("%s\n", inside ? "inside" : "after");
            return 0;
        }
    }
}

int Check(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: missing\n", path);
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const besttimes::BestTimeList list = besttimes::ParseBestTimes(bytes);
    if (bytes.empty() || besttimes::FormatBestTimes(list) != bytes) {
        std::fprintf(stderr, "%s: not a whole list (%zu bytes)\n", path, bytes.size());
        return 1;
    }
    std::printf("%d\n", list.GamesTotal);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && argc == 5) return Run(argv[2], std::atoi(argv[3]), argv[4]);
    if (mode == "check" && argc == 3) return Check(argv[2]);
    std::fprintf(stderr, "usage: %s run FOLDER N GAME | check FILE\n", argv[0]);
    return 2;
}
