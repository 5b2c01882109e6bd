// The set-ups a player's best-time file meets on real machines, each played
// through the real game: its program folder laid out on disk, the game started
// in it (as the ordinary user `nobody` where permissions matter, since root may
// read and write anything), new games dealt and won, and then the bytes of the
// files and the message boxes the player saw compared with what must be.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "besttimes/best_time_file.h"
#include "support/offscreen_screen.h"
#include "support/ended_process.h"
#include "support/kernel_clock.h"
#include "support/file_bytes.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kUsers = 100;

using testfiles::Slurp;
using testfiles::Spit;

std::string Fixture(const char* name) {
    return Slurp(std::string(DOPPEL_FIXTURES) + "/highscore/" + name);
}

// The 31-line file with these record lines at places 1, 2, ..., the others
// empty, and the counter line `games,wins`.
std::string FileWith(const std::vector<std::string>& records, const std::string& counters) {
    std::string out;
    for (int place = 1; place <= 30; ++place) {
        const std::size_t i = static_cast<std::size_t>(place - 1);
        out += (i < records.size() ? records[i] : "0,\" \",\" \"") + "\r\n";
        if (place == 10) out += counters + "\r\n";
    }
    return out;
}

const std::string kHans = "99,\"Hans\",\"1. Jan 2020 1:01\"";

// The home that the account `nobody` has, where it does not exist (and so
// cannot be made); empty where it exists or there is no such account.
std::string MissingHomeOfNobody() {
    const passwd* account = getpwuid(kNobody);
    if (account == nullptr || fs::exists(account->pw_dir)) return {};
    return account->pw_dir;
}

// A tree of its own for each case: the program folder `spiel` (with the
// game's pictures), the user's home `home`, room for more beside them.
struct Tree {
    fs::path top;
    // A process number that names no process now, and one of a process that
    // runs through the case, started after the case began.
    std::string ended;
    std::string running;
    fs::path program() const { return top / "spiel"; }
    fs::path file() const { return program() / besttimes::kFileName; }
    fs::path home() const { return top / "home"; }
    fs::path perUser() const {
        return home() / ".local/share/doppelpatience" / besttimes::kFileName;
    }
    // Places in the expected texts: {spiel}, {home} and {top}, and
    // {nobodyhome}, the home of the account `nobody`; the process numbers
    // {ended} and {running}.
    std::string Fill(std::string text) const {
        for (const auto& [mark, value] :
             {std::pair{std::string("{spiel}"), program().string()},
              std::pair{std::string("{home}"), home().string()},
              std::pair{std::string("{top}"), top.string()},
              std::pair{std::string("{ended}"), ended},
              std::pair{std::string("{running}"), running},
              std::pair{std::string("{nobodyhome}"), MissingHomeOfNobody()}}) {
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }
};

const bool kRoot = geteuid() == 0;
// The user the game runs as: `nobody` when the tests run as root, else the
// tests' own user.
const uid_t kPlayer = kRoot ? kNobody : geteuid();

void Own(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    // An ordinary user lays out everything as their own; the modes alone then
    // give the player the same rights.
    if (kRoot) {
        ASSERT_EQ(lchown(path.c_str(), uid, gid), 0) << path;
    }
    if (fs::is_symlink(fs::symlink_status(path))) return;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}
// The player's own file or folder.
void Player(const fs::path& path, mode_t mode) { Own(path, kNobody, kNogroup, mode); }
// An administrator's file or folder; `mode` gives the player no more rights
// than its owner has, so the same holds for an ordinary user's own.
void Admin(const fs::path& path, mode_t mode) { Own(path, 0, 0, mode); }

using testprocess::EndedProcess;

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

// What a run of the game printed, line by line, and how it ended.
struct GameRun {
    std::vector<std::string> boxes;
    std::vector<std::string> nameBox;
    int status = -1;
    std::string output;
};

// Starts the game's runner (a copy `nobody` can reach) with `steps`, as `nobody` when asked to
// (through setpriv or runuser), with XDG_DATA_HOME as given and HOME the tree's home unless
// `withHome` is false (then unset).
GameRun RunGame(const fs::path& runner, const Tree& tree, bool asNobody,
                const std::vector<std::string>& steps,
                const std::optional<std::string>& xdgDataHome, bool withHome) {
    std::vector<std::string> argv;
    if (asNobody && geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) == 0) {
            argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        } else {
            argv = {"/usr/sbin/runuser", "-u", "nobody", "--"};
        }
    }
    argv.push_back(runner.string());
    argv.push_back(tree.program().string());
    argv.insert(argv.end(), steps.begin(), steps.end());

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("HOME=") || entry.starts_with("XDG_DATA_HOME=") ||
            entry.starts_with("QT_QPA_PLATFORM=")) {
            continue;
        }
        env.push_back(entry);
    }
    env.push_back(testscreen::PlatformFor(tree.top));
    if (withHome) env.push_back("HOME=" + tree.home().string());
    if (xdgDataHome) env.push_back("XDG_DATA_HOME=" + tree.Fill(*xdgDataHome));
    // A run as another user cannot use this user's runtime folder.
    if (asNobody) env.push_back("XDG_RUNTIME_DIR=" + (tree.top / "runtime").string());

    std::vector<char*> cArgv, cEnv;
    for (std::string& a : argv) cArgv.push_back(a.data());
    cArgv.push_back(nullptr);
    for (std::string& e : env) cEnv.push_back(e.data());
    cEnv.push_back(nullptr);

    int out[2];
    GameRun run;
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The files a run makes get the usual mode of a user's new files.
    const mode_t umaskBefore = umask(022);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cArgv[0], &actions, nullptr, cArgv.data(), cEnv.data());
    umask(umaskBefore);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    waitpid(pid, &run.status, 0);
    std::size_t start = 0;
    for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = run.output.substr(start, end - start);
        if (line.starts_with("box: ")) run.boxes.push_back(line.substr(5));
        if (line.starts_with("name box: ")) run.nameBox.push_back(line.substr(10));
    }
    return run;
}

