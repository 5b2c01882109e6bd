// Two games open at once on one best-time list, as a player has them who
// leaves one window open and starts the game again: two processes of the real
// game (the set-up runner, as the ordinary user `nobody` where the tests run
// as root) in one program folder, taking turns step by step, with new games,
// wins of the winnable deal and "Bestzeiten" between them. Afterwards the
// file holds every game, win and name, and each "Bestzeiten" showed what the
// other game had stored.

#include <fcntl.h>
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
#include <memory>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "support/offscreen_screen.h"
#include "support/file_bytes.h"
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
        if (mounted_) {
            const std::string unmount = "fusermount3 -u -z '" + program().string() + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0);
        }
    }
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
    bool made_ = fs::create_directory(top_.path() / "spiel") &&
                 fs::create_directory(top_.path() / "home") &&
                 fs::create_directory(top_.path() / "runtime");
};

// One running game, playing the steps it is sent one at a time.
class Game {
  public:
    Game(const Folders& f, const char* who) : who_(who) {
        std::vector<std::string> argv;
        if (kRoot) {
            if (access("/usr/bin/setpriv", X_OK) == 0) {
                argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                        "--"};
            } else {
                argv = {"/usr/sbin/runuser", "-u", "nobody", "--"};
            }
        }
        argv.insert(argv.end(), {f.runner().string(), f.program().string(), "-"});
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
bool CanPlayAsPlayer() {
    return !kRoot || access("/usr/bin/setpriv", X_OK) == 0 ||
           access("/usr/sbin/runuser", X_OK) == 0;
}

void ExpectEndedWell(Game& game) {
    const int status = game.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TwoGamesOpenAtOnce, NewGamesAndWinsInTurnAreAllCounted) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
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
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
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
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    const Folders f;
    StopWhileHoldingTheLock(f, false);
}

TEST(TwoGamesOpenAtOnce, AGameKilledWhileItHoldsTheLockLosesOnlyItsOwnLastWrite) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    const Folders f;
    StopWhileHoldingTheLock(f, true);
}

// Where flock is refused, the O_EXCL lock file holds the other game off, and
// one left by a killed game is taken over.
TEST(TwoGamesOpenAtOnce, WithoutFlockTheLockFileKeepsEveryResult) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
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
            if (i == deals / 2) game.Send("win:" + std::to_string(10 + g) + ":Spieler" + std::to_string(g));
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
    EXPECT_EQ(f.File(), FileWith(Places(places), std::to_string(count * deals) + "," +
                                                     std::to_string(2 * count)));
}

TEST(FiveGamesOpenAtOnce, WritingWithoutTurnsEveryGameWinAndPlaceIsKept) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    const Folders f;
    GamesAtOnce(f, 40);
}

// No list yet, and the lock file cannot be used (something else stands at
// its name): three games start at once, and the first list is made by one
// of them without any count of the others lost.
TEST(FiveGamesOpenAtOnce, TheFirstListWithoutALockFileLosesNoCount) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    for (int round = 0; round < 3; ++round) {
        const Folders f;
        fs::create_directory(f.program() / "highscore.scr.lock");
        GamesAtOnce(f, 20, 3);
    }
}

// Each fsync 300 ms, as a slow disk or a busy share has it: the writes queue
// up behind the lock, and none is lost to a game that would not wait.
TEST(FiveGamesOpenAtOnce, WithASlowFsyncEveryGameWinAndPlaceIsKept) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    if (!CanMountFuse()) GTEST_SKIP() << "no FUSE here";
    const Folders f("NO_FLOCK_FS_FSYNC_MS=300 NO_FLOCK_FS_FLOCK=pass");
    ASSERT_TRUE(f.Mounted());
    GamesAtOnce(f, 4);
}

// Made unreadable to the player (mode 0200) while the game runs: the list is
// never replaced by the game's own, the player hears of it once, and once it
// can be read again the next write stores every game.
TEST(TwoGamesOpenAtOnce, AListMadeUnreadableMeanwhileIsKeptByteForByteAndSaidOnce) {
    if (!CanPlayAsPlayer()) GTEST_SKIP() << "root without setpriv or runuser";
    const Folders f;
    const fs::path list = f.program() / besttimes::kFileName;
    Game a(f, "game A");
    a.Play("deal");
    a.Play("deal");
    const std::string before = f.File();
    ASSERT_EQ(chmod(list.c_str(), 0200), 0);
    EXPECT_EQ(a.Play("deal"),
              (std::vector<std::string>{
                  "asked: Neues Spiel?",
                  "box: Die Bestzeitliste konnte nicht gelesen werden: Keine Leseberechtigung | "
                  "Datei: " + list.string() +
                  " | Sie bleibt, wie sie ist; die neuen Ergebnisse werden gespeichert, sobald sie "
                  "wieder lesbar ist."}));
    EXPECT_EQ(a.Play("winnable:30:Anna"),
              (std::vector<std::string>{"asked: Neues Spiel?", "name box: Anna"}))
        << "said once";
    EXPECT_EQ(f.File(), before);
    struct stat st {};
    ASSERT_EQ(stat(list.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0200u);
    ASSERT_EQ(chmod(list.c_str(), 0644), 0);
    a.Play("deal");
    ExpectEndedWell(a);
    EXPECT_EQ(f.File(), FileWith(Places({{30, "Anna"}}), "5,1"));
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
        {"this machine, its game running", std::string(host) + " " + std::to_string(getpid()) + "\n",
         3600, true},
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

}  // namespace
