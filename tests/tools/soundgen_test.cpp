// The committed sounds are exactly what soundgen makes, and they are what a
// quick player needs: each starts at once, the frequent ones are over
// before the next click, none clips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/sound_names.h"
#include "support/temp_folder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned Little(const std::string& bytes, std::size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(Soundgen, MakesDataByteForByte) {
    testfiles::TempFolder out("soundgen");
    const std::string command = std::string(SOUNDGEN_EXE) + " '" + out.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::size_t made = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
        (void)entry;
        ++made;
    }
    EXPECT_EQ(made, std::size(display::kSounds)) << "only the game's sounds";
    for (const char* name : display::kSounds) {
        const std::string file = name + 1;
        const std::string committed = ReadAll(std::filesystem::path(DOPPEL_DATA) / file);
        EXPECT_FALSE(committed.empty()) << file << " is missing in data/";
        EXPECT_TRUE(committed == ReadAll(out.path() / file)) << file << " differs from soundgen's";
    }
}

TEST(Soundgen, EachSoundStartsAtOnceIsShortAndDoesNotClip) {
    struct Case {
        const char* name;
        int longestMs;
    };
    // The sounds of frequent actions end before a quick player's next
    // click; the end of a game may take most of a second.
    const Case cases[] = {
        {display::kSoundStockTurn, 60}, {display::kSoundHeld, 100},
        {display::kSoundRefused, 200},  {display::kSoundFoundation, 200},
        {display::kSoundTurnOver, 300}, {display::kSoundLost, 1000},
        {display::kSoundWon, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wav = ReadAll(std::filesystem::path(DOPPEL_DATA) / (c.name + 1));
        ASSERT_GT(wav.size(), 44u);
        // PCM, one channel, 44100 Hz, 16 bits: what every sound server takes
        // without converting.
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Little(wav, 20, 2), 1u);
        EXPECT_EQ(Little(wav, 22, 2), 1u);
        EXPECT_EQ(Little(wav, 24, 4), 44100u);
        EXPECT_EQ(Little(wav, 34, 2), 16u);
        ASSERT_EQ(wav.substr(36, 4), "data");
        const std::size_t count = Little(wav, 40, 4) / 2;
        ASSERT_EQ(wav.size(), 44 + count * 2);
        std::vector<int> samples;
        for (std::size_t i = 0; i < count; ++i) {
            samples.push_back(static_cast<std::int16_t>(Little(wav, 44 + 2 * i, 2)));
        }
        EXPECT_LE(samples.size() * 1000 / 44100, static_cast<std::size_t>(c.longestMs));
        // Heard within the first millisecond: the latency is the output's alone.
        std::size_t first = 0;
        while (first < samples.size() && std::abs(samples[first]) < 100) ++first;
        EXPECT_LT(first, 44u) << "silent at its start";
        int peak = 0;
        for (const int s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 8000) << "too quiet to hear over speech";
        EXPECT_LT(peak, 32000) << "at full scale: clipped";
        // Fades out rather than stops: no click at the end.
        EXPECT_LT(std::abs(samples.back()), 100);
    }
}

}  // namespace
