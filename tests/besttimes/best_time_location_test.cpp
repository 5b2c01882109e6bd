// Where the list lives: the program folder's file where it can be written,
// else the per-user file. What permissions decide is played as an ordinary
// user by the set-up test of the whole game; here the choice of the path, and
// what the write seam can show as any user.

#include "besttimes/best_time_location.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;
using testfiles::TempFolder;

// Sets an environment variable (or unsets it, for nullopt) for one scope.
class Env {
  public:
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* before = getenv(name)) before_ = before;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~Env() {
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> before_;
};

BestTimeList ListWithGames(int games) {
    BestTimeList list = EmptyBestTimes();
    list.BestSeconds(1) = 99;
    list.BestName(1) = "Hans";
    list.BestDate(1) = "1. Jan 2020 1:01";
    list.GamesTotal = games;
    return list;
}

TEST(BestTimeLocation, PerUserFileFollowsTheDesktopConvention) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string file;
    };
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string account =
        std::string(user->pw_dir) + "/.local/share/doppelpatience/highscore.scr";
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", "/daten", "/home/eva", "/daten/doppelpatience/highscore.scr"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/eva",
         "/home/eva/.local/share/doppelpatience/highscore.scr"},
        {"XDG_DATA_HOME empty", "", "/home/eva",
         "/home/eva/.local/share/doppelpatience/highscore.scr"},
        {"XDG_DATA_HOME relative is ignored", "daten", "/home/eva",
         "/home/eva/.local/share/doppelpatience/highscore.scr"},
        // The account's home, as the user database has it.
        {"HOME unset", std::nullopt, std::nullopt, account},
        {"HOME relative", std::nullopt, "eva", account},
        {"HOME unset, XDG_DATA_HOME set", "/daten", std::nullopt,
         "/daten/doppelpatience/highscore.scr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Env xdg("XDG_DATA_HOME", c.xdg);
        Env home("HOME", c.home);
        EXPECT_EQ(PerUserBestTimeFile(), c.file);
    }
}

// A write of the whole list as it stands, as the merge writes its result.
BestTimeLocation::FileWrite Whole(const BestTimeList& list) {
    return [list](const std::string& file) { return WriteBestTimeFile(file, list); };
}

// A program folder and a home of its own for each case.
struct Places {
    TempFolder top{"location"};
    fs::path program = top.path() / "spiel" / kFileName;
    fs::path perUser = top.path() / "daten" / "doppelpatience" / kFileName;
    Places() { fs::create_directories(program.parent_path()); }
    BestTimeLocation Location() const { return {program.string(), perUser.string()}; }
};

TEST(BestTimeLocation, WritableProgramFolderIsTheListAndNothingElseIsTouched) {
    Places places;
    fs::create_directories(places.perUser.parent_path());
    Spit(places.program, FormatBestTimes(ListWithGames(4)));
    Spit(places.perUser, FormatBestTimes(ListWithGames(50)));
    BestTimeLocation location = places.Location();

    const BestTimeLocation::Read read = location.ReadList();
    EXPECT_EQ(read.outcome.list.GamesTotal, 4);
    EXPECT_EQ(read.file, places.program.string());
    EXPECT_EQ(location.File(), places.program.string());
    ASSERT_TRUE(location.Write(Whole(ListWithGames(5))).outcome.ok);
    EXPECT_EQ(Slurp(places.program), FormatBestTimes(ListWithGames(5)));
    EXPECT_EQ(Slurp(places.perUser), FormatBestTimes(ListWithGames(50)));
}

// The program folder's file looked writable at start-up, but its writes are
// refused (both the replace and the write in place): the first time only, as
// the seam cannot tell one file from the other.
class RefuseFirstWrite {
  public:
    RefuseFirstWrite() {
        SetWriteFaultHook([this](WriteStep step) {
            if (step == WriteStep::Create && !create_) return create_ = true, EACCES;
            if (step == WriteStep::InPlace && !inPlace_) return inPlace_ = true, EACCES;
            return 0;
        });
    }
    ~RefuseFirstWrite() { SetWriteFaultHook({}); }

  private:
    bool create_ = false;
    bool inPlace_ = false;
};

