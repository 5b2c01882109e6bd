// Two games open at once on one best-time list, as a player has them who
// leaves one window open and starts the game again: two processes of the real
// game (the set-up runner, as the ordinary user `nobody` where the tests run
// as root) in one program folder, taking turns step by step, with new games,
// wins of the winnable deal and "Bestzeiten" between them. Afterwards the
// file holds every game, win and name, and each "Bestzeiten" showed what the
// other game had stored.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "support/ended_process.h"
#include "support/offscreen_screen.h"
#include "support/file_bytes.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const bool kRoot = geteuid() == 0;

// The 31-line file with these record lines at places 1, 2, ..., the others
// empty, and the counter line `games,wins`.
std::string FileWith(const std::vector<std::string>& records, const std::string& counters) {
    std::string out;
    for (std::size_t i = 0; i < 30; ++i) {
        out += (i < records.size() ? records[i] : "0,\" \",\" \"") + "\r\n";
        if (i == 9) out += counters + "\r\n";
    }
    return out;
}

std::string Place(int seconds, const std::string& name) {
    return std::to_string(seconds) + ",\"" + name + "\",\"3. Dez 2026 9:07\"";
}

// A line of the best-time window for a place of less than a minute.
std::string Shown(int place, int seconds, const std::string& name) {
    char line[128];
    std::snprintf(line, sizeof line, "%2d:   0:%02d  %-25s  3. Dez 2026 9:07", place, seconds,
                  name.c_str());
    return line;
}

// The runner and the game's pictures where `nobody` can reach them, and a
// program folder `spiel` that belongs to the player.
class Folders {
  public:
    // `fuse`: the program folder on the FUSE file system of the tests, which
    // refuses flock, with these settings in its environment before it.
    explicit Folders(const std::string& fuse = "") {
        chmod(top_.path().c_str(), 0755);
        if (!fuse.empty()) Mount(fuse);
        fs::create_directory(shared());
        fs::copy_file(DOPPEL_SETUP_RUN, runner());
        for (const auto& e : fs::directory_iterator(DOPPEL_DATA)) {
            if (!e.is_regular_file()) continue;
            fs::copy_file(e.path(), shared() / e.path().filename());
            fs::create_symlink(shared() / e.path().filename(), program() / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(shared())) chmod(e.path().c_str(), 0644);
        chmod(shared().c_str(), 0755);
        chmod(runner().c_str(), 0755);
        for (const fs::path& own : {program(), top_.path() / "home", top_.path() / "runtime"}) {
            if (kRoot) lchown(own.c_str(), 65534, 65534);
            chmod(own.c_str(), own.filename() == "runtime" ? 0700 : 0755);
        }
    }
    ~Folders() {
        for (const fs::path& mount : {program(), second()}) {
            if (mount == second() ? !mountedTwice_ : !mounted_) continue;
            const std::string unmount = "fusermount3 -u -z '" + mount.string() + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0);
        }
    }
    // The same shared folder mounted a second time, as a second machine
    // mounts an NFS share: its own kernel locks, its own file server daemon.
    bool MountAgain(const std::string& settings) {
        fs::create_directory(second());
        if (kRoot) lchown(second().c_str(), 65534, 65534);
        const std::string mount = settings + " '" + std::string(DOPPEL_NO_FLOCK_FS) + "' '" +
                                  (top_.path() / "spiel-quelle").string() + "' '" +
                                  second().string() + "' -o default_permissions,allow_other";
        mountedTwice_ = std::system(mount.c_str()) == 0;
        return mountedTwice_;
    }
    fs::path second() const { return top_.path() / "spiel-b"; }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    fs::path top() const { return top_.path(); }
    bool Mounted() const { return mounted_; }
    fs::path shared() const { return top_.path() / "shared"; }
    fs::path runner() const { return shared() / "run"; }
    fs::path program() const { return top_.path() / "spiel"; }
    std::string File() const { return testfiles::Slurp(program() / besttimes::kFileName); }

  private:
    void Mount(const std::string& settings) {
        const fs::path source = top_.path() / "spiel-quelle";
        fs::create_directory(source);
        chmod(source.c_str(), 0755);
        const std::string mount = settings + " '" + std::string(DOPPEL_NO_FLOCK_FS) + "' '" +
                                  source.string() + "' '" + program().string() +
                                  "' -o default_permissions,allow_other";
        mounted_ = std::system(mount.c_str()) == 0;
    }

    testfiles::TempFolder top_{"two-games"};
    bool mounted_ = false;
    bool mountedTwice_ = false;
    bool made_ = fs::create_directory(top_.path() / "spiel") &&
                 fs::create_directory(top_.path() / "home") &&
                 fs::create_directory(top_.path() / "runtime");
};

