// The best-time file as it lies on disk: what each kind of file reads as, the
// exact bytes the game writes, and that a failed write leaves the old file be.

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "besttimes/best_time_place.h"
#include "besttimes/windows_1252.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "earlier_best_time_reader.h"
#include "rules/counter.h"
#include "support/ended_process.h"
#include "support/file_bytes.h"
#include "support/kernel_clock.h"
#include "support/temp_folder.h"

namespace besttimes {

// A readable diff when two lists differ: only the places that are not empty.
void PrintTo(const BestTimeList& list, std::ostream* os) {
    *os << "counters " << list.GamesTotal << "," << list.WinsTotal;
    for (int i = 0; i < kPlaces; ++i) {
        if (list.BestSeconds(i + 1) == 0 && list.BestName(i + 1) == " " && list.BestDate(i + 1) == " ") continue;
        *os << "\n  place " << i + 1 << ": " << list.BestSeconds(i + 1) << ",\""
            << list.BestName(i + 1).substr(0, 60) << (list.BestName(i + 1).size() > 60 ? "..." : "") << "\",\""
            << list.BestDate(i + 1) << "\"";
    }
}

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(DOPPEL_FIXTURES) + "/highscore/";

using testfiles::Slurp;
using testfiles::Spit;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A fresh folder of its own for each test that writes.
class ListFolder : public testfiles::TempFolder {
  public:
    ListFolder() : TempFolder("besttimes") {}
    std::string File() const { return (path() / kFileName).string(); }
};

// Installs a fault hook for one test and removes it again.
class FaultHookGuard {
  public:
    explicit FaultHookGuard(WriteFaultHook hook) { SetWriteFaultHook(std::move(hook)); }
    ~FaultHookGuard() { SetWriteFaultHook({}); }
};

BestTimeList With(const std::function<void(BestTimeList&)>& fill) {
    BestTimeList list = EmptyBestTimes();
    fill(list);
    return list;
}

void Place(BestTimeList& list, int place, std::int32_t seconds, std::string name,
           std::string date) {
    list.BestSeconds(place) = seconds;
    list.BestName(place) = std::move(name);
    list.BestDate(place) = std::move(date);
}

TEST(BestTimeFileRead, EachFixtureReadsAsTheFormatSays) {
    struct Case {
        const char* file;
        std::function<void(BestTimeList&)> expect;
    };
    const auto none = [](BestTimeList&) {};
    const std::vector<Case> cases = {
        {"missing.scr", none},
        // The path names a folder: unreadable, read as no file.
        {"", none},
        {"empty_0_bytes.scr", none},
        {"cleared_list_335_bytes.scr", none},
        {"short_file_5_lines.scr",
         [](BestTimeList& l) {
             for (int i = 1; i <= 5; ++i) {
                 Place(l, i, 200 + i, "Spieler " + std::to_string(i),
                       std::to_string(i) + ". Mai 2008 9:0" + std::to_string(i));
             }
         }},
        {"eleven_lines.scr",
         [](BestTimeList& l) {
             for (int i = 1; i <= 10; ++i) {
                 Place(l, i, 100 + i, "Spieler " + std::to_string(i),
                       std::to_string(i) + ". Apr 2007 14:05");
             }
             l.GamesTotal = 57;
             l.WinsTotal = 12;
         }},
        {"name_with_comma.scr",
         [](BestTimeList& l) { Place(l, 1, 125, "Meier, Hans", "22. Apr 2007 14:05"); }},
        {"umlauts_windows_1252.scr",
         [](BestTimeList& l) {
             Place(l, 1, 98, "J\u00fcrgen Wei\u00df", "3. M\u00e4r 2024 9:07");
         }},
        {"non_numeric_time.scr",
         [](BestTimeList& l) {
             Place(l, 1, 0, "Hans", "1. Jan 2001 1:01");
             Place(l, 2, 0, "Eva", "2. Jan 2001 2:02");
             Place(l, 3, 0, "Ohne Zeit", "3. Jan 2001 3:03");
             Place(l, 4, 0, "Zu gross", "4. Jan 2001 4:04");
         }},
        // The cut-off record keeps its time and the part of the name that was
        // read; its date takes the empty value.
        {"record_cut_off_in_name.scr",
         [](BestTimeList& l) {
             Place(l, 1, 301, "Anna", "1. Feb 2010 10:10");
             Place(l, 2, 302, "Bernd", "2. Feb 2010 11:11");
             Place(l, 3, 303, "Ot", " ");
         }},
        {"blanks_unquoted_and_junk.scr",
         [](BestTimeList& l) {
             Place(l, 1, 42, "Hans Dampf", "5. Jun 2011 8:15");
             Place(l, 2, 43, "Eva", "6. Jun 2011 9:15");
             Place(l, 3, 44, "", "7. Jun 2011 10:15");
         }},
        {"lf_line_ends.scr",
         [](BestTimeList& l) {
             Place(l, 1, 11, "Uwe", "1. Okt 2012 1:11");
             Place(l, 2, 12, "Vera", "2. Okt 2012 2:12");
         }},
        // Another writer's byte-order mark is no part of place 1's time.
        {"bom_utf8.scr",
         [](BestTimeList& l) {
             Place(l, 1, 125, "Hans", "22. Apr 2007 14:05");
             Place(l, 2, 130, "Eva", "23. Apr 2007 9:10");
         }},
        // Stray CRs and blank lines end a line like any other line end.
        {"cr_cr_lf_line_ends.scr",
         [](BestTimeList& l) {
             for (int i = 1; i <= 12; ++i) {
                 const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
                 Place(l, i, 60 + 5 * i, "Spieler " + std::to_string(i),
                       std::to_string(i) + ". Nov 2025 20:" + minute);
             }
             l.GamesTotal = 80;
             l.WinsTotal = 17;
         }},
        {"blank_lines.scr",
         [](BestTimeList& l) {
             Place(l, 1, 101, "Anna", "1. Mai 2024 9:01");
             Place(l, 2, 102, "Bernd", "2. Mai 2024 9:02");
             Place(l, 3, 103, "Carla", "3. Mai 2024 9:03");
             l.GamesTotal = 40;
             l.WinsTotal = 3;
             Place(l, 11, 111, "Dora", "4. Mai 2024 9:04");
         }},
        // Read as they stand; only the writer turns them into blanks.
        {"control_characters_in_names.scr",
         [](BestTimeList& l) {
             Place(l, 1, 7, "Ha\tns", "1. Jan 2020 1:01");
             Place(l, 2, 8, "Zeile\r\nzwei", "2. Jan 2020\t2:02");
             Place(l, 3, 9, "Ende\x7f\x01", "3. Jan 2020 3:03");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LoadBestTimeFile(kFixtures + c.file).list, With(c.expect));
    }
}

TEST(BestTimeFileRead, OnlyAMarkAtTheVeryStartIsPassedOver) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(ParseBestTimes(bom).BestSeconds(1), 0);
    EXPECT_EQ(ParseBestTimes(bom + "5,\"a\",\"b\"\r\n").BestSeconds(1), 5);
    // A second mark, or one further on, is text like any other.
    EXPECT_EQ(ParseBestTimes(bom + bom + "5,\"a\",\"b\"\r\n").BestSeconds(1), 0);
    EXPECT_EQ(ParseBestTimes("5,\"" + bom + "a\",\"b\"\r\n").BestName(1), "\u00ef\u00bb\u00bfa");
}

TEST(BestTimeFileRead, FileThatCannotBeReadIsToldApartFromAMissingOne) {
    ListFolder folder;
    Spit(folder.File(), Slurp(kFixtures + "eleven_lines.scr"));
    fs::create_directory(folder.path() / "ordner");
    // A pipe that no program writes: opening it to read would wait for ever.
    ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.path() / "geraet");
    struct Case {
        const char* name;
        std::string path;
        int readFault;
        bool exists;
        int error;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", (folder.path() / "fehlt.scr").string(), 0, false, 0, ""},
        {"in a missing folder", (folder.path() / "fehlt" / kFileName).string(), 0, false, 0, ""},
        {"I/O error", folder.File(), EIO, true, EIO, "Fehler beim Lesen vom Datentr\u00e4ger"},
        {"a folder in its place", (folder.path() / "ordner").string(), 0, true, EISDIR,
         "An Stelle der Datei steht ein Ordner"},
        {"a pipe in its place", (folder.path() / "pipe").string(), 0, true, kNotARegularFile,
         "An Stelle der Datei steht keine gew\u00f6hnliche Datei"},
        {"a link to a device", (folder.path() / "geraet").string(), 0, true, kNotARegularFile,
         "An Stelle der Datei steht keine gew\u00f6hnliche Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReadFaultHook([&] { return c.readFault; });
        const ReadOutcome outcome = LoadBestTimeFile(c.path);
        SetReadFaultHook({});
        EXPECT_EQ(outcome.exists, c.exists);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(outcome.list, EmptyBestTimes());
    }
    const ReadOutcome read = LoadBestTimeFile(folder.File());
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.list.GamesTotal, 57);
}

