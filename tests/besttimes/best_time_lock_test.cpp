// The lock two open games take on their list: one holds it at a time, and a
// game that cannot have it gives up instead of waiting for ever.

#include "besttimes/best_time_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "besttimes/best_time_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each lock here stands for a game of its own: flock locks of two opens of
// one file exclude each other within one process as between two.
TEST(BestTimeLock, OneGameAtATimeAndTheOtherGivesUp) {
    const testfiles::TempFolder top("lock");
    const std::string list = (top.path() / kFileName).string();
    testfiles::Spit(list, FormatBestTimes(EmptyBestTimes()));
    {
        const BestTimeLock first(list);
        ASSERT_TRUE(first.Held());
        EXPECT_TRUE(fs::is_regular_file(list + ".lock")) << "beside the list";
        const BestTimeLock second(list, 30ms);
        EXPECT_FALSE(second.Held()) << "a second game given up after its patience";
        const BestTimeLock third(list, 0ms);
        EXPECT_FALSE(third.Held());
    }
    const BestTimeLock again(list, 0ms);
    EXPECT_TRUE(again.Held()) << "released with the game's lock";
}

TEST(BestTimeLock, AGameThatWaitsHasTheLockOnceTheOtherLetsGo) {
    const testfiles::TempFolder top("lock");
    const std::string list = (top.path() / kFileName).string();
    auto first = std::make_unique<BestTimeLock>(list);
    ASSERT_TRUE(first->Held());
    std::thread release([&first] {
        std::this_thread::sleep_for(20ms);
        first.reset();
    });
    const BestTimeLock second(list, 5000ms);
    release.join();
    EXPECT_TRUE(second.Held());
}

TEST(BestTimeLock, ThroughALinkTheListBehindItIsLocked) {
    const testfiles::TempFolder top("lock");
    fs::create_directory(top.path() / "geteilt");
    const fs::path target = top.path() / "geteilt" / "liste.scr";
    testfiles::Spit(target, FormatBestTimes(EmptyBestTimes()));
    const fs::path link = top.path() / kFileName;
    fs::create_symlink("geteilt/liste.scr", link);
    const BestTimeLock viaLink(link.string());
    ASSERT_TRUE(viaLink.Held());
    EXPECT_TRUE(fs::is_regular_file(target.string() + ".lock"));
    EXPECT_FALSE(BestTimeLock(target.string(), 0ms).Held()) << "one list, one lock";
}

// A player who may write the shared list in place but make no file beside it
// locks only the list; a game that has the lock file waits for it all the same.
TEST(BestTimeLock, AGameThatLockedOnlyTheListHoldsOffTheOthers) {
    const testfiles::TempFolder top("lock");
    const std::string list = (top.path() / kFileName).string();
    testfiles::Spit(list, FormatBestTimes(EmptyBestTimes()));
    const int onlyTheList = open(list.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(onlyTheList, LOCK_EX), 0);
    EXPECT_FALSE(BestTimeLock(list, 30ms).Held());
    close(onlyTheList);
    EXPECT_TRUE(BestTimeLock(list, 0ms).Held());
}

TEST(BestTimeLock, WhereNoLockFileCanBeMadeTheListItselfIsLocked) {
    const testfiles::TempFolder top("lock");
    const std::string list = (top.path() / kFileName).string();
    testfiles::Spit(list, FormatBestTimes(EmptyBestTimes()));
    // A folder where the lock file would be: no lock file can be made there.
    fs::create_directory(list + ".lock");
    const BestTimeLock first(list);
    ASSERT_TRUE(first.Held());
    EXPECT_FALSE(BestTimeLock(list, 0ms).Held());

    // Nothing to lock at all: not held, at once.
    const std::string nowhere = (top.path() / "fehlt" / kFileName).string();
    EXPECT_FALSE(BestTimeLock(nowhere, 0ms).Held());
}

}  // namespace
}  // namespace besttimes