// One running game, playing the steps it is sent one at a time.
class Game {
  public:
    // `hostName`: the game runs as on another machine of that name (a UTS
    // namespace of its own, which needs root).
    // `program`: another way to the program folder than the usual one.
    Game(const Folders& f, const char* who, const char* hostName = nullptr,
         const fs::path& program = {})
        : who_(who) {
        std::vector<std::string> argv;
        if (kRoot) {
            if (access("/usr/bin/setpriv", X_OK) == 0) {
                argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                        "--"};
            } else {
                argv = {"/usr/sbin/runuser", "-u", "nobody", "--"};
            }
        }
        if (hostName != nullptr) {
            argv.insert(argv.begin(),
                        {"/usr/bin/unshare", "--uts", "/bin/sh", "-c",
                         std::string("hostname ") + hostName + " && exec \"$@\"", "sh"});
        }
        argv.insert(argv.end(),
                    {f.runner().string(), (program.empty() ? f.program() : program).string(), "-"});
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.starts_with("HOME=") || entry.starts_with("XDG_") ||
                entry.starts_with("QT_QPA_PLATFORM=")) {
                continue;
            }
            env.push_back(entry);
        }
        env.push_back(testscreen::PlatformFor(f.top()));
        env.push_back("HOME=" + (f.top() / "home").string());
        env.push_back("XDG_RUNTIME_DIR=" + (f.top() / "runtime").string());
        std::vector<char*> cArgv, cEnv;
        for (std::string& a : argv) cArgv.push_back(a.data());
        cArgv.push_back(nullptr);
        for (std::string& e : env) cEnv.push_back(e.data());
        cEnv.push_back(nullptr);

        int in[2], out[2];
        // Close-on-exec, so that the other game started later holds no end of these.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const mode_t umaskBefore = umask(022);
        const int spawned =
            posix_spawn(&pid_, cArgv[0], &actions, nullptr, cArgv.data(), cEnv.data());
        umask(umaskBefore);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(in[1]);
            close(out[0]);
            return;
        }
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~Game() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            End();
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays `step` and gives what the game printed meanwhile, its message
    // boxes and the lines of its best-time window.
    std::vector<std::string> Play(const std::string& step) {
        if (toGame_ == nullptr) {
            ADD_FAILURE() << who_ << " did not start";
            return {};
        }
        Send(step);
        return Collect(step);
    }
    // Sends `step` without waiting for it to be played.
    void Send(const std::string& step) {
        if (toGame_ == nullptr) return;
        std::fprintf(toGame_, "%s\n", step.c_str());
        std::fflush(toGame_);
    }
    // What the game printed until the step sent last was played.
    std::vector<std::string> Collect(const std::string& step = "the steps sent") {
        std::vector<std::string> printed;
        if (fromGame_ == nullptr) return printed;
        char line[4096];
        while (std::fgets(line, sizeof line, fromGame_) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text == "done") return printed;
            printed.push_back(text);
        }
        ADD_FAILURE() << who_ << " ended during " << step;
        return printed;
    }
    // Ends its input and gives all it printed until it ended.
    std::vector<std::string> Finish() {
        std::vector<std::string> printed;
        if (toGame_ != nullptr) std::fclose(toGame_);
        toGame_ = nullptr;
        char line[4096];
        while (fromGame_ != nullptr && std::fgets(line, sizeof line, fromGame_) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            printed.push_back(text);
        }
        return printed;
    }
    pid_t Pid() const { return pid_; }
    // Reads what the game prints until `wanted`; false where it ends first.
    bool WaitForLine(const std::string& wanted) {
        char line[4096];
        while (fromGame_ != nullptr && std::fgets(line, sizeof line, fromGame_) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text == wanted) return true;
        }
        return false;
    }
    // Waits up to 20 s for the game to end by itself; its exit status, or -1
    // where it did not end (it is killed at the end of the test).
    int EndsWithin20Seconds() {
        for (int i = 0; i < 2000 && status_ < 0; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            if (status_ < 0) usleep(10000);
        }
        return status_;
    }
    // Stopped by a signal (SIGSTOP), waited for up to 20 s.
    bool WaitStopped() {
        for (int i = 0; i < 2000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WUNTRACED | WNOHANG) == pid_ && WIFSTOPPED(status)) {
                return true;
            }
            usleep(10000);
        }
        return false;
    }
    // The lines its best-time window shows after a click on "Bestzeiten".
    std::vector<std::string> Bestzeiten() {
        std::vector<std::string> shown;
        for (const std::string& line : Play("bestzeiten")) {
            if (line.starts_with("shown: ")) shown.push_back(line.substr(7));
        }
        return shown;
    }
    // Closes its input, which ends it; its exit status.
    int End() {
        if (toGame_ != nullptr) std::fclose(toGame_);
        toGame_ = nullptr;
        if (fromGame_ != nullptr) std::fclose(fromGame_);
        fromGame_ = nullptr;
        if (pid_ > 0 && status_ < 0) waitpid(pid_, &status_, 0);
        return status_;
    }

  private:
    std::string who_;
    pid_t pid_ = -1;
    int status_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
};