TEST(BestTimeFileRead, FullListReadsEveryPlaceAndNothingAfterLine31) {
    const std::string bytes = Slurp(kFixtures + "full_list_31_lines.scr");
    const BestTimeList list = ParseBestTimes(bytes);
    EXPECT_EQ(list.GamesTotal, 2147483647);
    EXPECT_EQ(list.WinsTotal, 1234);
    EXPECT_EQ(list.BestSeconds(1), 60);
    EXPECT_EQ(list.BestName(10), "Name 10, mit Komma");
    EXPECT_EQ(list.BestSeconds(30), 1800);
    EXPECT_EQ(list.BestName(30), "Sp\u00e4ter 30 \u20ac \u0081");
    EXPECT_EQ(list.BestDate(30), "20. Dez 2020 10:00");
    // The list the game wrote is written again byte for byte.
    EXPECT_EQ(FormatBestTimes(list), bytes);
    EXPECT_EQ(ParseBestTimes(bytes + "99,\"Zuviel\",\"x\"\r\n1,2\r\n"), list);
}

TEST(BestTimeFileRead, OversizedInputIsReadInBoundedTimeAndMemory) {
    const std::string million(1'000'000, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void(BestTimeList&)> expect;
    };
    const std::vector<Case> cases = {
        // One item without any line end: a time that is no number, then the end.
        {"no line ends", million, [](BestTimeList& l) { Place(l, 1, 0, " ", " "); }},
        {"million-character name is read whole", "7,\"" + million + "\",\"d\"\r\n",
         [&](BestTimeList& l) { Place(l, 1, 7, million, "d"); }},
        {"name never closed runs to the end", "7,\"" + million,
         [&](BestTimeList& l) { Place(l, 1, 7, million, " "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseBestTimes(c.bytes), With(c.expect));
    }
}

TEST(BestTimeFileRead, HugeFileIsReadOnlyUpToTheCap) {
    // 16 GiB, nearly all of it a hole of zero bytes inside the name of place 2,
    // whose closing quote and date lie just past the cap: the reader stops at
    // the cap, so the name is cut there and the date is never reached.
    ListFolder folder;
    const std::string head = "5,\"Erster\",\"d\"\r\n9,\"";
    Spit(folder.File(), head);
    {
        std::fstream file(folder.File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(kMaxFileBytes + 100));
        file << "\",\"Datum\"\r\n";
    }
    fs::resize_file(folder.File(), std::uintmax_t{16} << 30);

    const BestTimeList list = LoadBestTimeFile(folder.File()).list;

    EXPECT_EQ(list.BestName(1), "Erster");
    EXPECT_EQ(list.BestSeconds(2), 9);
    EXPECT_EQ(list.BestName(2).size(), kMaxFileBytes - head.size());
    EXPECT_EQ(list.BestDate(2), " ");
    EXPECT_EQ(list.BestSeconds(3), 0);
}

// Lists as the game writes them: full, cleared, with a comma, umlauts and
// blanks in the texts, and extreme counters.
std::vector<BestTimeList> WrittenLists() {
    std::vector<BestTimeList> lists = {EmptyBestTimes()};
    lists.push_back(With([](BestTimeList& l) {
        for (int i = 1; i <= kPlaces; ++i) {
            Place(l, i, 40 * i, "Spieler " + std::to_string(i), std::to_string(i) + ". Jan 2026");
        }
        l.GamesTotal = std::numeric_limits<std::int32_t>::max();
        l.WinsTotal = 1234;
    }));
    lists.push_back(With([](BestTimeList& l) {
        Place(l, 1, 5, "Meier, Hans", "22. Apr 2007 14:05");
        Place(l, 2, 9, "J\u00fcrgen Wei\u00df", " ");
        Place(l, 3, 11, "  Eva  ", "");
        l.GamesTotal = -3;
    }));
    return lists;
}

// The fixtures and written lists whose texts hold no line end of their own, so
// their line ends can be rewritten without touching a text.
std::vector<std::string> FilesWithLineEndsOnlyBetweenItems() {
    std::vector<std::string> files;
    for (const BestTimeList& list : WrittenLists()) files.push_back(FormatBestTimes(list));
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string bytes = Slurp(entry.path());
        const BestTimeList read = ParseBestTimes(bytes);
        bool textHasLineEnd = false;
        for (int k = 1; k <= kPlaces; ++k) {
            textHasLineEnd = textHasLineEnd || read.BestName(k).find_first_of("\r\n") != std::string::npos;
        }
        if (!textHasLineEnd) files.push_back(bytes);
    }
    return files;
}

// `bytes` with each line end (CR LF, CR or LF) replaced by `lineEnd`.
std::string WithLineEnds(const std::string& bytes, const std::string& lineEnd) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        out += bytes[i] == '\r' || bytes[i] == '\n' ? lineEnd : std::string(1, bytes[i]);
    }
    return out;
}

