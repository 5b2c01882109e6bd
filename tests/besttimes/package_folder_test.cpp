// A program folder the package manager looks after keeps no list of its own,
// whoever runs the game: every player's list is in the per-user place.

#include "besttimes/package_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "besttimes/best_time_location.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace besttimes {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;
using testfiles::TempFolder;

TEST(PackageFolder, UsrAndTheFoldersAPackageListNamesArePackaged) {
    TempFolder top("package-folder");
    const fs::path info = top.path() / "info";
    const fs::path listed = top.path() / "opt" / "spiel";
    const fs::path beside = top.path() / "opt" / "spiel-2";
    const fs::path below = listed / "bilder";
    const fs::path link = top.path() / "zu-usr";
    for (const fs::path& folder : {info, listed, beside, below}) fs::create_directories(folder);
    fs::create_directory_symlink("/usr/share", link);
    // A file list as dpkg writes it: one path a line, the last line ended too.
    Spit(info / "spiel.list", "/.\n/opt\n" + listed.string() + "\n" + listed.string() + "/spiel\n");
    // Not a file list: the package's other files in the same folder.
    Spit(info / "anderes.md5sums", beside.string() + "\n");

    struct Case {
        std::string folder;
        bool packaged;
    };
    const std::vector<Case> cases = {
        {"/usr", true},
        {"/usr/games", true},
        {"/usr/local/lib/doppelpatience", true},
        {"/usr/", true},
        {"/usrlocal", false},
        {link.string(), true},
        {listed.string(), true},
        {listed.string() + "/", true},
        {beside.string(), false},
        {below.string(), false},
        {top.path().string(), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPackageManagersFolder(c.folder, info.string()), c.packaged) << c.folder;
    }
    // Without dpkg's lists (another system), /usr still counts.
    EXPECT_FALSE(IsPackageManagersFolder(listed.string(), (top.path() / "keine").string()));
    EXPECT_TRUE(IsPackageManagersFolder("/usr/games", (top.path() / "keine").string()));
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
    list.gamesTotal = 1;
    const BestTimeLocation::Written written = location.WriteList(list);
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
    const BestTimeLocation::Written written = location.WriteList(EmptyBestTimes());
    const bool madeInUsr = fs::exists(program);
    fs::remove(program);
    EXPECT_FALSE(madeInUsr);
    EXPECT_TRUE(written.kept);
}

}  // namespace
}  // namespace besttimes
