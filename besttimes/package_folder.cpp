/*
 * Tells in two ways whether a folder belongs to the installed system, both starting from its
 * canonical path. One compares that path with fixed top folders and starts no process. The other
 * first checks that the folder is root's and writable, and only then runs the dpkg query as a
 * child process and waits for its exit status. An empty folder name, or a query that cannot be
 * run, counts as no.
 */
#include "package_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace besttimes {
namespace {

namespace fs = std::filesystem;

// The folder with its links followed and without a trailing separator.
std::string Canonical(const std::string& folder) {
    std::error_code error;
    std::string canonical = fs::weakly_canonical(fs::absolute(folder, error), error).string();
    // Falls back to the name as given, which still loses its trailing separators.
    if (error) canonical = folder;
    while (canonical.size() > 1 && canonical.back() == '/') canonical.pop_back();
    return canonical;
}

// The added separator keeps out a mere common beginning: /opt/games is below /opt, /optical is
// not. For the same reason /lib does not cover /lib32.
bool IsAtOrBelow(const std::string& folder, const std::string& top) {
    return folder == top || folder.rfind(top + "/", 0) == 0;
}

// dpkg-query takes a path with one of these as a pattern, not as the path.
bool IsPlainPath(const std::string& path) {
    return path.find_first_of("*?[]\\") == std::string::npos;
}

// Whether `dpkgQuery --search FOLDER` names a package for it: exit status 0.
bool DpkgKnows(const std::string& folder, const char* dpkgQuery) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char search[] = "--search";
    char end[] = "--";
    std::string path = folder;
    std::string program = dpkgQuery;
    char* argv[] = {program.data(), search, end, path.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, dpkgQuery, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // A signal may interrupt the wait; it is taken up again, so that the child is still reaped and
    // its status known.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A child ended by a signal has no exit status and counts as no.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsSystemFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string canonical = Canonical(folder);
    for (const char* top : {"/usr", "/opt", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        if (IsAtOrBelow(canonical, top)) return true;
    }
    return false;
}

bool DpkgOwnsFolder(const std::string& folder, const char* dpkgQuery) {
    if (folder.empty()) return false;
    const std::string canonical = Canonical(folder);
    struct stat status {};
    if (::stat(canonical.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != 0 ||
        ::access(canonical.c_str(), W_OK) != 0 || !IsPlainPath(canonical)) {
        return false;
    }
    return DpkgKnows(canonical, dpkgQuery);
}

}  // namespace besttimes