TEST(BestTimeFileRead, StrayCarriageReturnsAndBlankLinesKeepEveryPlace) {
    const std::vector<std::pair<const char*, std::string>> lineEnds = {
        {"CR CR LF", "\r\r\n"},
        {"LF CR", "\n\r"},
        {"an empty line after each", "\r\n\r\n"},
        {"a line of blanks after each", "\r\n \t \r\n"},
        {"three CRs", "\r\r\r"},
    };
    for (const std::string& bytes : FilesWithLineEndsOnlyBetweenItems()) {
        const BestTimeList expected = ParseBestTimes(bytes);
        for (const auto& [name, lineEnd] : lineEnds) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ParseBestTimes(WithLineEnds(bytes, lineEnd)), expected) << bytes;
        }
        // After a byte-order mark, which is only one at the very start.
        const std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        EXPECT_EQ(ParseBestTimes(std::string(bytes).insert(start, "\r\n \r\n")), expected)
            << "blank lines before line 1";
    }
    // Written again, such a file is the game's own 31 lines with every place.
    const std::string full = FormatBestTimes(WrittenLists()[1]);
    EXPECT_EQ(FormatBestTimes(ParseBestTimes(WithLineEnds(full, "\r\r\n"))), full);
}

TEST(BestTimeFileRead, EveryFileTheEarlierReaderReadReadsTheSame) {
    std::vector<std::string> inputs;
    for (const BestTimeList& list : WrittenLists()) inputs.push_back(FormatBestTimes(list));
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        inputs.push_back(Slurp(entry.path()));
    }
    // Mutations of those and random files of the bytes that matter to the
    // reader, from a fixed seed so that a failure comes back.
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    auto next = [&seed](std::size_t below) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return static_cast<std::size_t>(seed % below);
    };
    const std::string alphabet = "0123456789-+,\" \t\r\n\r\naZ\xE4\xEF\xBB\xBF";
    const std::size_t seeds = inputs.size();
    for (int n = 0; n < 20000; ++n) {
        std::string bytes;
        if (n % 2 == 0) {
            bytes = inputs[next(seeds)];
            for (int edits = 1 + static_cast<int>(next(4)); edits > 0; --edits) {
                const std::size_t at = next(bytes.size() + 1);
                const char b = alphabet[next(alphabet.size())];
                switch (next(3)) {
                    case 0:
                        bytes.insert(at, 1, b);
                        break;
                    case 1:
                        if (at < bytes.size()) bytes.erase(at, 1);
                        break;
                    default:
                        if (at < bytes.size()) bytes[at] = b;
                }
            }
        } else {
            for (std::size_t length = next(200); length > 0; --length) {
                bytes += alphabet[next(alphabet.size())];
            }
        }
        inputs.push_back(std::move(bytes));
    }
    int compared = 0;
    for (const std::string& bytes : inputs) {
        if (earlier::HasLineEndRun(bytes)) continue;
        ++compared;
        ASSERT_EQ(ParseBestTimes(bytes), earlier::ParseBestTimes(bytes)) << bytes;
    }
    // Most inputs are compared, not passed over as having a stray line end.
    EXPECT_GT(compared, 5000);
}