// Root plays as `nobody`, an ordinary user, through setpriv or runuser.
void ExpectEndedWell(Game& game) {
    const int status = game.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TwoGamesOpenAtOnce, NewGamesAndWinsInTurnAreAllCounted) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    Game a(f, "game A"), b(f, "game B");
    a.Play("deal");
    b.Play("deal");
    EXPECT_EQ(f.File(), FileWith({}, "2,0")) << "each new game counted";
    a.Play("winnable:30:Anna");
    EXPECT_EQ(b.Bestzeiten(),
              (std::vector<std::string>{
                  Shown(1, 30, "Anna"), "",
                  "Spiele 3 Gewonnen: 1 [33,33%]  Seit Spielstart 1 Gewonnen: 0 [0,00%]"}))
        << "B shows what A stored";
    b.Play("winnable:20:Bert");
    EXPECT_EQ(a.Bestzeiten(),
              (std::vector<std::string>{
                  Shown(1, 20, "Bert"), Shown(2, 30, "Anna"), "",
                  "Spiele 4 Gewonnen: 2 [50,00%]  Seit Spielstart 2 Gewonnen: 1 [50,00%]"}))
        << "A shows what B stored";
    a.Play("deal");
    b.Play("winnable:40:Carl");
    EXPECT_EQ(a.Bestzeiten(),
              (std::vector<std::string>{
                  Shown(1, 20, "Bert"), Shown(2, 30, "Anna"), Shown(3, 40, "Carl"), "",
                  "Spiele 6 Gewonnen: 3 [50,00%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]"}));
    ExpectEndedWell(a);
    ExpectEndedWell(b);
    EXPECT_EQ(f.File(), FileWith({Place(20, "Bert"), Place(30, "Anna"), Place(40, "Carl")}, "6,3"));
}

TEST(TwoGamesOpenAtOnce, AClearInOneGameClearsTheListOfBoth) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    Game a(f, "game A"), b(f, "game B");
    a.Play("winnable:30:Anna");
    b.Play("deal");
    EXPECT_EQ(b.Bestzeiten(),
              (std::vector<std::string>{
                  Shown(1, 30, "Anna"), "",
                  "Spiele 2 Gewonnen: 1 [50,00%]  Seit Spielstart 1 Gewonnen: 0 [0,00%]"}));
    EXPECT_EQ(b.Play("loeschen"),
              (std::vector<std::string>{"asked: Soll die Highscore-Liste wirklich gel\u00f6scht "
                                        "werden?"}));
    EXPECT_EQ(f.File(), FileWith({}, "0,0"));
    a.Play("deal");
    EXPECT_EQ(f.File(), FileWith({}, "1,0")) << "Anna's place and A's counts stay cleared";
    EXPECT_EQ(a.Bestzeiten(),
              (std::vector<std::string>{
                  "", "Spiele 1 Gewonnen: 0 [0,00%]  Seit Spielstart 2 Gewonnen: 1 [50,00%]"}));
    a.Play("winnable:25:Dora");
    b.Play("deal");
    EXPECT_EQ(b.Bestzeiten(),
              (std::vector<std::string>{
                  Shown(1, 25, "Dora"), "",
                  "Spiele 3 Gewonnen: 1 [33,33%]  Seit Spielstart 1 Gewonnen: 0 [0,00%]"}));
    ExpectEndedWell(a);
    ExpectEndedWell(b);
    EXPECT_EQ(f.File(), FileWith({Place(25, "Dora")}, "3,1"));
    // The lock file stays beside the list, owned by the player who made it.
    struct stat lock {};
    ASSERT_EQ(stat((f.program() / "highscore.scr.lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_uid, kRoot ? 65534u : geteuid());
}

// The FUSE file system can be mounted here: a FUSE device, and root (or
// fusermount3) to mount it.
bool CanMountFuse() {
    return access("/dev/fuse", R_OK | W_OK) == 0 && DOPPEL_NO_FLOCK_FS[0] != '\0' &&
           access(DOPPEL_NO_FLOCK_FS, X_OK) == 0;
}

std::vector<std::string> Places(const std::vector<std::pair<int, std::string>>& places) {
    std::vector<std::string> records;
    for (const auto& [seconds, name] : places) records.push_back(Place(seconds, name));
    return records;
}

bool HasLeftovers(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.ends_with(".locked")) return true;
    }
    return false;
}

// A game stopped inside its write holds the lock: the other plays on, its
// writes wait, and once the first resumes both games' results are in the
// file. Killed there instead, only the killed game's last write is lost.
void StopWhileHoldingTheLock(const Folders& f, bool kill) {
    Game a(f, "game A"), b(f, "game B");
    a.Play("deal");
    b.Play("deal");
    a.Play("winnable:30:Anna");
    ASSERT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "3,1"));
    a.Play("stop-at-rename");
    a.Send("deal");
    ASSERT_TRUE(a.WaitStopped());
    b.Play("deal");
    b.Play("win:20:Bert");
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "3,1")) << "nothing written unmerged";
    if (kill) {
        ::kill(a.Pid(), SIGKILL);
        a.End();
    } else {
        ::kill(a.Pid(), SIGCONT);
        a.Collect();
    }
    EXPECT_EQ(b.Play("settle"), std::vector<std::string>{});
    EXPECT_EQ(b.Play("beenden"), std::vector<std::string>{"ended"});
    if (!kill) ExpectEndedWell(a);
    ExpectEndedWell(b);
    EXPECT_EQ(f.File(), FileWith(Places({{20, "Bert"}, {30, "Anna"}}), kill ? "4,2" : "5,2"));
    EXPECT_FALSE(HasLeftovers(f.program()));
}

TEST(TwoGamesOpenAtOnce, AGameStoppedWhileItHoldsTheLockLosesNothingOfTheOther) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    StopWhileHoldingTheLock(f, false);
}

TEST(TwoGamesOpenAtOnce, AGameKilledWhileItHoldsTheLockLosesOnlyItsOwnLastWrite) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    StopWhileHoldingTheLock(f, true);
}

