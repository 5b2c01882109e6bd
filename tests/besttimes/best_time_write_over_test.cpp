// The write of a merged list only over the file it was merged with, for a
// file system without locks, and the shared list's mode kept by the replace.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "besttimes/best_time_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;
using testfiles::Slurp;
using testfiles::Spit;

BestTimeList ListWithGames(int games) {
    BestTimeList list = EmptyBestTimes();
    list.GamesTotal = games;
    return list;
}

// Between this game's read and its write another game did `meanwhile`: the
// write goes through only where the file is still the one read.
TEST(WriteOver, OnlyOverTheFileAsItWasRead) {
    struct Case {
        const char* name;
        bool listAtRead;
        std::function<void(const fs::path& list)> meanwhile;
        bool written;
        int gamesAfter;
    };
    const std::vector<Case> cases = {
        {"nothing", true, [](const fs::path&) {}, true, 5},
        {"no list, and still none", false, [](const fs::path&) {}, true, 5},
        {"replaced by a rename",
         true,
         [](const fs::path& list) {
             Spit(list.string() + ".neu", FormatBestTimes(ListWithGames(7)));
             fs::rename(list.string() + ".neu", list);
         },
         false, 7},
        {"written in place, the same length",
         true,
         [](const fs::path& list) {
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             Spit(list, FormatBestTimes(ListWithGames(7)));
         },
         false, 7},
        {"the first list made by another",
         false,
         [](const fs::path& list) { Spit(list, FormatBestTimes(ListWithGames(7))); },
         false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testfiles::TempFolder folder("write-over");
        const fs::path list = folder.path() / kFileName;
        if (c.listAtRead) Spit(list, FormatBestTimes(ListWithGames(4)));
        const ReadOutcome read = LoadBestTimeFile(list.string());
        ASSERT_EQ(read.stamp.exists, c.listAtRead);
        c.meanwhile(list);
        const WriteOutcome outcome = WriteBestTimeFileOver(list.string(), ListWithGames(5), read.stamp);
        EXPECT_EQ(outcome.ok, c.written);
        EXPECT_EQ(outcome.changed, !c.written);
        EXPECT_EQ(LoadBestTimeFile(list.string()).list.GamesTotal, c.gamesAfter);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << "no temporary file left";
    }
}

// Root in a container may give files away (CAP_CHOWN) but not touch another
// user's (no CAP_FOWNER): the replace of a shared 0666 list still leaves it
// 0666 and the other player's.
TEST(WriteOver, ASharedListKeepsItsModeWhenTheWriterMayNotIgnoreOwners) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const testfiles::TempFolder folder("shared-mode");
    ::chmod(folder.path().c_str(), 0777);
    const fs::path list = folder.path() / kFileName;
    Spit(list, FormatBestTimes(ListWithGames(4)));
    ASSERT_EQ(::chown(list.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(list.c_str(), 0666), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2] = {};
        if (::syscall(SYS_capget, &header, caps) != 0) ::_exit(3);
        caps[0].effective &= ~(1u << CAP_FOWNER);
        if (::syscall(SYS_capset, &header, caps) != 0) ::_exit(3);
        ::_exit(WriteBestTimeFile(list.string(), ListWithGames(5)).ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    struct stat st {};
    ASSERT_EQ(::stat(list.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(LoadBestTimeFile(list.string()).list.GamesTotal, 5);
}

}  // namespace
}  // namespace besttimes
