// Two games open at once on one list, as two lists of one process: each
// writes and reads as a game does, and neither loses what the other stored.
// The real game in two processes is played by the set-up test of the game.

#include "besttimes/best_time_shared.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "besttimes/best_time_lock.h"
#include "rules/counter.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testfiles::Slurp;
using testfiles::Spit;

// One open game: its list in memory, which it changes as the game does and
// writes after each change.
struct Game {
    SharedBestTimes store;
    BestTimeList list;
    explicit Game(const fs::path& program, const fs::path& perUser = {})
        : store(program.string(), perUser.string()), list(store.ReadList().outcome.list) {}
    SharedBestTimes::Written Write() { return store.WriteList(list); }
    void NewGame() {
        rules::CountOne(list.GamesTotal);
        Write();
    }
    // A win stored at the place the game finds for it in its own list.
    void Win(std::int32_t seconds, const std::string& name) {
        int at = 0;
        while (at < kPlaces && list.BestSeconds(at + 1) != 0 && list.BestSeconds(at + 1) <= seconds) ++at;
        for (int k = kPlaces - 1; k > at; --k) {
            list.BestSeconds(k + 1) = list.BestSeconds(k);
            list.BestName(k + 1) = list.BestName(k);
            list.BestDate(k + 1) = list.BestDate(k);
        }
        if (at < kPlaces) {
            list.BestSeconds(at + 1) = seconds;
            list.BestName(at + 1) = name;
            list.BestDate(at + 1) = "18.12.2026";
        }
        rules::CountOne(list.WinsTotal);
        Write();
    }
    // "Löschen" in the best-time window, which "Bestzeiten" filled first.
    void Clear() {
        OpenBestzeiten();
        list = EmptyBestTimes();
        store.Cleared();
        Write();
    }
    void OpenBestzeiten() { store.ReadAfresh(list); }
};

struct Folder {
    testfiles::TempFolder top{"shared"};
    fs::path program = top.path() / "spiel" / kFileName;
    fs::path perUser = top.path() / "daten" / "doppelpatience" / kFileName;
    Folder() { fs::create_directories(program.parent_path()); }
    BestTimeList File() const { return ParseBestTimes(Slurp(program)); }
};

std::string FirstLine(const BestTimeList& list) {
    const std::string bytes = FormatBestTimes(list);
    return bytes.substr(0, bytes.find("\r\n"));
}

// What players lost before: five new games in turn in two windows, a best
// time stored by one and then a new game in the other.
TEST(SharedBestTimes, TwoGamesAlternatingLoseNothing) {
    Folder f;
    Game a(f.program), b(f.program);
    for (int i = 0; i < 5; ++i) {
        (i % 2 == 0 ? a : b).NewGame();
        EXPECT_EQ(f.File().GamesTotal, i + 1) << "after game " << i + 1;
    }
    a.Win(123, "Anna");
    EXPECT_EQ(FirstLine(f.File()), "123,\"Anna\",\"18.12.2026\"");
    b.NewGame();
    EXPECT_EQ(FirstLine(f.File()), "123,\"Anna\",\"18.12.2026\"") << "kept by the other's write";
    b.Win(100, "Bert");
    a.Win(110, "Carl");
    const BestTimeList file = f.File();
    EXPECT_EQ(file.GamesTotal, 6);
    EXPECT_EQ(file.WinsTotal, 3);
    EXPECT_EQ(file.BestName(1), "Bert");
    EXPECT_EQ(file.BestName(2), "Carl");
    EXPECT_EQ(file.BestName(3), "Anna");
    EXPECT_EQ(file.BestSeconds(4), 0) << "nothing doubled";
    EXPECT_EQ(a.list, file) << "each write leaves the game holding the merged list";

    // Bestzeiten in the other game shows what this one stored, without a write.
    const std::string bytes = Slurp(f.program);
    b.OpenBestzeiten();
    EXPECT_EQ(b.list, file);
    EXPECT_EQ(Slurp(f.program), bytes);
    // And what it read is its new base: nothing is counted twice after it.
    b.NewGame();
    EXPECT_EQ(f.File().GamesTotal, 7);
    EXPECT_EQ(f.File().BestSeconds(4), 0);
}

