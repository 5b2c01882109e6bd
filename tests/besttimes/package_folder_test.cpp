// A program folder the package manager looks after keeps no list of its own,
// whoever runs the game: every player's list is in the per-user place.

#include "besttimes/package_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "besttimes/best_time_location.h"
#include "besttimes/best_time_shared.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;
using testfiles::TempFolder;

// A stand-in for dpkg-query that knows one folder and notes each question.
struct FakeDpkg {
    TempFolder top{"package-folder"};
    fs::path program = top.path() / "dpkg-query";
    fs::path asked = top.path() / "asked";
    explicit FakeDpkg(const fs::path& known) {
        Spit(program, "#!/bin/sh\necho \"$*\" >>'" + asked.string() + "'\n[ \"$1 $2 $3\" = \"--search -- " +
                          known.string() + "\" ]\n");
        fs::permissions(program, fs::perms::owner_all);
    }
    std::string Questions() const { return fs::exists(asked) ? Slurp(asked) : ""; }
};

TEST(PackageFolder, SystemFoldersAreToldFromThePath) {
    TempFolder top("package-tree");
    const fs::path link = top.path() / "zu-usr";
    fs::create_directory_symlink("/usr/share", link);
    struct Case {
        std::string folder;
        bool system;
    };
    const std::vector<Case> cases = {
        {"/usr", true},          {"/usr/games", true},
        {"/usr/", true},         {"/usr/local/lib/doppelpatience", true},
        {"/opt/spiel", true},    {"/usrlocal", false},
        {"/optional", false},    {link.string(), true},
        {top.path().string(), false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSystemFolder(c.folder), c.system) << c.folder;
}

TEST(PackageFolder, DpkgIsAskedOnlyAboutRootsFoldersThisProcessMayWrite) {
    TempFolder top("package-tree");
    const fs::path known = top.path() / "spiel";
    const fs::path beside = top.path() / "spiel-2";
    for (const fs::path& folder : {known, beside}) fs::create_directories(folder);
    const FakeDpkg dpkg(known);
    // Only root's folders are dpkg's: an ordinary builder's temporary folder
    // is never asked about.
    const bool root = ::geteuid() == 0;
    EXPECT_EQ(DpkgOwnsFolder(known.string(), dpkg.program.c_str()), root);
    EXPECT_EQ(DpkgOwnsFolder(known.string() + "/", dpkg.program.c_str()), root);
    EXPECT_FALSE(DpkgOwnsFolder(beside.string(), dpkg.program.c_str()));
    EXPECT_FALSE(DpkgOwnsFolder((known / "fehlt").string(), dpkg.program.c_str()));
    EXPECT_FALSE(DpkgOwnsFolder("", dpkg.program.c_str()));
    EXPECT_EQ(dpkg.Questions().find("fehlt"), std::string::npos) << dpkg.Questions();
    if (!root) {
        EXPECT_EQ(dpkg.Questions(), "");
    }
    // Without dpkg (another system) no folder is a package's.
    const std::string none = (top.path() / "keine").string();
    EXPECT_FALSE(DpkgOwnsFolder(known.string(), none.c_str()));
}

// As root /usr/share can be written, and a game that went by permissions
// alone would make its list there.
TEST(PackageFolder, AProgramUnderUsrKeepsTheListPerUserEvenWhereItMayWrite) {
    TempFolder top("package-location");
    const fs::path program = fs::path("/usr/share") / kFileName;
    ASSERT_FALSE(fs::exists(program)) << "a list lies in /usr/share already";
    const fs::path perUser = top.path() / "daten" / "doppelpatience" / kFileName;
    BestTimeLocation location(program.string(), perUser.string());

    const BestTimeLocation::Read read = location.ReadList();
    EXPECT_EQ(read.outcome.list, EmptyBestTimes());
    EXPECT_EQ(location.File(), perUser.string());
    BestTimeList list = EmptyBestTimes();
    list.GamesTotal = 1;
    const BestTimeLocation::Written written = location.Write(
        [&list](const std::string& file) { return WriteBestTimeFile(file, list); });
    const bool madeInUsr = fs::exists(program);
    fs::remove(program);
    fs::remove(program.string() + ".lock");
    EXPECT_FALSE(madeInUsr);
    EXPECT_TRUE(written.outcome.ok) << written.outcome.reason;
    EXPECT_EQ(written.file, perUser.string());
    EXPECT_EQ(Slurp(perUser), FormatBestTimes(list));
}

// Nowhere to keep a list of one's own (no home known): the run plays from
// memory and still writes nothing into the package's folder.
TEST(PackageFolder, WithoutAPerUserPlaceNothingIsWritten) {
    const fs::path program = fs::path("/usr/share") / kFileName;
    BestTimeLocation location(program.string(), "");
    location.ReadList();
    const BestTimeLocation::Written written = location.Write(
        [](const std::string& file) { return WriteBestTimeFile(file, EmptyBestTimes()); });
    const bool madeInUsr = fs::exists(program);
    fs::remove(program);
    EXPECT_FALSE(madeInUsr);
    EXPECT_TRUE(written.kept);
}

// /etc is root's, root may write it and dpkg knows it: as root neither
// "Bestzeiten" (which takes the list's lock) nor the first write makes a file
// there; the list goes to the per-user place.
TEST(PackageFolder, AFolderDpkgOwnsGetsNoListOfItsOwn) {
    TempFolder top("package-location");
    const fs::path program = fs::path("/etc") / kFileName;
    ASSERT_FALSE(fs::exists(program)) << "a list lies in /etc already";
    const fs::path perUser = top.path() / "daten" / "doppelpatience" / kFileName;
    SharedBestTimes shared(program.string(), perUser.string());
    shared.ReadList();
    BestTimeList list = EmptyBestTimes();
    list.GamesTotal = 3;
    shared.ReadAfresh(list);
    const bool lockedInEtc = fs::exists(program.string() + ".lock");
    const SharedBestTimes::Written written = shared.WriteList(list);
    const bool madeInEtc = fs::exists(program);
    fs::remove(program);
    fs::remove(program.string() + ".lock");
    EXPECT_FALSE(lockedInEtc);
    EXPECT_FALSE(madeInEtc);
    EXPECT_TRUE(written.written.outcome.ok) << written.written.outcome.reason;
    EXPECT_EQ(written.written.file, perUser.string());
    EXPECT_EQ(Slurp(perUser), FormatBestTimes(list));
}

}  // namespace
}  // namespace besttimes