TEST(BestTimeLocation, RefusedProgramFolderMovesTheListToANewPerUserFile) {
    Places places;
    Spit(places.program, FormatBestTimes(ListWithGames(4)));
    BestTimeLocation location = places.Location();
    ASSERT_EQ(location.ReadList().outcome.list.GamesTotal, 4);
    {
        RefuseFirstWrite refuse;
        const BestTimeLocation::Written written = location.Write(Whole(ListWithGames(5)));
        EXPECT_TRUE(written.outcome.ok) << written.outcome.reason;
        EXPECT_EQ(written.file, places.perUser.string());
    }
    EXPECT_EQ(Slurp(places.perUser), FormatBestTimes(ListWithGames(5)));
    EXPECT_EQ(Slurp(places.program), FormatBestTimes(ListWithGames(4)));
    // Made private to the user, as the desktop's data folders are.
    EXPECT_EQ(fs::status(places.perUser.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(places.perUser.parent_path().parent_path()).permissions(),
              fs::perms::owner_all);
    EXPECT_EQ(location.File(), places.perUser.string());
    // Once the program folder's list takes a write again, the list goes
    // back to it (the shared list's merge carries the results kept meanwhile).
    const BestTimeLocation::Written back = location.Write(Whole(ListWithGames(6)));
    ASSERT_TRUE(back.outcome.ok);
    EXPECT_EQ(back.file, places.program.string());
    EXPECT_EQ(location.File(), places.program.string());
    EXPECT_EQ(Slurp(places.program), FormatBestTimes(ListWithGames(6)));
    EXPECT_EQ(Slurp(places.perUser), FormatBestTimes(ListWithGames(5)));
}

// A per-user list that exists already is not replaced by the location: the
// write is handed to it, and the game's write merges into it (see the shared
// list's tests).
TEST(BestTimeLocation, ARefusedWriteIsHandedToAnExistingPerUserList) {
    Places places;
    Spit(places.program, FormatBestTimes(ListWithGames(4)));
    fs::create_directories(places.perUser.parent_path());
    Spit(places.perUser, FormatBestTimes(ListWithGames(50)));
    BestTimeLocation location = places.Location();
    ASSERT_EQ(location.ReadList().outcome.list.GamesTotal, 4);
    std::vector<std::string> handed;
    const BestTimeLocation::Written written = location.Write([&](const std::string& file) {
        handed.push_back(file);
        return file == places.program.string()
                   ? WriteOutcome{false, FailureReason(EACCES, FileAccess::Write), EACCES}
                   : WriteOutcome{true, {}};
    });
    EXPECT_TRUE(written.outcome.ok);
    EXPECT_EQ(written.file, places.perUser.string());
    EXPECT_EQ(handed, (std::vector<std::string>{places.program.string(), places.perUser.string()}));
    EXPECT_EQ(Slurp(places.perUser), FormatBestTimes(ListWithGames(50)));
    EXPECT_EQ(Slurp(places.program), FormatBestTimes(ListWithGames(4)));
}

// A list that cannot be read at start-up (an I/O error) is not given up for
// the run: each write is handed to it, and the shared list's merge reads it
// first and leaves it as it is until it can be read (see the shared list's
// tests); nothing moves to the per-user file.
TEST(BestTimeLocation, AListUnreadableAtStartIsStillTheList) {
    Places places;
    Spit(places.program, FormatBestTimes(ListWithGames(4)));
    BestTimeLocation location = places.Location();
    SetReadFaultHook([] { return EIO; });
    const BestTimeLocation::Read read = location.ReadList();
    SetReadFaultHook({});
    EXPECT_EQ(read.outcome.error, EIO);
    EXPECT_EQ(read.file, places.program.string());
    EXPECT_EQ(read.outcome.list, EmptyBestTimes());
    std::vector<std::string> handed;
    const BestTimeLocation::Written written = location.Write([&](const std::string& file) {
        handed.push_back(file);
        return WriteOutcome{true, {}};
    });
    EXPECT_FALSE(written.kept);
    EXPECT_EQ(handed, std::vector<std::string>{places.program.string()});
    EXPECT_FALSE(fs::exists(places.perUser));
}

}  // namespace
}  // namespace besttimes