// Where flock is refused, the O_EXCL lock file holds the other game off, and
// one left by a killed game is taken over.
TEST(TwoGamesOpenAtOnce, WithoutFlockTheLockFileKeepsEveryResult) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    for (const bool kill : {false, true}) {
        const Folders f("NO_FLOCK_FS_FSYNC_MS=0");
        ASSERT_TRUE(f.Mounted());
        StopWhileHoldingTheLock(f, kill);
    }
    const Folders f("NO_FLOCK_FS_FSYNC_MS=0");
    Game a(f, "game A"), b(f, "game B");
    for (int i = 0; i < 6; ++i) {
        a.Play("deal");
        b.Play("deal");
    }
    a.Play("win:40:Anna");
    b.Play("win:35:Bert");
    ExpectEndedWell(a);
    ExpectEndedWell(b);
    EXPECT_EQ(f.File(), FileWith(Places({{35, "Bert"}, {40, "Anna"}}), "12,2"));
}

// Games writing as fast as they play, without turns: every new game, every
// win and every place is in the file at the end.
void GamesAtOnce(const Folders& f, int deals, int count = 5) {
    std::vector<std::unique_ptr<Game>> games;
    for (int g = 1; g <= count; ++g) games.push_back(std::make_unique<Game>(f, "a game"));
    std::vector<std::pair<int, std::string>> places;
    for (int g = 1; g <= count; ++g) {
        Game& game = *games[static_cast<std::size_t>(g - 1)];
        for (int i = 0; i < deals; ++i) {
            game.Send("deal");
            if (i == deals / 2)
                game.Send("win:" + std::to_string(10 + g) + ":Spieler" + std::to_string(g));
        }
        game.Send("win:" + std::to_string(20 + g) + ":Spieler" + std::to_string(g));
        game.Send("beenden");
        places.push_back({10 + g, "Spieler" + std::to_string(g)});
        places.push_back({20 + g, "Spieler" + std::to_string(g)});
    }
    std::sort(places.begin(), places.end());
    for (auto& game : games) {
        const std::vector<std::string> printed = game->Finish();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), "ended"), 1);
        ExpectEndedWell(*game);
    }
    EXPECT_EQ(f.File(), FileWith(Places(places),
                                 std::to_string(count * deals) + "," + std::to_string(2 * count)));
}

TEST(FiveGamesOpenAtOnce, WritingWithoutTurnsEveryGameWinAndPlaceIsKept) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    GamesAtOnce(f, 40);
}

// The list removed (rm) while five games run: it is put back whole, with the
// deals and the win that the first game to write had not read, and each
// game's deals afterwards are all counted, round by round, with the five
// games dealing at once.
TEST(FiveGamesOpenAtOnce, AListRemovedMeanwhileKeepsEveryResult) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    std::vector<std::unique_ptr<Game>> games;
    for (int g = 0; g < 5; ++g) games.push_back(std::make_unique<Game>(f, "a game"));
    for (auto& game : games) game->Play("deal");
    games[4]->Play("win:40:Spieler5");
    ASSERT_EQ(f.File(), FileWith(Places({{40, "Spieler5"}}), "5,1"));
    fs::remove(f.program() / besttimes::kFileName);
    for (int round = 1; round <= 3; ++round) {
        for (auto& game : games) game->Send("deal");
        for (auto& game : games) game->Collect();
        for (auto& game : games) game->Play("settle");
        EXPECT_EQ(f.File(),
                  FileWith(Places({{40, "Spieler5"}}), std::to_string(5 + 5 * round) + ",1"))
            << "round " << round;
    }
    for (auto& game : games) ExpectEndedWell(*game);
}

// No list yet, and the lock file cannot be used (something else stands at
// its name): three games start at once, and the first list is made by one
// of them without any count of the others lost.
TEST(FiveGamesOpenAtOnce, TheFirstListWithoutALockFileLosesNoCount) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    for (int round = 0; round < 3; ++round) {
        const Folders f;
        fs::create_directory(f.program() / "highscore.scr.lock");
        GamesAtOnce(f, 20, 3);
    }
}

// Each fsync 300 ms, as a slow disk or a busy share has it: the writes queue
// up behind the lock, and none is lost to a game that would not wait.
TEST(FiveGamesOpenAtOnce, WithASlowFsyncEveryGameWinAndPlaceIsKept) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    const Folders f("NO_FLOCK_FS_FSYNC_MS=300 NO_FLOCK_FS_FLOCK=pass");
    ASSERT_TRUE(f.Mounted());
    GamesAtOnce(f, 4);
}