// A list that cannot be read at start-up, and a starting list (the program
// folder's, for a per-user list not made yet) that cannot.
const char* const kUnreadable =
    "Die Bestzeitliste konnte nicht gelesen werden: {reason} | Datei: {file} | Sie bleibt, wie "
    "sie ist; die neuen Ergebnisse werden gespeichert, sobald sie wieder lesbar ist.";
const char* const kStartingListUnreadable =
    "Die Bestzeitliste konnte nicht gelesen werden: {reason} | Datei: {file} | Die Datei "
    "bleibt, wie sie ist; das Spiel l\u00e4uft ohne die gespeicherten Bestzeiten weiter.";

std::string Unreadable(const std::string& reason, const std::string& file,
                       const char* text = kUnreadable) {
    std::string out = text;
    out.replace(out.find("{reason}"), 8, reason);
    out.replace(out.find("{file}"), 6, file);
    return out;
}


struct Case {
    // The row's name in the test's name.
    const char* id;
    const char* name;
    // Needs an ordinary user's permissions: run as `nobody` under root.
    bool asNobody;
    // Lays out the tree; the program folder and the home exist, owned by
    // `nobody` and writable by it, unless the set-up changes that.
    std::function<void(const Tree&)> setUp;
    std::vector<std::string> steps;
    std::optional<std::string> xdgDataHome;
    // The files afterwards, by path (the tree's marks filled in);
    // "<missing>" for none.
    std::map<std::string, std::string> files;
    std::vector<std::string> boxes;
    // Further checks of the tree afterwards.
    std::function<void(const Tree&)> check;
    // What the name box shows at each win's Enter.
    std::vector<std::string> nameBox = {};
    // The game is started this often, with the same steps each time; the
    // boxes and name boxes are those of all runs.
    int runs = 1;
    // Why the case needs root, where it does: to lay out another user's file
    // or to give a file another group.
    const char* needsRoot = nullptr;
    // HOME is set to the tree's home; false: unset.
    bool withHome = true;
    // Why this machine cannot offer the case; empty: it can.
    std::function<std::string()> cannotRunBecause = nullptr;
};