TEST(SharedBestTimes, AClearInOneGameStaysClearedInTheOther) {
    Folder f;
    Game a(f.program), b(f.program);
    a.NewGame();
    a.Win(123, "Anna");
    b.NewGame();
    b.Clear();
    EXPECT_EQ(f.File(), EmptyBestTimes());
    a.NewGame();
    b.Win(200, "Bert");
    const BestTimeList file = f.File();
    EXPECT_EQ(file.GamesTotal, 1) << "only the game after the clear";
    EXPECT_EQ(file.WinsTotal, 1);
    EXPECT_EQ(FirstLine(file), "200,\"Bert\",\"18.12.2026\"");
    EXPECT_EQ(file.BestSeconds(2), 0) << "Anna's place stays cleared";
}

// A list removed while games run (rm by hand, a clean-up script): every
// result made afterwards is kept, and so is every result the games had
// stored before it, as far as any of them had seen it.
TEST(SharedBestTimes, AListRemovedWhileGamesRunKeepsEveryResult) {
    Folder f;
    std::vector<std::unique_ptr<Game>> games;
    for (int g = 0; g < 5; ++g) games.push_back(std::make_unique<Game>(f.program));
    for (auto& game : games) game->NewGame();
    games[0]->Win(50, "Anna");
    ASSERT_EQ(f.File().GamesTotal, 5);
    fs::remove(f.program);
    for (int round = 1; round <= 3; ++round) {
        for (auto& game : games) game->NewGame();
        EXPECT_EQ(f.File().GamesTotal, 5 + 5 * round) << "round " << round;
    }
    EXPECT_EQ(f.File().WinsTotal, 1);
    EXPECT_EQ(FirstLine(f.File()), "50,\"Anna\",\"18.12.2026\"");
}

// A list removed while no game runs starts afresh: the copy the lock file
// keeps of it is older than the game that writes next.
TEST(SharedBestTimes, AListRemovedWhileNoGameRunsStartsAfresh) {
    Folder f;
    {
        Game before(f.program);
        before.NewGame();
        before.Win(50, "Anna");
    }
    fs::remove(f.program);
    const std::string lock = f.program.string() + ".lock";
    const struct timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, lock.c_str(), hourAgo, 0), 0);
    Game a(f.program);
    a.NewGame();
    BestTimeList fresh = EmptyBestTimes();
    fresh.GamesTotal = 1;
    EXPECT_EQ(f.File(), fresh);
}

// Found by the merge's fuzz target (fixtures/merge/clear_then_removed): a
// list cleared in one game and then removed is put back cleared by the other,
// not as that game last read it.
TEST(SharedBestTimes, AListClearedThenRemovedIsPutBackCleared) {
    Folder f;
    Game a(f.program), b(f.program);
    a.NewGame();
    b.Clear();
    fs::remove(f.program);
    a.Write();
    EXPECT_EQ(f.File(), EmptyBestTimes());
}

// "Löschen" clears the list the player saw: a win that another game stores
// while the clear still waits for the lock is not cleared with it.
TEST(SharedBestTimes, AWinStoredWhileTheClearWaitsForTheLockSurvivesIt) {
    Folder f;
    Game a(f.program), b(f.program);
    a.NewGame();
    a.Win(123, "Alt");
    b.OpenBestzeiten();
    auto other = std::make_unique<BestTimeLock>(f.program.string());
    ASSERT_TRUE(other->Held());
    b.Clear();
    EXPECT_TRUE(b.store.Pending());
    other.reset();
    a.Win(30, "Anna");
    b.NewGame();
    EXPECT_FALSE(b.store.Pending());
    const BestTimeList file = f.File();
    EXPECT_EQ(FirstLine(file), "30,\"Anna\",\"18.12.2026\"");
    EXPECT_EQ(file.BestSeconds(2), 0) << "the place the player saw is cleared";
    EXPECT_EQ(file.GamesTotal, 1) << "the new game after the clear";
    EXPECT_EQ(file.WinsTotal, 1) << "Anna's win";
    EXPECT_EQ(b.list, file);
}