TEST(BestTimeFileWrite, ClearedListIsThe335ByteFile) {
    ListFolder folder;
    ASSERT_TRUE(WriteBestTimeFile(folder.File(), EmptyBestTimes()).ok);
    const std::string written = Slurp(folder.File());
    EXPECT_EQ(written.size(), 335u);
    EXPECT_EQ(written, Slurp(kFixtures + "cleared_list_335_bytes.scr"));
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{kFileName});
}

TEST(BestTimeFileWrite, WrittenListReadsBackTheSame) {
    // Every byte but the double quote and the control characters, which the
    // writer does not store as they are.
    std::string everyCharacter;
    for (int b = 0x20; b < 256; ++b) {
        if (b != '"' && b != 0x7F) everyCharacter += static_cast<char>(b);
    }
    struct Case {
        const char* name;
        std::function<void(BestTimeList&)> fill;
    };
    const std::vector<Case> cases = {
        {"name with a comma",
         [](BestTimeList& l) { Place(l, 1, 125, "Meier, Hans", "22. Apr 2007 14:05"); }},
        {"umlauts and sharp s",
         [](BestTimeList& l) {
             Place(l, 1, 98, "J\u00fcrgen Wei\u00df", "3. M\u00e4r 2024 9:07");
             Place(l, 2, 99, "\u00c4rger \u00d6l \u00dcbel", "4. M\u00e4r 2024 9:08");
         }},
        {"name of many characters",
         [](BestTimeList& l) { Place(l, 1, 3, std::string(5000, 'W') + "ende", "d"); }},
        {"every character of the code page",
         [&](BestTimeList& l) { Place(l, 1, 4, Windows1252ToUtf8(everyCharacter), "d"); }},
        {"empty name and places on both sides of the counter line",
         [](BestTimeList& l) {
             Place(l, 10, 600, "", "zehn");
             Place(l, 11, 601, "elf", "");
             Place(l, 30, 2000, "dreissig", "letzter");
         }},
        {"largest and smallest Long",
         [](BestTimeList& l) {
             Place(l, 1, std::numeric_limits<std::int32_t>::min(), "a", "b");
             l.GamesTotal = std::numeric_limits<std::int32_t>::max();
             l.WinsTotal = std::numeric_limits<std::int32_t>::min();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder folder;
        const BestTimeList list = With(c.fill);
        ASSERT_TRUE(WriteBestTimeFile(folder.File(), list).ok);
        EXPECT_EQ(LoadBestTimeFile(folder.File()).list, list);
    }
}

TEST(BestTimeFileWrite, TextsAreStoredAsWindows1252Bytes) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string onDisk;
    };
    const std::vector<Case> cases = {
        {"umlauts", "J\u00fcrgen Wei\u00df", "J\xfcrgen Wei\xdf"},
        {"euro and typographic quotes", "\u20ac \u201eHallo\u201c", "\x80 \x84Hallo\x93"},
        {"outside the code page", "Zo\u00eb \u03a9 \U0001F600 \u4e2d", "Zo\xeb ? ? ?"},
        {"double quote", "Hans \"der Gro\u00dfe\"",
         "Hans 'der Gro\xdf"
         "e'"},
        {"broken UTF-8", "a\xc3(b\xff\xe2\x82", "a?(b???"},
        // A pasted tab or line end would split the line for any line-based
        // reader; every control character becomes a blank.
        {"tab, CR, LF and other control characters",
         std::string("Ha\tns\r\nX\x7f\x01\x1f") + '\0' + "!", "Ha ns  X    !"},
        {"surrogate and overlong", "\xed\xa0\x80|\xc0\xaf", "???|??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestTimeList list = EmptyBestTimes();
        Place(list, 1, 9, c.utf8, "d");
        const std::string expectedLine = "9,\"" + c.onDisk + "\",\"d\"\r\n";
        EXPECT_EQ(FormatBestTimes(list).substr(0, expectedLine.size()), expectedLine);
        // What the name entry stores is what the next start reads.
        const std::string stored = StorableText(c.utf8);
        EXPECT_EQ(ParseBestTimes(FormatBestTimes(list)).BestName(1), stored);
    }
    // The umlaut fixture is the first line the game writes for that place.
    BestTimeList list = EmptyBestTimes();
    Place(list, 1, 98, "J\u00fcrgen Wei\u00df", "3. M\u00e4r 2024 9:07");
    EXPECT_EQ(FormatBestTimes(list).substr(0, 37), Slurp(kFixtures + "umlauts_windows_1252.scr"));
}

TEST(BestTimeFileWrite, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        // Where to write, inside the test's folder; empty for highscore.scr.
        const char* target;
        WriteFaultHook hook;
        // The text the player is shown.
        std::string reason;
    };
    int lines = 0;
    const std::vector<Case> cases = {
        {"folder does not exist", "fehlt/highscore.scr", nullptr,
         "Der Ordner wurde nicht gefunden"},
        {"folder is a file", "datei/highscore.scr", nullptr, "Der Ordner wurde nicht gefunden"},
        {"neither the folder nor the file may be written", "",
         [](WriteStep s) { return s == WriteStep::Create || s == WriteStep::InPlace ? EACCES : 0; },
         "Keine Schreibberechtigung"},
        {"a pipe stands in place of the file", "pipe", nullptr,
         "An Stelle der Datei steht keine gew\u00f6hnliche Datei"},
        {"a link that leads round in a circle", "kreis", nullptr,
         "Die Verkn\u00fcpfung f\u00fchrt im Kreis"},
        {"disk full at line 12", "",
         [&](WriteStep s) { return s == WriteStep::Write && ++lines == 12 ? ENOSPC : 0; },
         "Der Datentr\u00e4ger ist voll"},
        {"flush to disk fails", "", [](WriteStep s) { return s == WriteStep::Sync ? EIO : 0; },
         "Fehler beim Schreiben auf den Datentr\u00e4ger"},
        {"rename fails", "", [](WriteStep s) { return s == WriteStep::Rename ? EXDEV : 0; },
         std::strerror(EXDEV)},
        {"a folder stands in place of the file", "ordner", nullptr,
         "An Stelle der Datei steht ein Ordner"},
    };
    const BestTimeList newList =
        With([](BestTimeList& l) { Place(l, 1, 77, "Neu", "heute"), l.GamesTotal = 9; });
    const std::string oldBytes = Slurp(kFixtures + "eleven_lines.scr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder folder;
        Spit(folder.File(), oldBytes);
        Spit(folder.path() / "datei", "kein Ordner");
        fs::create_directory(folder.path() / "ordner");
        ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
        fs::create_symlink("kreis", folder.path() / "kreis");
        const auto before = FilesIn(folder.path());
        lines = 0;
        FaultHookGuard guard(c.hook);
        const std::string target = *c.target ? (folder.path() / c.target).string() : folder.File();

        const WriteOutcome outcome = WriteBestTimeFile(target, newList);

        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(Slurp(folder.File()), oldBytes);
        EXPECT_EQ(FilesIn(folder.path()), before);
    }
}