const std::string kList7 = FileWith({kHans}, "7,2");

// A file of the player's that a foreign link leads to.
const std::string kNotes = "Einkaufsliste: Milch, Brot\n";
constexpr uid_t kOtherUser = 2001;

// The program folder shared with `mode`, owned by root; a link at the list's
// name owned by another user, leading to the player's notes.txt.
void LayForeignLink(const Tree& t, mode_t mode) {
    Spit(t.home() / "notes.txt", kNotes);
    Player(t.home() / "notes.txt", 0644);
    Admin(t.program(), mode);
    fs::create_symlink(t.home() / "notes.txt", t.file());
    Own(t.file(), kOtherUser, kOtherUser, 0);
}

// The link stays as its maker laid it, and nothing was made beside its target.
void CheckForeignLinkKept(const Tree& t) {
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(t.file())));
    EXPECT_EQ(fs::read_symlink(t.file()), t.home() / "notes.txt");
    EXPECT_EQ(StatOf(t.file()).st_uid, kOtherUser);
    EXPECT_FALSE(fs::exists(t.home() / "notes.txt.lock"));
    EXPECT_EQ(StatOf(t.home() / "notes.txt").st_uid, kPlayer);
}

const char* const kForeignLinkNotUsed =
    "Die Bestzeitliste {spiel}/highscore.scr wird nicht benutzt: An Stelle der Datei steht eine "
    "Verkn\u00fcpfung, die weder Sie noch der Administrator angelegt haben. | Die Ergebnisse "
    "werden stattdessen in {home}/.local/share/doppelpatience/highscore.scr gespeichert.";
const std::string kList8 = FileWith({kHans}, "8,2");
const std::string kList9 = FileWith({kHans}, "9,2");
// The file a case shares with another user, as it was laid out.
ino_t gSharedFile = 0;