TEST(SharedBestTimes, AClearThatCouldNotBeWrittenStillClearsAtTheNextWrite) {
    Folder f;
    Game a(f.program), b(f.program);
    a.Win(123, "Anna");
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::Create ? ENOSPC : 0; });
    b.Clear();
    SetWriteFaultHook({});
    EXPECT_EQ(FirstLine(f.File()), "123,\"Anna\",\"18.12.2026\"");
    b.OpenBestzeiten();
    EXPECT_EQ(b.list, EmptyBestTimes()) << "the clear shown while it waits for its write";
    b.NewGame();
    BestTimeList cleared = EmptyBestTimes();
    cleared.GamesTotal = 1;
    EXPECT_EQ(f.File(), cleared);
}

// A game that keeps the lock (stuck, stopped): the other's write waits,
// without waiting itself, and once the lock is free it merges and loses
// nothing of either.
TEST(SharedBestTimes, AWriteThatFindsTheLockHeldIsDoneLaterWithTheMerge) {
    Folder f;
    Game a(f.program), b(f.program);
    a.Win(123, "Anna");
    const std::string before = Slurp(f.program);
    {
        const BestTimeLock stuck(f.program.string());
        ASSERT_TRUE(stuck.Held());
        EXPECT_TRUE(b.Write().pending) << "nothing written without the lock";
        EXPECT_TRUE(b.store.Pending());
        b.NewGame();
        EXPECT_EQ(Slurp(f.program), before);
        b.OpenBestzeiten();
        EXPECT_EQ(b.list.BestSeconds(1), 0) << "not read without the lock";
        EXPECT_TRUE(b.store.WriteList(b.list).pending);
    }
    const SharedBestTimes::Written later = b.store.WriteList(b.list);
    EXPECT_FALSE(later.pending);
    EXPECT_TRUE(later.written.outcome.ok);
    EXPECT_FALSE(b.store.Pending());
    EXPECT_EQ(f.File().GamesTotal, 1);
    EXPECT_EQ(f.File().WinsTotal, 1);
    EXPECT_EQ(FirstLine(f.File()), "123,\"Anna\",\"18.12.2026\"") << "merged, not overwritten";
    b.NewGame();
    EXPECT_EQ(f.File().GamesTotal, 2) << "nothing counted twice";
}

// An I/O error when the list is read at start-up: the list is left as it
// is while it cannot be read, and once it can, every game of the run is
// merged into it.
TEST(SharedBestTimes, AListUnreadableAtStartGetsTheResultsOnceItCanBeRead) {
    Folder f;
    BestTimeList stored = EmptyBestTimes();
    stored.GamesTotal = 100;
    stored.WinsTotal = 10;
    const std::string bytes = FormatBestTimes(stored);
    Spit(f.program, bytes);
    SetReadFaultHook([] { return EIO; });
    Game a(f.program);
    a.NewGame();
    EXPECT_EQ(Slurp(f.program), bytes) << "not replaced while it cannot be read";
    SetReadFaultHook({});
    a.Win(50, "Anna");
    const BestTimeList file = f.File();
    EXPECT_EQ(file.GamesTotal, 101);
    EXPECT_EQ(file.WinsTotal, 11);
    EXPECT_EQ(FirstLine(file), "50,\"Anna\",\"18.12.2026\"");
}

// Another run's per-user list: Eva's place and its own counts.
BestTimeList EvasPerUserList(const fs::path& perUser) {
    fs::create_directories(perUser.parent_path());
    BestTimeList list = EmptyBestTimes();
    list.BestSeconds(1) = 90;
    list.BestName(1) = "Eva";
    list.BestDate(1) = "1. Jan 2026 1:01";
    list.GamesTotal = 50;
    list.WinsTotal = 20;
    Spit(perUser, FormatBestTimes(list));
    return list;
}

