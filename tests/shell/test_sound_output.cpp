// The real sound library on a machine without sound: loaded when sounds are
// wanted, and then silent, with no box and nothing on the terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/sound_names.h"
#include "support/temp_folder.h"
#include "toolkit/sound.h"
#include "toolkit/sound_player.h"
#include "toolkit/toolkit.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Loaded(const char* library) {
    return ReadAll("/proc/self/maps").find(library) != std::string::npos;
}

void RunEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

TEST(SoundOutput, NoSoundServerNoDeviceSilentAndSaysNothing) {
    testfiles::TempFolder runtime("sound");
    // No sound server to reach, and none started for the game.
    setenv("PULSE_SERVER", ("unix:" + (runtime.path() / "none").string()).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    tk::testing::SetAppPath(std::string(DOPPEL_PROGRAM_DIR));
    std::vector<std::string> boxes;
    tk::testing::SetMsgBoxAnswerer([&boxes](const std::string& text, int) {
        boxes.push_back(text);
        return tk::vbOK;
    });

    tk::SetSoundChoice(false);
    tk::PlaySound(display::kSoundStockTurn);
    EXPECT_FALSE(Loaded(tk::kSoundLibraryName)) << "sounds off: no sound library loaded";

    // What the game writes on the terminal, caught in a file.
    const std::string caught = (runtime.path() / "stderr").string();
    fflush(stderr);
    const int terminal = dup(2);
    const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    tk::SetSoundChoice(true);
    tk::PrepareSounds(
        std::vector<std::string>(std::begin(display::kSounds), std::end(display::kSounds)));
    for (const char* sound : display::kSounds) tk::PlaySound(sound);
    RunEventsFor(500);
    fflush(stderr);
    dup2(terminal, 2);
    close(file);
    close(terminal);

    EXPECT_TRUE(Loaded(tk::kSoundLibraryName)) << "the test did not reach the real library";
    EXPECT_EQ(ReadAll(caught), "");
    EXPECT_TRUE(boxes.empty());
    tk::SetSoundChoice(std::nullopt);
    tk::testing::SetMsgBoxAnswerer(nullptr);
    tk::testing::SetAppPath(std::nullopt);
}

}  // namespace