TEST(BestTimeFileWrite, FileThatCannotBeReplacedIsWrittenInPlace) {
    // What the folder's permissions refuse, through the write seam; the set-up
    // test plays the same as an ordinary user.
    struct Case {
        const char* name;
        WriteFaultHook hook;
    };
    const std::vector<Case> cases = {
        {"no new file in the folder",
         [](WriteStep s) { return s == WriteStep::Create ? EACCES : 0; }},
        {"read-only file system for new files",
         [](WriteStep s) { return s == WriteStep::Create ? EROFS : 0; }},
        {"no rename over the file (sticky folder)",
         [](WriteStep s) { return s == WriteStep::Rename ? EPERM : 0; }},
    };
    const BestTimeList list = With([](BestTimeList& l) { Place(l, 1, 12, "Neu", "d"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder folder;
        Spit(folder.File(), Slurp(kFixtures + "full_list_31_lines.scr") + "Nachspann\r\n");
        struct stat before {};
        ASSERT_EQ(stat(folder.File().c_str(), &before), 0);
        FaultHookGuard guard(c.hook);

        EXPECT_TRUE(WriteBestTimeFile(folder.File(), list).ok);

        EXPECT_EQ(Slurp(folder.File()), FormatBestTimes(list));
        struct stat after {};
        ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written over";
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{kFileName});
    }
}

TEST(BestTimeFileWrite, InPlaceWriteThatFailsSaysWhy) {
    // The file itself refuses the write too, or the disk fills up on the way:
    // reported, and the failure is the in-place write's own.
    struct Case {
        const char* name;
        WriteFaultHook hook;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"file is read-only too",
         [](WriteStep s) { return s == WriteStep::Create || s == WriteStep::InPlace ? EACCES : 0; },
         "Keine Schreibberechtigung"},
        {"disk full at the write",
         [](WriteStep s) {
             if (s == WriteStep::Create) return EACCES;
             return s == WriteStep::Write ? ENOSPC : 0;
         },
         "Der Datentr\u00e4ger ist voll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder folder;
        Spit(folder.File(), "1,\"Alt\",\"d\"\r\n");
        FaultHookGuard guard(c.hook);
        const WriteOutcome outcome = WriteBestTimeFile(folder.File(), EmptyBestTimes());
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(Slurp(folder.File()), "1,\"Alt\",\"d\"\r\n") << "the old list, whole";
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{kFileName});
    }
}