// Made unreadable to the player (mode 0200) while the game runs: the list is
// never replaced by the game's own, the player hears of it once, and once it
// can be read again the next write stores every game.
TEST(TwoGamesOpenAtOnce, AListMadeUnreadableMeanwhileIsKeptByteForByteAndSaidOnce) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    const fs::path list = f.program() / besttimes::kFileName;
    Game a(f, "game A");
    a.Play("deal");
    a.Play("deal");
    const std::string before = f.File();
    ASSERT_EQ(chmod(list.c_str(), 0200), 0);
    EXPECT_EQ(
        a.Play("deal"),
        (std::vector<std::string>{
            "asked: Neues Spiel?",
            "box: Die Bestzeitliste konnte nicht gelesen werden: Keine Leseberechtigung | "
            "Datei: " +
                list.string() +
                " | Sie bleibt, wie sie ist; die neuen Ergebnisse werden gespeichert, sobald sie "
                "wieder lesbar ist."}));
    EXPECT_EQ(a.Play("winnable:30:Anna"),
              (std::vector<std::string>{"asked: Neues Spiel?", "name box: Anna"}))
        << "said once";
    struct stat st {};
    ASSERT_EQ(stat(list.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0200u);
    // Read back once it is readable again: an ordinary user, as on a
    // distribution's build machine, cannot read a 0200 file either.
    ASSERT_EQ(chmod(list.c_str(), 0644), 0);
    EXPECT_EQ(f.File(), before);
    a.Play("deal");
    ExpectEndedWell(a);
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "5,1"));
}

// A list on a file system that numbers its files past 2^32 (XFS, an NFS
// server) is read and counted as any other: a 32-bit build without large
// file support could not even stat it.
TEST(ListOnAFileSystemWithBigInodeNumbers, IsReadAndCountedAsAnyOther) {
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f("NO_FLOCK_FS_FLOCK=pass NO_FLOCK_FS_BIG_INODES=1");
    ASSERT_TRUE(f.Mounted());
    const fs::path list = f.program() / besttimes::kFileName;
    testfiles::Spit(list.string(), FileWith(Places({{40, "Bert"}}), "1,1"));
    struct stat st {};
    ASSERT_EQ(stat(list.c_str(), &st), 0);
    ASSERT_GT(static_cast<unsigned long long>(st.st_ino), 0xffffffffULL);
    Game a(f, "game A");
    a.Play("deal");
    EXPECT_EQ(a.Play("winnable:30:Anna"),
              (std::vector<std::string>{"asked: Neues Spiel?", "name box: Anna"}));
    ExpectEndedWell(a);
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}, {40, "Bert"}}), "3,2"));
}

// Another user (uid 2001) renames a link over the list of a shared games
// folder (0777) while the game runs; it leads to a file of the player's. The
// game never writes through it: its results go on in the player's own list,
// with every game counted, and the player is told once.
TEST(OneGameOpen, ALinkRenamedOverTheListMeanwhileIsNotWrittenThrough) {
    if (!kRoot) GTEST_SKIP() << "needs root to lay out another user's link";
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    ASSERT_EQ(chown(f.program().c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(f.program().c_str(), 0777), 0);
    const fs::path notes = f.top() / "home" / "notes.txt";
    const std::string mine = "Termine: Montag Zahnarzt\n";
    testfiles::Spit(notes, mine);
    ASSERT_EQ(chown(notes.c_str(), 65534, 65534), 0);
    Game a(f, "game A");
    a.Play("deal");
    ASSERT_EQ(f.File(), FileWith({}, "1,0"));
    const fs::path list = f.program() / besttimes::kFileName;
    const fs::path laid = f.program() / "vorbereitet";
    fs::create_symlink(notes, laid);
    ASSERT_EQ(lchown(laid.c_str(), 2001, 2001), 0);
    fs::rename(laid, list);
    const fs::path perUser = f.top() / "home/.local/share/doppelpatience/highscore.scr";
    EXPECT_EQ(a.Play("deal"),
              (std::vector<std::string>{
                  "asked: Neues Spiel?",
                  "box: Die Bestzeitliste " + list.string() +
                      " wird nicht benutzt: An Stelle der Datei steht eine Verkn\u00fcpfung, die "
                      "weder Sie noch der Administrator angelegt haben. | Die Ergebnisse werden "
                      "stattdessen in " +
                      perUser.string() + " gespeichert."}));
    EXPECT_EQ(a.Play("win:30:Anna"), (std::vector<std::string>{"name box: Anna"})) << "said once";
    ExpectEndedWell(a);
    EXPECT_EQ(testfiles::Slurp(notes), mine);
    EXPECT_FALSE(fs::exists(notes.string() + ".lock"));
    EXPECT_EQ(fs::read_symlink(list), notes);
    EXPECT_EQ(testfiles::Slurp(perUser), FileWith(Places({{30, "Anna"}}), "2,1"));
}

// SIGTERM and SIGHUP (the system's shutdown, a logout) while a write waits
// for another game's lock: the game stores it if the lock comes free within
// its bound, and ends all the same, its list untouched, if it does not.
TEST(OneGameOpen, SigtermAndSighupStoreAPendingWriteBeforeTheGameEnds) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    for (const int signal : {SIGTERM, SIGHUP}) {
        for (const bool freed : {true, false}) {
            SCOPED_TRACE(std::string(signal == SIGTERM ? "SIGTERM" : "SIGHUP") +
                         (freed ? ", lock freed after 1 s" : ", lock held on"));
            const Folders f;
            const std::string list = (f.program() / besttimes::kFileName).string();
            Game a(f, "game A");
            a.Play("deal");
            auto other = std::make_unique<besttimes::BestTimeLock>(list);
            ASSERT_TRUE(other->Held());
            a.Play("deal");
            a.Send("idle");
            ::kill(a.Pid(), signal);
            if (freed) {
                usleep(1000 * 1000);
                other.reset();
            }
            const int status = a.EndsWithin20Seconds();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            other.reset();
            EXPECT_EQ(f.File(), FileWith({}, freed ? "2,0" : "1,0"));
            EXPECT_FALSE(HasLeftovers(f.program()));
        }
    }
}

