// The sounds: the choice, the listener of the tests, and the sound library
// loaded on first need.
#include "toolkit/sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "toolkit/sound_player.h"
#include "toolkit/toolkit.h"

#ifndef DOPPEL_LIBRARIES_FROM_PROGRAM
#define DOPPEL_LIBRARIES_FROM_PROGRAM "../lib/games/doppelpatience"
#endif

namespace tk {

namespace {

struct Sounds {
    std::optional<bool> choice;
    std::function<void(const std::string&)> listener;
    // Tried once a run: a library missing or a machine without sound stays
    // silent, and is not asked again at every sound.
    bool tried = false;
    SoundPlayer* player = nullptr;
};

Sounds& State() {
    static Sounds sounds;
    return sounds;
}

// Beside the program (a build, an unpacked folder), else in the folder the
// install keeps the game's libraries in, found from the program's folder.
QString LibraryFile() {
    const QString beside = QString::fromStdString(AppPath()) + "/" + kSoundLibraryName;
    if (QFileInfo::exists(beside)) return beside;
    return QString::fromStdString(AppPath()) + "/" DOPPEL_LIBRARIES_FROM_PROGRAM "/" +
           kSoundLibraryName;
}

SoundPlayer* Player() {
    Sounds& s = State();
    if (s.tried) return s.player;
    s.tried = true;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    QLibrary library(LibraryFile());
    const auto make = reinterpret_cast<MakeSoundPlayer>(library.resolve(kMakeSoundPlayer));
    if (make == nullptr) return nullptr;
    s.player = make();
    // The player goes with the application, its connection to the sound
    // server closed; a later application makes its own.
    QObject::connect(app, &QObject::destroyed, [] {
        delete State().player;
        State().player = nullptr;
        State().tried = false;
    });
    return s.player;
}

}  // namespace

void SetSoundChoice(std::optional<bool> on) { State().choice = on; }

bool SoundsWanted() { return State().choice.value_or(ScreenReaderListening()); }

void PrepareSounds(const std::vector<std::string>& backslashNames) {
    if (!SoundsWanted() || State().listener) return;
    SoundPlayer* player = Player();
    if (player == nullptr) return;
    std::vector<std::string> files;
    for (const std::string& name : backslashNames) files.push_back(DataFile(name));
    player->Prepare(files);
}

void PlaySound(const std::string& backslashName) {
    if (!SoundsWanted()) return;
    Sounds& s = State();
    if (s.listener) {
        s.listener(backslashName);
        return;
    }
    if (SoundPlayer* player = Player()) player->Play(DataFile(backslashName));
}

namespace testing {
void SetSoundListener(std::function<void(const std::string&)> listener) {
    State().listener = std::move(listener);
}
}  // namespace testing

}  // namespace tk