// The program folder's list refuses to be written, in place or anew, while a
// new file elsewhere (the per-user list) can still be made.
void RefuseTheProgramFolder() {
    auto refused = std::make_shared<bool>(false);
    SetWriteFaultHook([refused](WriteStep step) {
        if (step != WriteStep::Create && step != WriteStep::InPlace) return 0;
        if (step == WriteStep::InPlace) *refused = true;
        return *refused && step == WriteStep::Create ? 0 : EACCES;
    });
}

// The program folder's list refuses its first write: the game moves to the
// per-user list, which another run already keeps.
TEST(SharedBestTimes, MovingToAnExistingPerUserListMergesIntoIt) {
    Folder f;
    BestTimeList program = EmptyBestTimes();
    program.GamesTotal = 4;
    Spit(f.program, FormatBestTimes(program));
    const BestTimeList perUser = EvasPerUserList(f.perUser);

    Game a(f.program, f.perUser);
    ASSERT_EQ(a.list.GamesTotal, 4);
    RefuseTheProgramFolder();
    rules::CountOne(a.list.GamesTotal);
    const SharedBestTimes::Written written = a.Write();
    SetWriteFaultHook({});
    EXPECT_TRUE(written.written.outcome.ok) << written.written.outcome.reason;
    EXPECT_EQ(written.written.file, f.perUser.string());
    BestTimeList expected = perUser;
    expected.GamesTotal = 51;
    EXPECT_EQ(ParseBestTimes(Slurp(f.perUser)), expected) << "its places kept, the game added";
    EXPECT_EQ(ParseBestTimes(Slurp(f.program)), program);
    // The program folder's list takes writes again: the game's own results
    // since go back into it, and the per-user list's own places stay there.
    a.Win(100, "Anna");
    const BestTimeList back = ParseBestTimes(Slurp(f.program));
    EXPECT_EQ(back.GamesTotal, program.GamesTotal + 1);
    EXPECT_EQ(back.WinsTotal, program.WinsTotal + 1);
    EXPECT_EQ(FirstLine(back), "100,\"Anna\",\"18.12.2026\"");
    EXPECT_EQ(back.BestSeconds(2), 0) << "Eva's place stays in the per-user list only";
    EXPECT_EQ(ParseBestTimes(Slurp(f.perUser)), expected) << "left as the move made it";
}

// The same move, and the run ends before the program folder's list takes a
// write again: the next start puts the game's own result back into it, not
// the per-user list's own places and counts, and a start after that adds
// nothing more.
TEST(SharedBestTimes, AMoveThatOutlastsTheRunGoesBackAtTheNextStartOnce) {
    Folder f;
    BestTimeList program = EmptyBestTimes();
    program.GamesTotal = 4;
    Spit(f.program, FormatBestTimes(program));
    EvasPerUserList(f.perUser);
    {
        Game a(f.program, f.perUser);
        RefuseTheProgramFolder();
        a.Win(100, "Anna");
        SetWriteFaultHook({});
        ASSERT_EQ(ParseBestTimes(Slurp(f.program)), program) << "the win went to the per-user list";
    }
    BestTimeList expected = program;
    expected.WinsTotal = 1;
    expected.BestSeconds(1) = 100;
    expected.BestName(1) = "Anna";
    expected.BestDate(1) = "18.12.2026";
    for (const char* start : {"the next start", "a start after it"}) {
        SCOPED_TRACE(start);
        Game later(f.program, f.perUser);
        EXPECT_EQ(later.list, expected);
        EXPECT_EQ(f.File(), expected);
    }
    EXPECT_EQ(ParseBestTimes(Slurp(f.perUser)).GamesTotal, 50) << "the per-user list as it was";
}

}  // namespace
}  // namespace besttimes