// SIGTERM while the name box waits: the win is stored with the name typed.
TEST(OneGameOpen, SigtermWhileTheNameBoxWaitsKeepsTheWinWithItsName) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    Game a(f, "game A");
    a.Play("deal");
    a.Send("win-open:30:Anna");
    ASSERT_TRUE(a.WaitForLine("name box open: Anna"));
    ::kill(a.Pid(), SIGTERM);
    const int status = a.EndsWithin20Seconds();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "1,1"));
}

// A folder bound over itself, so that it can be remounted read-only; unmounted
// at the end whatever fails on the way.
struct BindMount {
    std::string folder;
    bool mounted = true;
    void Unmount() {
        if (mounted) {
            EXPECT_EQ(std::system(("umount '" + folder + "'").c_str()), 0);
        }
        mounted = false;
    }
    ~BindMount() { Unmount(); }
};

// The program folder remounted read-only while the game runs, and then
// read-write again: the player is told once where the results are kept
// meanwhile, and the first write after the remount puts them back into the
// shared list, every game and win.
TEST(OneGameOpen, AReadOnlyRemountKeepsTheResultsAndMergesThemBack) {
    if (!kRoot) GTEST_SKIP() << "needs root to remount the program folder";
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    const std::string folder = f.program().string();
    Game a(f, "game A");
    a.Play("deal");
    if (std::system(("mount --bind '" + folder + "' '" + folder + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no bind mount here";
    }
    BindMount bind{folder};
    const bool readOnly =
        std::system(("mount -o remount,ro,bind '" + folder + "' '" + folder + "'").c_str()) == 0;
    ASSERT_TRUE(readOnly);
    const fs::path perUser = f.top() / "home/.local/share/doppelpatience/highscore.scr";
    const std::string list = (f.program() / besttimes::kFileName).string();
    EXPECT_EQ(a.Play("deal"),
              (std::vector<std::string>{
                  "asked: Neues Spiel?",
                  "box: Die Bestzeitliste " + list +
                      " kann gerade nicht geschrieben werden: Der Datentr\u00e4ger ist "
                      "schreibgesch\u00fctzt. | Die Ergebnisse werden einstweilen in " +
                      perUser.string() +
                      " gespeichert und in die Liste \u00fcbernommen, sobald sie wieder "
                      "geschrieben werden kann."}));
    EXPECT_EQ(a.Play("win:30:Anna"), std::vector<std::string>{"name box: Anna"}) << "told once";
    EXPECT_EQ(f.File(), FileWith({}, "1,0"));
    bind.Unmount();
    EXPECT_EQ(a.Play("deal"), std::vector<std::string>{"asked: Neues Spiel?"});
    ExpectEndedWell(a);
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "3,1"));
    EXPECT_EQ(testfiles::Slurp(perUser), FileWith(Places({{30, "Anna"}}), "2,1"));
}

// The program folder is remounted read-only while the game runs and stays so
// until the game has ended: the game and the win made meanwhile are in the
// per-user file. The next start, once the folder can be written again, puts
// them into the shared list, and a third start adds nothing more: every game
// and win counted once.
TEST(OneGameOpen, ResultsKeptThroughAReadOnlyRunAreMergedBackAtTheNextStart) {
    if (!kRoot) GTEST_SKIP() << "needs root to remount the program folder";
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    const Folders f;
    const std::string folder = f.program().string();
    if (std::system(("mount --bind '" + folder + "' '" + folder + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no bind mount here";
    }
    BindMount bind{folder};
    const fs::path perUser = f.top() / "home/.local/share/doppelpatience/highscore.scr";
    {
        Game a(f, "game A");
        a.Play("deal");
        ASSERT_EQ(std::system(("mount -o remount,ro,bind '" + folder + "' '" + folder + "'").c_str()),
                  0);
        a.Play("deal");
        EXPECT_EQ(a.Play("win:30:Anna"), std::vector<std::string>{"name box: Anna"});
        ExpectEndedWell(a);
    }
    bind.Unmount();
    EXPECT_EQ(f.File(), FileWith({}, "1,0"));
    EXPECT_EQ(testfiles::Slurp(perUser), FileWith(Places({{30, "Anna"}}), "2,1"));
    {
        Game b(f, "game B");
        b.Play("bestzeiten");
        EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "2,1")) << "merged back at the start";
        b.Play("deal");
        ExpectEndedWell(b);
    }
    {
        Game c(f, "game C");
        ExpectEndedWell(c);
    }
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "3,1")) << "the per-user copy counted once";
    EXPECT_EQ(testfiles::Slurp(perUser), FileWith(Places({{30, "Anna"}}), "2,1"));
}