// The places of the CR CR LF and the blank-line fixtures, as the game
// writes them.
std::vector<std::string> CrCrLfPlaces() {
    std::vector<std::string> places;
    for (int i = 1; i <= 12; ++i) {
        places.push_back(std::to_string(60 + 5 * i) + ",\"Spieler " + std::to_string(i) + "\",\"" +
                         std::to_string(i) + ". Nov 2025 20:" + (i < 10 ? "0" : "") +
                         std::to_string(i) + "\"");
    }
    return places;
}
std::vector<std::string> BlankLinesPlaces() {
    std::vector<std::string> places = {"101,\"Anna\",\"1. Mai 2024 9:01\"",
                                       "102,\"Bernd\",\"2. Mai 2024 9:02\"",
                                       "103,\"Carla\",\"3. Mai 2024 9:03\""};
    places.resize(10, "0,\" \",\" \"");
    places.push_back("111,\"Dora\",\"4. Mai 2024 9:04\"");
    return places;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"unreadable_mode_000",
         "file cannot be read (mode 000): never replaced, told once with its path",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Player(t.file(), 0);
         },
         {"deal", "deal", "win:30:Eva"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList7}, {"{home}/.local", "<missing>"}},
         {Unreadable("Keine Leseberechtigung", "{spiel}/highscore.scr")},
         [](const Tree& t) { EXPECT_EQ(StatOf(t.file()).st_mode & 07777, 0u); },
         {"Eva"}},
        {"unreadable_io_error",
         "file cannot be read at start (I/O error): told once, its games merged in once it reads",
         false,
         [](const Tree& t) { Spit(t.file(), kList7); },
         {"read-fault:5", "deal", "deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList9}},
         {Unreadable("Fehler beim Lesen vom Datentr\u00e4ger", "{spiel}/highscore.scr")},
         nullptr},
        {"shared_file_in_read_only_folder",
         "read-only program folder, writable shared file: written in place",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Admin(t.file(), 0666);
             Admin(t.program(), 0555);
             gSharedFile = StatOf(t.file()).st_ino;
         },
         {"deal", "deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList9}, {"{home}/.local", "<missing>"}},
         {},
         [](const Tree& t) {
             EXPECT_EQ(StatOf(t.file()).st_ino, gSharedFile) << "the administrator's file itself";
             EXPECT_EQ(StatOf(t.file()).st_mode & 07777, 0666u);
         }},
        // Another user (uid 2001) renames a link over the list in a shared
        // games folder (0777), or lays one where no list is yet in a sticky
        // one (1777); it leads to a file of the player's own. The game never
        // writes through it nor makes its lock beside that file: the
        // results go to the player's own list, and the player is told once.
        {"foreign_link_over_list_in_shared_folder",
         "another user's link renamed over the list in a 0777 folder: not followed, told once",
         true,
         [](const Tree& t) { LayForeignLink(t, 0777); },
         {"deal", "deal"},
         std::nullopt,
         {{"{home}/notes.txt", kNotes},
          {"{home}/.local/share/doppelpatience/highscore.scr", FileWith({}, "2,0")}},
         {kForeignLinkNotUsed},
         CheckForeignLinkKept,
         {},
         1,
         "needs root to lay out another user's link"},
        {"foreign_link_before_first_list_in_sticky_folder",
         "another user's link laid before any list in a 1777 folder: not followed, told once",
         true,
         [](const Tree& t) { LayForeignLink(t, 01777); },
         {"deal", "win:30:Eva"},
         std::nullopt,
         {{"{home}/notes.txt", kNotes},
          {"{home}/.local/share/doppelpatience/highscore.scr",
           FileWith({"30,\"Eva\",\"3. Dez 2026 9:07\""}, "1,1")}},
         {kForeignLinkNotUsed},
         CheckForeignLinkKept,
         {"Eva"},
         1,
         "needs root to lay out another user's link"},
        {"own_link_in_shared_folder",
         "the player's own link in a 0777 folder to a list elsewhere: still the list",
         true,
         [](const Tree& t) {
             Admin(t.program(), 0777);
             fs::create_directory(t.top / "geteilt");
             Player(t.top / "geteilt", 0755);
             Spit(t.top / "geteilt/liste.scr", kList7);
             Player(t.top / "geteilt/liste.scr", 0644);
             fs::create_symlink("../geteilt/liste.scr", t.file());
             Player(t.file(), 0);
         },
         {"deal"},
         std::nullopt,
         {{"{top}/geteilt/liste.scr", kList8}, {"{home}/.local", "<missing>"}},
         {},
         [](const Tree& t) {
             EXPECT_EQ(fs::read_symlink(t.file()), "../geteilt/liste.scr");
             EXPECT_TRUE(fs::exists(t.top / "geteilt/liste.scr.lock"));
         }},
        {"symbolic_link",
         "symbolic link: the file behind it updated, the link kept",
         true,
         [](const Tree& t) {
             fs::create_directory(t.top / "geteilt");
             Player(t.top / "geteilt", 0755);
             Spit(t.top / "geteilt/liste.scr", kList7);
             Player(t.top / "geteilt/liste.scr", 0644);
             fs::create_symlink("../geteilt/liste.scr", t.file());
         },
         {"deal"},
         std::nullopt,
         {{"{top}/geteilt/liste.scr", kList8}},
         {},
         [](const Tree& t) {
             ASSERT_TRUE(fs::is_symlink(fs::symlink_status(t.file())));
             EXPECT_EQ(fs::read_symlink(t.file()), "../geteilt/liste.scr");
             std::vector<std::string> shared;
             for (const auto& e : fs::directory_iterator(t.top / "geteilt")) {
                 shared.push_back(e.path().filename().string());
             }
             std::sort(shared.begin(), shared.end());
             // The lock that games open at once share lies beside the list itself.
             EXPECT_EQ(shared, (std::vector<std::string>{"liste.scr", "liste.scr.lock"}))
                 << "no temporary file left";
         }},
        {"group_kept_by_root",
         "mode 664 and a shared group, written by root: both kept",
         false,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Own(t.file(), kNobody, kUsers, 0664);
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8}},
         {},
         [](const Tree& t) {
             const struct stat st = StatOf(t.file());
             EXPECT_EQ(st.st_mode & 07777, 0664u);
             EXPECT_EQ(st.st_gid, kUsers);
             EXPECT_EQ(st.st_uid, kNobody) << "root does not take the player's file";
         },
         {},
         1,
         "giving a file another group needs root"},
        {"mode_660",
         "mode 660, written by its owner: kept",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Player(t.file(), 0660);
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8}},
         {},
         [](const Tree& t) { EXPECT_EQ(StatOf(t.file()).st_mode & 07777, 0660u); }},
        {"leftover_of_killed_write",
         "leftover of a killed write: removed at the next write, a running one's kept",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Player(t.file(), 0644);
             for (const std::string& pid : {t.ended, std::string("1")}) {
                 const fs::path temp = t.program() / ("highscore.scr.tmp-" + pid + "-1");
                 Spit(temp, "0,\" \",\"");
                 Player(temp, 0644);
             }
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8},
          {"{spiel}/highscore.scr.tmp-{ended}-1", "<missing>"},
          {"{spiel}/highscore.scr.tmp-1-1", "0,\" \",\""}},
         {},
         nullptr},
        {"control_characters",
         "control characters: refused by the name box, stored as blanks",
         false,
         [](const Tree& t) { Spit(t.file(), Fixture("control_characters_in_names.scr")); },
         {"win:5:Ha\tns\r\nX"},
         std::nullopt,
         {{"{spiel}/highscore.scr",
           FileWith({"5,\"HansX\",\"3. Dez 2026 9:07\"", "7,\"Ha ns\",\"1. Jan 2020 1:01\"",
                     "8,\"Zeile  zwei\",\"2. Jan 2020 2:02\"", "9,\"Ende  \",\"3. Jan 2020 3:03\""},
                    "0,1")}},
         {},
         nullptr,
         {"HansX"}},
        {"byte_order_mark",
         "leading UTF-8 byte-order mark: skipped",
         false,
         [](const Tree& t) { Spit(t.file(), Fixture("bom_utf8.scr")); },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr",
           FileWith({"125,\"Hans\",\"22. Apr 2007 14:05\"", "130,\"Eva\",\"23. Apr 2007 9:10\""},
                    "1,0")}},
         {},
         nullptr},
        {"program_folder_before_per_user",
         "writable program folder and a per-user list: the program folder's is the list",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Player(t.file(), 0644);
             fs::create_directories(t.perUser().parent_path());
             Spit(t.perUser(), FileWith({}, "20,0"));
             for (fs::path p = t.perUser(); p != t.home(); p = p.parent_path()) {
                 Player(p, fs::is_directory(p) ? 0700 : 0644);
             }
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8},
          {"{home}/.local/share/doppelpatience/highscore.scr", FileWith({}, "20,0")}},
         {},
         nullptr},
        {"read_only_first_run",
         "installed read-only, first run: a new per-user list, no message",
         true,
         [](const Tree& t) { Admin(t.program(), 0555); },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", "<missing>"},
          {"{home}/.local/share/doppelpatience/highscore.scr", FileWith({}, "1,0")}},
         {},
         [](const Tree& t) {
             EXPECT_EQ(StatOf(t.perUser().parent_path()).st_mode & 07777, 0700u);
             EXPECT_EQ(StatOf(t.perUser()).st_uid, kPlayer);
         }},
        {"read_only_starting_list",
         "installed read-only with a starting list: it starts the per-user list",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Admin(t.file(), 0444);
             Admin(t.program(), 0555);
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList7},
          {"{home}/.local/share/doppelpatience/highscore.scr", kList8}},
         {},
         nullptr},
        {"read_only_per_user_list",
         "installed read-only, per-user list there: it is read and written",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Admin(t.file(), 0444);
             Admin(t.program(), 0555);
             fs::create_directories(t.perUser().parent_path());
             Spit(t.perUser(), FileWith({kHans}, "20,5"));
             for (fs::path p = t.perUser(); p != t.home(); p = p.parent_path()) {
                 Player(p, fs::is_directory(p) ? 0700 : 0644);
             }
         },
         {"deal", "deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList7},
          {"{home}/.local/share/doppelpatience/highscore.scr", FileWith({kHans}, "22,5")}},
         {},
         nullptr},
        {"xdg_data_home",
         "installed read-only, XDG_DATA_HOME set: the list goes there",
         true,
         [](const Tree& t) {
             Admin(t.program(), 0555);
             fs::create_directory(t.top / "daten");
             Player(t.top / "daten", 0700);
         },
         {"deal"},
         "{top}/daten",
         {{"{top}/daten/doppelpatience/highscore.scr", FileWith({}, "1,0")},
          {"{home}/.local", "<missing>"}},
         {},
         nullptr},
        {"nowhere_writable",
         "neither place can be written: told once",
         true,
         [](const Tree& t) {
             Admin(t.program(), 0555);
             Admin(t.home(), 0555);
         },
         {"deal", "deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", "<missing>"}, {"{home}/.local", "<missing>"}},
         {"Die Bestzeitliste konnte nicht gespeichert werden: Keine Schreibberechtigung | "
          "Datei: {home}/.local/share/doppelpatience/highscore.scr"},
         nullptr},
        {"sticky_folder_other_users_list",
         "sticky shared folder, another user's list: the per-user list, read again next time",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Admin(t.file(), 0644);
             Admin(t.program(), 01777);
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList7},
          {"{home}/.local/share/doppelpatience/highscore.scr", kList9}},
         {},
         nullptr,
         {},
         2,
         "another user's list can be laid out only by root"},
        {"sticky_folder_list_open_to_all",
         "sticky shared folder, another user's list open to all: written in place",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Admin(t.file(), 0666);
             Admin(t.program(), 01777);
             gSharedFile = StatOf(t.file()).st_ino;
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8}, {"{home}/.local", "<missing>"}},
         {},
         [](const Tree& t) {
             EXPECT_EQ(StatOf(t.file()).st_ino, gSharedFile) << "the other user's file itself";
             EXPECT_EQ(StatOf(t.file()).st_uid, 0u);
         },
         {},
         1,
         "another user's list can be laid out only by root"},
        {"xdg_data_home_is_a_file",
         "XDG_DATA_HOME names a file: the message says so, once",
         true,
         [](const Tree& t) {
             Admin(t.program(), 0555);
             Spit(t.top / "daten", "kein Ordner");
             Player(t.top / "daten", 0644);
         },
         {"deal", "deal"},
         "{top}/daten",
         {{"{top}/daten", "kein Ordner"}, {"{home}/.local", "<missing>"}},
         {"Die Bestzeitliste konnte nicht gespeichert werden: An Stelle des Ordners steht eine "
          "Datei: {top}/daten | Datei: {top}/daten/doppelpatience/highscore.scr"},
         nullptr},
        {"xdg_data_home_is_a_file_in_english",
         "XDG_DATA_HOME names a file, the game in English: the reason with its folder in English",
         true,
         [](const Tree& t) {
             Admin(t.program(), 0555);
             Spit(t.top / "daten", "kein Ordner");
             Player(t.top / "daten", 0644);
         },
         {"language:en", "deal"},
         "{top}/daten",
         {{"{top}/daten", "kein Ordner"}},
         {"The best-time list could not be stored: A file stands in the place of the folder: "
          "{top}/daten | File: {top}/daten/doppelpatience/highscore.scr"},
         nullptr},
        {"cr_cr_lf_line_ends",
         "CR CR LF line ends: every place and both counters kept",
         false,
         [](const Tree& t) { Spit(t.file(), Fixture("cr_cr_lf_line_ends.scr")); },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", FileWith(CrCrLfPlaces(), "81,17")}},
         {},
         nullptr},
        {"blank_lines",
         "blank lines: every place and both counters kept",
         false,
         [](const Tree& t) { Spit(t.file(), Fixture("blank_lines.scr")); },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", FileWith(BlankLinesPlaces(), "41,3")}},
         {},
         nullptr},
        {"leftovers_of_reused_numbers",
         "leftovers whose numbers other processes have now: removed, a running write's kept",
         true,
         [](const Tree& t) {
             Spit(t.file(), kList7);
             Player(t.file(), 0644);
             // Written before the system started, and after it but before the
             // process now under its number started (half way between, so on
             // a machine just started too); kill answers EPERM for both to
             // `nobody`. The last one is pid 1's write in progress, written
             // just now. The dates are on the kernel's clock, which the game
             // judges them by: a faked clock moves only time().
             const testclock::Seconds boot = testclock::BootTime();
             const testclock::Seconds runningStarted = testclock::StartOf(std::stoi(t.running));
             ASSERT_GT(boot, 0);
             ASSERT_GT(runningStarted, boot);
             for (const auto& [name, written] :
                  {std::pair{std::string("1-2"), std::optional(boot - 3600)},
                   std::pair{t.running + "-2", std::optional((boot + runningStarted) / 2)},
                   std::pair{std::string("1-1"), std::optional<testclock::Seconds>()}}) {
                 const fs::path temp = t.program() / ("highscore.scr.tmp-" + name);
                 Spit(temp, "0,\" \",\"");
                 Player(temp, 0644);
                 if (written) {
                     ASSERT_TRUE(testclock::SetFileTime(temp, *written)) << temp;
                 }
             }
         },
         {"deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", kList8},
          {"{spiel}/highscore.scr.tmp-1-2", "<missing>"},
          {"{spiel}/highscore.scr.tmp-{running}-2", "<missing>"},
          {"{spiel}/highscore.scr.tmp-1-1", "0,\" \",\""}},
         {},
         nullptr},
        {"pipe_in_its_place",
         "a pipe named highscore.scr: no wait, said once, never replaced",
         false,
         [](const Tree& t) { ASSERT_EQ(mkfifo(t.file().c_str(), 0644), 0); },
         {"deal"},
         std::nullopt,
         {{"{home}/.local/share/doppelpatience/highscore.scr", FileWith({}, "2,0")}},
         {Unreadable("An Stelle der Datei steht keine gew\u00f6hnliche Datei",
                     "{spiel}/highscore.scr", kStartingListUnreadable)},
         [](const Tree& t) { EXPECT_TRUE(S_ISFIFO(StatOf(t.file()).st_mode)); },
         {},
         2},
        {"home_unset",
         "HOME unset: the account's home is the per-user place",
         true,
         [](const Tree& t) { Admin(t.program(), 0555); },
         {"deal", "deal"},
         std::nullopt,
         {{"{spiel}/highscore.scr", "<missing>"}},
         {"Die Bestzeitliste konnte nicht gespeichert werden: Keine Schreibberechtigung | "
          "Datei: {nobodyhome}/.local/share/doppelpatience/highscore.scr"},
         nullptr,
         {},
         1,
         "needs root to run as another user",
         false,
         [] {
             return MissingHomeOfNobody().empty()
                        ? std::string("the account nobody has a home that exists, or is none")
                        : std::string();
         }},
    };
    return cases;
}