TEST(BestTimeFileWrite, InPlaceWriteStoppedPartWayLeavesAWholeList) {
    // The game killed (or the disk failing) after each step of the in-place
    // write: the file is never empty, and what it holds reads as a whole list.
    const BestTimeList list = With([](BestTimeList& l) {
        Place(l, 1, 12, "Neu", "d");
        l.GamesTotal = 3;
    });
    const std::string longer = Slurp(kFixtures + "full_list_31_lines.scr") + "Nachspann\r\n";
    const std::string shorter = "1,\"Alt\",\"d\"\r\n";
    ASSERT_GT(longer.size(), FormatBestTimes(list).size());
    struct Case {
        const char* name;
        std::string old;
        WriteStep failing;
        // The file afterwards.
        std::string bytes;
    };
    const std::string written = FormatBestTimes(list);
    const std::vector<Case> cases = {
        {"stopped before the write", longer, WriteStep::Write, longer},
        {"stopped before the cut, old list longer", longer, WriteStep::Truncate,
         written + longer.substr(written.size())},
        {"stopped before the cut, old list shorter", shorter, WriteStep::Truncate, written},
        {"stopped before the flush", longer, WriteStep::Sync, written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder folder;
        Spit(folder.File(), c.old);
        FaultHookGuard guard([&c](WriteStep s) {
            if (s == WriteStep::Create) return EACCES;
            return s == c.failing ? EIO : 0;
        });
        EXPECT_FALSE(WriteBestTimeFile(folder.File(), list).ok);
        const std::string bytes = Slurp(folder.File());
        EXPECT_EQ(bytes, c.bytes);
        const BestTimeList read = ParseBestTimes(bytes);
        EXPECT_TRUE(read == list || read == ParseBestTimes(c.old));
    }
}

TEST(BestTimeFileWrite, ReplacesAnExistingFileWhole) {
    ListFolder folder;
    Spit(folder.File(), Slurp(kFixtures + "full_list_31_lines.scr") + "Nachspann\r\n");
    const BestTimeList list = With([](BestTimeList& l) { Place(l, 1, 5, "Kurz", "d"); });
    ASSERT_TRUE(WriteBestTimeFile(folder.File(), list).ok);
    EXPECT_EQ(Slurp(folder.File()), FormatBestTimes(list));
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{kFileName});
}