// "Beenden" while a program that is no game holds the list's lock (here
// util-linux's flock(1), which takes the lock and then becomes `sleep` in the
// same process) names that program and its process, not "another game".
TEST(OneGameOpen, BeendenNamesTheProgramThatHoldsTheList) {
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    if (access("/usr/bin/flock", X_OK) != 0) GTEST_SKIP() << "no flock(1) here";
    const Folders f;
    const std::string list = (f.program() / besttimes::kFileName).string();
    Game a(f, "game A");
    a.Play("deal");
    std::string flock = "/usr/bin/flock", x = "-x", noFork = "--no-fork",
                lockFile = besttimes::LockFileOf(list), sleep = "sleep", hour = "3600";
    char* argv[] = {flock.data(), x.data(),    noFork.data(), lockFile.data(),
                    sleep.data(), hour.data(), nullptr};
    pid_t holder = -1;
    ASSERT_EQ(posix_spawn(&holder, argv[0], nullptr, nullptr, argv, environ), 0);
    for (int i = 0; i < 500 && !besttimes::BestTimeLock(list).Busy(); ++i) usleep(10000);
    a.Play("deal");
    const std::string asked =
        "asked: Die Bestzeitliste ist gerade von einem anderen Programm (sleep, Prozess " +
        std::to_string(holder) +
        ") gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert. | Weiter "
        "warten? Mit \"Nein\" endet das Spiel ohne sie.";
    EXPECT_EQ(a.Play("beenden"), (std::vector<std::string>{asked, asked, "ended"}));
    kill(holder, SIGTERM);
    waitpid(holder, nullptr, 0);
    ExpectEndedWell(a);
    EXPECT_EQ(f.File(), FileWith({}, "1,0"));
}

// The O_EXCL lock file on a share without flock: one left by a game that is
// gone, or from another machine long ago, is taken over; one of a game that
// runs, or from another machine just now, holds this game off.
TEST(LockFileWithoutFlock, AStaleLockFileIsTakenOverAndALiveOneHoldsOff) {
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    const Folders f("NO_FLOCK_FS_FSYNC_MS=0");
    ASSERT_TRUE(f.Mounted());
    const std::string list = (f.program() / besttimes::kFileName).string();
    testfiles::Spit(list, FileWith({}, "1,0"));
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    struct Case {
        const char* name;
        std::string maker;
        int ageSeconds;
        bool holdsOff;
    };
    const std::vector<Case> cases = {
        {"this machine, its game gone", std::string(host) + " " + std::to_string(gone) + "\n", 0,
         false},
        {"this machine, its game running",
         std::string(host) + " " + std::to_string(getpid()) + "\n", 3600, true},
        {"another machine, just now", "anderer-rechner 4711\n", 10, true},
        {"another machine, two minutes ago", "anderer-rechner 4711\n", 120, false},
        {"no maker yet, just made", "", 0, true},
        {"no maker, a minute old", "", 60, false},
    };
    const std::string locked = besttimes::ExclusiveLockFileOf(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::Spit(locked, c.maker);
        const struct timespec then[2] = {{time(nullptr) - c.ageSeconds, 0},
                                         {time(nullptr) - c.ageSeconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, locked.c_str(), then, 0), 0);
        {
            const besttimes::BestTimeLock lock(list);
            EXPECT_EQ(lock.Busy(), c.holdsOff);
            EXPECT_EQ(lock.Held(), !c.holdsOff);
        }
        EXPECT_EQ(fs::exists(locked), c.holdsOff) << "the game's own lock file goes with it";
        if (c.holdsOff) {
            EXPECT_EQ(testfiles::Slurp(locked), c.maker);
        }
        fs::remove(locked);
    }
}