// The runner and the pictures, copied once where `nobody` can reach them:
// the build folder may lie where only root may go (a clone in /root).
class BestTimeSetUps : public testing::TestWithParam<std::size_t> {
  protected:
    static void SetUpTestSuite() {
        shared_ = new testfiles::TempFolder("setup-shared");
        const fs::path& shared = shared_->path();
        ASSERT_EQ(chmod(shared.c_str(), 0755), 0);
        fs::copy_file(DOPPEL_SETUP_RUN, shared / "run");
        fs::create_directory(shared / "data");
        for (const auto& e : fs::directory_iterator(DOPPEL_DATA)) {
            if (e.is_regular_file()) fs::copy_file(e.path(), shared / "data" / e.path().filename());
        }
        // The English texts, for the cases of the game in English.
        fs::copy_file(std::string(DOPPEL_PROGRAM_DIR) + "/doppelpatience_en.qm",
                      shared / "data" / "doppelpatience_en.qm");
        for (const auto& e : fs::recursive_directory_iterator(shared)) {
            chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        }
        ASSERT_EQ(chmod((shared / "run").c_str(), 0755), 0);
    }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    static const fs::path& Shared() { return shared_->path(); }

  private:
    static testfiles::TempFolder* shared_;
};
testfiles::TempFolder* BestTimeSetUps::shared_ = nullptr;