TEST(BestTimeFileWrite, SymbolicLinkStaysAndTheFileBehindItIsReplaced) {
    struct Case {
        const char* name;
        // Links from highscore.scr, each to the next; the last names the file.
        std::vector<std::string> links;
        bool targetExists;
    };
    const std::vector<Case> cases = {
        {"relative link", {"../geteilt/liste.scr"}, true},
        {"absolute link", {"@/geteilt/liste.scr"}, true},
        {"link to a link", {"zwischen.scr", "../geteilt/liste.scr"}, true},
        {"link to a file not made yet", {"../geteilt/liste.scr"}, false},
    };
    const BestTimeList list = With([](BestTimeList& l) { Place(l, 1, 21, "Neu", "d"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder top;
        const fs::path game = top.path() / "spiel";
        const fs::path shared = top.path() / "geteilt";
        fs::create_directories(game);
        fs::create_directories(shared);
        const fs::path target = shared / "liste.scr";
        if (c.targetExists) Spit(target, Slurp(kFixtures + "eleven_lines.scr"));
        fs::path from = game / kFileName;
        std::vector<std::pair<fs::path, fs::path>> made;
        for (std::string link : c.links) {
            if (link.front() == '@') link = (top.path() / link.substr(2)).string();
            fs::create_symlink(link, from);
            made.emplace_back(from, link);
            from = game / link;
        }

        ASSERT_TRUE(WriteBestTimeFile((game / kFileName).string(), list).ok);

        for (const auto& [at, to] : made) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(at))) << at;
            EXPECT_EQ(fs::read_symlink(at), to);
        }
        EXPECT_EQ(Slurp(target), FormatBestTimes(list));
        EXPECT_EQ(FilesIn(shared), std::vector<std::string>{"liste.scr"});
        EXPECT_EQ(FilesIn(game).size(), c.links.size()) << "nothing but the links";
    }
}

// A link at the list's name counts only where the player or root made it, or
// where no one but they may write its folder. One that does not count is
// neither read nor written through, nor replaced, and nothing is made beside
// its target: a write fails with kForeignLink and leaves every byte as it was.
TEST(BestTimeFileWrite, ALinkAnotherUserCouldHaveLaidIsNeverFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to lay out another user's link and folder";
    constexpr uid_t kOther = 2001;
    struct Case {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t linkOwner;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"another user's link in a 0777 folder", 0, 0777, kOther, false},
        {"another user's link in a sticky 1777 folder", 0, 01777, kOther, false},
        {"another user's link in a group-writable folder", 0, 0775, kOther, false},
        {"a link in another user's own folder", kOther, 0755, kOther, false},
        {"root's link in a 0777 folder", 0, 0777, 0, true},
        {"another user's link in a folder only root may write", 0, 0755, kOther, true},
    };
    const BestTimeList list = With([](BestTimeList& l) { Place(l, 1, 21, "Neu", "d"); });
    const std::string notes = "Notizen\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFolder top;
        const fs::path game = top.path() / "spiel";
        const fs::path own = top.path() / "eigen";
        fs::create_directories(game);
        fs::create_directories(own);
        Spit(own / "notes.txt", notes);
        const fs::path link = game / kFileName;
        fs::create_symlink(own / "notes.txt", link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(game.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(game.c_str(), c.folderMode), 0);

        EXPECT_EQ(ListPlace::Find(link.string()).ForeignLink().empty(), c.counts);
        const ReadOutcome read = LoadBestTimeFile(link.string());
        EXPECT_EQ(read.error, c.counts ? 0 : kForeignLink);
        const WriteOutcome written = WriteBestTimeFile(link.string(), list);
        EXPECT_EQ(written.ok, c.counts);
        EXPECT_EQ(written.error, c.counts ? 0 : kForeignLink);
        { const BestTimeLock lock(link.string()); }
        EXPECT_EQ(Slurp(own / "notes.txt"), c.counts ? FormatBestTimes(list) : notes);
        EXPECT_EQ(fs::read_symlink(link), own / "notes.txt") << "the link itself stays";
        std::vector<std::string> beside = FilesIn(own);
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, c.counts ? (std::vector<std::string>{"notes.txt", "notes.txt.lock"})
                                   : std::vector<std::string>{"notes.txt"});
    }
}