// The claim files where flock is refused, judged by what could still write:
// a process of another program, PID 1, a game that got the number after the
// claim was written, a link at the name and anything else no game makes hold
// nothing; a stale claim that cannot be removed (another user's in a sticky
// folder) is passed over to the next name; and the file server's clock, not
// this machine's, tells a claim's age, however far off this machine is.
TEST(LockFileWithoutFlock, AClaimHoldsTheListOnlyWhileAGameCanStillWrite) {
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string here = std::string(host) + " ";
    // A process of another program, and a game (this program) started after
    // the claims below were written.
    pid_t sleeper = fork();
    if (sleeper == 0) {
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(sleeper, 0);
    usleep(200 * 1000);
    const testprocess::RunningProcess laterGame;
    struct Case {
        const char* name;
        // The file server's clock against this machine's, in seconds.
        int serverClock;
        // The maker line, or "->" for a link at the name.
        std::string maker;
        // Its age on the server's clock.
        int ageSeconds;
        bool holdsOff;
        // The program folder sticky (1777), the claim another user's, and the
        // lock taken as `nobody`, who may not remove it.
        bool othersInSticky = false;
    };
    const std::vector<Case> cases = {
        {"this machine, PID 1 (not a game)", 0, here + "1\n", 0, false},
        {"this machine, a live process of another program", 0,
         here + std::to_string(sleeper) + "\n", 3600, false},
        {"this machine, a game that got the number after the claim", 0,
         here + std::to_string(laterGame.pid()) + "\n", 3600, false},
        {"this machine, this game itself", 0, here + std::to_string(getpid()) + "\n", 0, true},
        {"a link at the claim's name", 0, "->", 0, false},
        {"another machine, 10 s ago, this machine's clock 2 min ahead", -120,
         "anderer-rechner 4711\n", 10, true},
        {"another machine, 2 min ago, this machine's clock 1 h behind", 3600,
         "anderer-rechner 4711\n", 120, false},
        {"another user's stale claim in a sticky folder: passed over", 0, "anderer-rechner 4711\n",
         120, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.othersInSticky && !kRoot) {
            std::printf("skipped row (needs root to lay out another user's claim): %s\n", c.name);
            continue;
        }
        const Folders f("NO_FLOCK_FS_FSYNC_MS=0 NO_FLOCK_FS_CLOCK_S=" +
                        std::to_string(c.serverClock));
        ASSERT_TRUE(f.Mounted());
        const std::string list = (f.program() / besttimes::kFileName).string();
        testfiles::Spit(list, FileWith({}, "1,0"));
        chmod(list.c_str(), 0666);
        const std::string locked = besttimes::ExclusiveLockFileOf(list);
        if (c.maker == "->") {
            fs::create_symlink(f.top() / "home", locked);
        } else {
            testfiles::Spit(locked, c.maker);
            const time_t then = time(nullptr) + c.serverClock - c.ageSeconds;
            const struct timespec times[2] = {{then, 0}, {then, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, locked.c_str(), times, 0), 0);
        }
        bool held = false, busy = false;
        if (c.othersInSticky) {
            ASSERT_EQ(lchown(locked.c_str(), 2001, 2001), 0);
            ASSERT_EQ(chown(f.program().c_str(), 0, 0), 0);
            ASSERT_EQ(chmod(f.program().c_str(), 01777), 0);
            // Judged by the ordinary user, in a process of its own.
            const pid_t judge = fork();
            if (judge == 0) {
                if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                    setresuid(65534, 65534, 65534) != 0) {
                    _exit(3);
                }
                int judged = 0;
                {
                    const besttimes::BestTimeLock lock(list);
                    judged = (lock.Held() ? 1 : 0) | (lock.Busy() ? 2 : 0);
                }
                _exit(judged);
            }
            int status = 0;
            waitpid(judge, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3);
            held = (WEXITSTATUS(status) & 1) != 0;
            busy = (WEXITSTATUS(status) & 2) != 0;
            EXPECT_EQ(testfiles::Slurp(locked), c.maker) << "another user's claim stays";
        } else {
            const besttimes::BestTimeLock lock(list);
            held = lock.Held();
            busy = lock.Busy();
        }
        EXPECT_EQ(busy, c.holdsOff);
        EXPECT_EQ(held, !c.holdsOff);
        if (!c.othersInSticky) {
            EXPECT_EQ(fs::exists(fs::symlink_status(locked)), c.holdsOff)
                << "a claim that holds nothing is removed";
        }
        EXPECT_FALSE(fs::exists(besttimes::ExclusiveLockFileOf(list) + "-2"))
            << "a passed-over claim's successor goes with its game";
        if (fs::exists(fs::symlink_status(locked))) fs::remove(locked);
        ASSERT_EQ(chmod(f.program().c_str(), 0755), 0);
    }
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

// A claim taken over from a game of another machine that was only slow: its
// rename, held up 3 s by the file server (as a slow NFS server does) while its
// claim already looked stale, lands after the other game's write and must not
// undo it. The other machine is the share mounted a second time, with a host
// name of its own. Every game, win and name is in the file afterwards.
TEST(LockFileWithoutFlock, AClaimTakenOverFromASlowWriterLosesNothing) {
    if (!kRoot) GTEST_SKIP() << "needs root for a game with a host name of its own";
    if (const std::string why = testuser::CannotSwitchUserBecause(); !why.empty()) GTEST_SKIP() << why;
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    if (access("/usr/bin/unshare", X_OK) != 0) GTEST_SKIP() << "no unshare here";
    Folders f("NO_FLOCK_FS_FSYNC_MS=0");
    ASSERT_TRUE(f.Mounted());
    ASSERT_TRUE(f.MountAgain("NO_FLOCK_FS_FSYNC_MS=0 NO_FLOCK_FS_RENAME_MS=3000"));
    Game a(f, "game A"), b(f, "game B", "anderer-rechner", f.second());
    a.Play("deal");
    b.Play("deal");
    ASSERT_EQ(f.File(), FileWith({}, "2,0"));
    const fs::path slow = f.top() / "spiel-quelle" / ".slow-rename";
    testfiles::Spit(slow, "");
    b.Send("deal");
    // B's rename has begun and waits at the server: its claim stands.
    const std::string claim =
        besttimes::ExclusiveLockFileOf((f.program() / besttimes::kFileName).string());
    for (int i = 0; i < 500 && fs::exists(slow); ++i) usleep(10000);
    ASSERT_FALSE(fs::exists(slow));
    ASSERT_TRUE(testfiles::Slurp(claim).starts_with("anderer-rechner ")) << "B's claim";
    // Older than any write by now, as a claim of another machine goes.
    const time_t then = time(nullptr) - 120;
    const struct timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, claim.c_str(), times, 0), 0);
    EXPECT_EQ(a.Play("win:30:Anna"), std::vector<std::string>{"name box: Anna"});
    b.Collect();
    EXPECT_EQ(b.Play("settle"), std::vector<std::string>{});
    ExpectEndedWell(a);
    ExpectEndedWell(b);
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "3,1"));
    EXPECT_FALSE(HasLeftovers(f.program()));
}

}  // namespace