TEST_P(BestTimeSetUps, KeepTheList) {
    const Case& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const bool root = kRoot;
    if (const std::string why = testuser::CannotSwitchUserBecause(); c.asNobody && !why.empty()) {
        GTEST_SKIP() << c.name << ": " << why
                     << "; the write seam cases of besttimes_file_test cover it";
    }
    if (!root && c.needsRoot != nullptr) GTEST_SKIP() << c.name << ": " << c.needsRoot;
    if (c.cannotRunBecause) {
        if (const std::string why = c.cannotRunBecause(); !why.empty()) {
            GTEST_SKIP() << c.name << ": " << why;
        }
    }
    const fs::path& shared = Shared();
    const fs::path runner = shared / "run";
    // A process that runs through the case, started before its tree is laid
    // out, and the number of one that has ended.
    const testprocess::RunningProcess child;
    ASSERT_GT(child.pid(), 0);
    const testfiles::TempFolder treeFolder{"setup"};
    const Tree tree{treeFolder.path(), std::to_string(EndedProcess()), std::to_string(child.pid())};
    ASSERT_EQ(chmod(tree.top.c_str(), 0755), 0);
    fs::create_directory(tree.program());
    fs::create_directory(tree.home());
    fs::create_directory(tree.top / "runtime");
    // The game's pictures beside it, as links to their shared copies.
    for (const auto& e : fs::directory_iterator(shared / "data")) {
        fs::create_symlink(e.path(), tree.program() / e.path().filename());
    }
    Player(tree.program(), 0755);
    Player(tree.home(), 0755);
    Player(tree.top / "runtime", 0700);
    c.setUp(tree);

    std::vector<std::string> boxes, nameBox;
    for (int n = 0; n < c.runs; ++n) {
        const GameRun run =
            RunGame(runner, tree, c.asNobody, c.steps, c.xdgDataHome, c.withHome);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << "run " << n + 1 << " ended with status " << run.status << "; it printed:\n"
            << run.output;
        boxes.insert(boxes.end(), run.boxes.begin(), run.boxes.end());
        nameBox.insert(nameBox.end(), run.nameBox.begin(), run.nameBox.end());
    }
    std::vector<std::string> expectedBoxes;
    for (const std::string& box : c.boxes) expectedBoxes.push_back(tree.Fill(box));
    EXPECT_EQ(boxes, expectedBoxes);
    EXPECT_EQ(nameBox, c.nameBox);
    if (c.check) c.check(tree);
    for (const auto& [path, bytes] : c.files) {
        // Root reads any file; an ordinary user first gives themselves the
        // right to read one the case made unreadable (its mode is checked).
        const std::string file = tree.Fill(path);
        if (!root && fs::exists(file)) chmod(file.c_str(), StatOf(file).st_mode | 0400);
        EXPECT_EQ(Slurp(file), bytes) << path;
    }
    // No temporary file of a finished write stays behind anywhere.
    for (const auto& e : fs::recursive_directory_iterator(tree.top)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") == std::string::npos) continue;
        EXPECT_TRUE(name == "highscore.scr.tmp-1-1") << e.path();
    }
    // Folders made read-only for the case are opened again to be removed.
    for (const auto& e : fs::recursive_directory_iterator(tree.top)) {
        if (e.is_directory() && !e.is_symlink()) chmod(e.path().c_str(), 0700);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BestTimeSetUps, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(Cases()[info.param].id);
                         });

}  // namespace
