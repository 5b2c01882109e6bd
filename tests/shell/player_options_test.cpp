// The player's options file: what it keeps, and the defaults from a file that
// is missing, damaged or another program's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/player_options.h"
#include "support/temp_folder.h"

namespace {

using shell::PlayerOptions;

// Binary mode matters on systems that translate line ends, and the cases below need their bytes
// exact. The unnamed stream closes at the end of the statement, so the file is complete before a
// test reads it, and whatever it held before is gone.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PlayerOptions, ReadsWhatItWroteAndLeavesTheDesktopTheUnsetContrast) {
    testfiles::TempFolder home("options");
    const std::string file = (home.path() / "a" / "b" / "optionen.conf").string();
    // All seven go to the same path, so a value left over from the previous pass would show as a
    // difference. The first write also has to make the folders "a" and "b". An unset contrast must
    // come back as nullopt, not as false.
    for (const PlayerOptions& kept :
         {PlayerOptions{1.75, true, false}, PlayerOptions{4, false, true, false, false, "en"},
          PlayerOptions{1, false, std::nullopt}, PlayerOptions{2, false, std::nullopt, true},
          PlayerOptions{1, false, std::nullopt, false, true},
          PlayerOptions{1, false, std::nullopt, false, false, "", true},
          PlayerOptions{1, false, std::nullopt, false, false, "", false}}) {
        ASSERT_TRUE(shell::WritePlayerOptions(file, kept));
        EXPECT_EQ(shell::ReadPlayerOptions(file), kept) << shell::FormatPlayerOptions(kept);
    }
    // The folders it made are the user's alone.
    const auto perms = std::filesystem::status(home.path() / "a").permissions();
    // The mask drops bits beyond the nine for user, group and others, such as a set-group-ID bit
    // inherited from the parent folder. What remains must be 0700.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(PlayerOptions, EachDamagedValueFallsBackToItsDefault) {
    struct Case {
        const char* name;
        const char* text;
        PlayerOptions want;
    };
    // A bad line costs only its own value: "Groesse=1.3" falls back to 1 while the
    // "VierfarbigesBlatt=1" after it still counts, giving {1, true, {}}. An empty third member is
    // a contrast the player has not set.
    const Case cases[] = {
        {"empty", "", {}},
        {"a size the game does not offer", "Groesse=1.3\nVierfarbigesBlatt=1\n", {1, true, {}}},
        {"a size past the largest", "Groesse=40\n", {}},
        {"not a number", "Groesse=gross\nHoherKontrast=1\n", {1, false, true}},
        {"flags other than 0 and 1", "VierfarbigesBlatt=ja\nHoherKontrast=2\nKurzeAnsagen=x\n", {}},
        {"short speech", "KurzeAnsagen=1\n", {1, false, {}, false, true}},
        {"Windows line ends and unknown lines", "# x\r\nFarbe=rot\r\nGroesse=2.5\r\n", {2.5, false, {}}},
        {"no equals sign", "Groesse 2\n", {}},
        {"the last of two wins", "Groesse=2\nGroesse=3\n", {3, false, {}}},
        {"the table fitted to the window", "AnFensterAnpassen=1\n", {1, false, {}, true}},
        {"fitting, not a flag", "AnFensterAnpassen=ja\n", {}},
        {"a language kept", "Sprache=en\n", {1, false, {}, false, false, "en"}},
        {"sounds chosen off", "Toene=0\n", {1, false, {}, false, false, "", false}},
        {"sounds, not a flag: the reader decides", "Toene=laut\n", {}},
        {"a language that is no code", "Sprache=English!\nGroesse=2\n", {2, false, {}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::ParsePlayerOptions(c.text), c.want) << c.name;
    }
}

TEST(PlayerOptions, AForeignOrMissingFileGivesTheDefaults) {
    testfiles::TempFolder home("options");
    const auto file = home.path() / "optionen.conf";
    EXPECT_EQ(shell::ReadPlayerOptions(file.string()), PlayerOptions{}) << "missing";
    // The length is given because a plain C string would end at the zero byte: 10 bytes of a valid
    // line and 3 control bytes make 13. The valid size is not taken either, as such a file is
    // refused whole.
    Write(file, std::string("Groesse=2\n\0\x01\x02", 13));
    EXPECT_EQ(shell::ReadPlayerOptions(file.string()), PlayerOptions{}) << "binary";
    // 100010 bytes, again with a valid first line that must not count.
    Write(file, "Groesse=2\n" + std::string(100000, '#'));
    EXPECT_EQ(shell::ReadPlayerOptions(file.string()), PlayerOptions{}) << "far too long";
    // The file has to go first, since a folder cannot be made under a name already in use.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(shell::ReadPlayerOptions(file.string()), PlayerOptions{}) << "a folder";
    EXPECT_FALSE(shell::WritePlayerOptions(file.string(), PlayerOptions{2, true, true}))
        << "a folder in the file's place is not replaced";
    // A file where a folder must go: nothing written, nothing thrown.
    Write(home.path() / "plain", "x");
    EXPECT_FALSE(shell::WritePlayerOptions((home.path() / "plain" / "optionen.conf").string(), {}));
}

// A player who keeps the file with their dotfiles links to it: the link
// stays and the file behind it changes, and the write leaves nothing beside
// it, nor touches a file that has the name of another write's temporary.
TEST(PlayerOptions, AWriteGoesThroughThePlayersLinkAndLeavesNothingBehind) {
    namespace fs = std::filesystem;
    testfiles::TempFolder home("options");
    fs::create_directories(home.path() / "dotfiles");
    fs::create_directories(home.path() / "config");
    const fs::path kept = home.path() / "dotfiles" / "optionen.conf";
    const fs::path link = home.path() / "config" / "optionen.conf";
    Write(kept, "Groesse=1\n");
    // Mode 0600 differs from the 0644 a new file gets under the usual umask, so a write that lost
    // the old mode would show below.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    // A relative target counts from the link's own folder, "config", not from the working
    // directory.
    fs::create_symlink("../dotfiles/optionen.conf", link);
    Write(home.path() / "dotfiles" / "optionen.conf.neu", "another game's");

    ASSERT_TRUE(shell::WritePlayerOptions(link.string(), {2.5, true, {}, true}));
    // is_symlink looks at the link itself; a write that put a new file in its place would fail
    // here.
    EXPECT_TRUE(fs::is_symlink(link));
    // Read by the real path, so that the change is proved in the file behind the link.
    EXPECT_EQ(shell::ReadPlayerOptions(kept.string()), (PlayerOptions{2.5, true, {}, true}));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write) << "the file keeps its mode";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home.path() / "dotfiles")) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"optionen.conf", "optionen.conf.neu"}));
    std::ifstream other(home.path() / "dotfiles" / "optionen.conf.neu");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "another game's");

    // A link that leads nowhere yet: the file is made where it leads.
    fs::remove(kept);
    // The link now dangles: exists() would call it missing, yet the write has to follow it.
    ASSERT_TRUE(shell::WritePlayerOptions(link.string(), {}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(kept));
}

TEST(PlayerOptions, TheFileLiesInTheDesktopsConfigurationFolder) {
    const char* config = getenv("XDG_CONFIG_HOME");
    // Copied at once, because a later setenv may invalidate the pointer getenv gave. The checks
    // below are EXPECTs, so a failure still reaches the lines that restore the environment for
    // other tests.
    const std::string before = config ? config : "";
    const std::string homeBefore = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(shell::PlayerOptionsFile(), "/cfg/doppelpatience/optionen.conf");
    // A relative XDG_CONFIG_HOME is ignored, so the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/spieler", 1);
    EXPECT_EQ(shell::PlayerOptionsFile(), "/home/spieler/.config/doppelpatience/optionen.conf");
    setenv("HOME", homeBefore.c_str(), 1);
    // Unset and empty are different states, so a variable that was not there is removed again.
    if (config) {
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