TEST(BestTimeFileWrite, ReplacementKeepsTheModeOwnerAndGroup) {
    const bool root = geteuid() == 0;
    // As root any group can be given; an ordinary user keeps their own.
    const gid_t group = root ? 100 : getegid();
    const uid_t owner = root ? 65534 : geteuid();
    for (const mode_t mode : {0664, 0640, 0600, 0444}) {
        SCOPED_TRACE("mode 0" + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) +
                     std::to_string(mode & 7));
        ListFolder folder;
        Spit(folder.File(), "1,\"Alt\",\"d\"\r\n");
        ASSERT_EQ(chown(folder.File().c_str(), owner, group), 0);
        ASSERT_EQ(chmod(folder.File().c_str(), mode), 0);
        ASSERT_TRUE(WriteBestTimeFile(folder.File(), EmptyBestTimes()).ok);
        struct stat after {};
        ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_gid, group);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(Slurp(folder.File()), FormatBestTimes(EmptyBestTimes()));
    }
    // A new file takes the user's umask, as before.
    ListFolder folder;
    const mode_t umaskBefore = umask(027);
    ASSERT_TRUE(WriteBestTimeFile(folder.File(), EmptyBestTimes()).ok);
    umask(umaskBefore);
    struct stat made {};
    ASSERT_EQ(stat(folder.File().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
}

using testprocess::EndedProcess;

// The folder holds the list, written empty, and of the leftovers just `kept`.
void CheckLeftovers(const ListFolder& folder, std::vector<std::string> kept) {
    kept.push_back(kFileName);
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> left = FilesIn(folder.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, kept);
    EXPECT_EQ(Slurp(folder.File()), FormatBestTimes(EmptyBestTimes()));
}

TEST(BestTimeFileWrite, LeftoversOfEndedProcessesAreRemovedAtTheNextWrite) {
    ListFolder folder;
    Spit(folder.File(), "1,\"Alt\",\"d\"\r\n");
    const std::string ended = std::to_string(EndedProcess());
    // pid 1 runs for as long as the system does.
    const std::vector<std::string> removed = {
        "highscore.scr.tmp-" + ended + "-1",
        "highscore.scr.tmp-" + ended + "-27",
        // This process's own number: an earlier process that had it.
        "highscore.scr.tmp-" + std::to_string(getpid()) + "-3",
    };
    const std::vector<std::string> kept = {
        "highscore.scr.tmp-1-5",
        "highscore.scr.tmp-" + ended,
        "highscore.scr.tmp-" + ended + "-",
        "highscore.scr.tmp-" + ended + "-2x",
        "highscore.scr.tmp-0-1",
        "highscore.scr.tmp--1-1",
        "andere.scr.tmp-" + ended + "-1",
        "highscore.scr.bak",
    };
    for (const auto& name : removed) Spit(folder.path() / name, "halb");
    for (const auto& name : kept) Spit(folder.path() / name, "fremd");

    ASSERT_TRUE(WriteBestTimeFile(folder.File(), EmptyBestTimes()).ok);
    CheckLeftovers(folder, kept);
}

TEST(BestTimeFileWrite, LeftoverIsStaleOnceItsMakerIsGoneWhateverRunsUnderItsNumber) {
    // Two processes that run on: pid 1, there since the system started, and a
    // child started now, ended with the test.
    const testprocess::RunningProcess child;
    ASSERT_GT(child.pid(), 0);
    const std::string running = std::to_string(child.pid());
    ListFolder folder;
    // The leftovers are dated on the kernel's clock, which the write judges
    // them by; a faked clock moves only time().
    const testclock::Seconds boot = testclock::BootTime();
    ASSERT_GT(boot, 0);
    const testclock::Seconds childStarted = testclock::StartOf(child.pid());
    ASSERT_GT(childStarted, boot);
    struct Leftover {
        std::string name;
        // Its last write; none: written just now.
        std::optional<testclock::Seconds> written;
        bool stale;
    };
    const std::vector<Leftover> leftovers = {
        // Written while its maker ran: a write in progress.
        {"highscore.scr.tmp-1-1", std::nullopt, false},
        {"highscore.scr.tmp-" + running + "-1", std::nullopt, false},
        // Written before the system started: the number of a process since
        // the reboot, not of its maker.
        {"highscore.scr.tmp-1-2", boot - 3600, true},
        // Written after the boot but before the process now under the number
        // started (half way between, so on a machine just started too).
        {"highscore.scr.tmp-" + running + "-2", (boot + childStarted) / 2, true},
    };
    Spit(folder.File(), "1,\"Alt\",\"d\"\r\n");
    std::vector<std::string> kept;
    for (const Leftover& l : leftovers) {
        const fs::path path = folder.path() / l.name;
        Spit(path, "halb");
        if (l.written) {
            ASSERT_TRUE(testclock::SetFileTime(path, *l.written)) << l.name;
        }
        if (!l.stale) kept.push_back(l.name);
    }

    ASSERT_TRUE(WriteBestTimeFile(folder.File(), EmptyBestTimes()).ok);
    CheckLeftovers(folder, kept);
}

TEST(BestTimeCounters, CountOneStopsAtTheLargestLong) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t before, after;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {41, 42}, {-1, 0}, {max - 1, max}, {max, max}}) {
        rules::Long counter = c.before;
        rules::CountOne(counter);
        EXPECT_EQ(counter, c.after) << c.before;
    }
}

TEST(BestTimeCounters, TheTableHoldsTheListAndKeepsTheRunCounters) {
    const BestTimeList list = ParseBestTimes(Slurp(kFixtures + "full_list_31_lines.scr"));
    rules::TableState table;
    table.GamesSinceStart = 3;
    table.WinsSinceStart = 2;
    rules::BestTimeList& stored = table;
    stored = list;
    EXPECT_EQ(table.BestSeconds(30), 1800);
    EXPECT_EQ(table.BestName(1), "Name 1, mit Komma");
    EXPECT_EQ(table.GamesTotal, 2147483647);
    EXPECT_EQ(table.GamesSinceStart, 3);
    EXPECT_EQ(table.WinsSinceStart, 2);
    EXPECT_EQ(static_cast<const BestTimeList&>(table), list);
}

}  // namespace
}  // namespace besttimes
