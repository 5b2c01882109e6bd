#pragma once
// Between the toolkit and the sound library it loads on demand: the library
// exports one function, kMakeSoundPlayer, that makes its player.

#include <string>
#include <vector>

namespace tk {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // The files (full paths) read and an output opened for each, so that a
    // later Play starts without delay. False where no sound can be made here.
    virtual bool Prepare(const std::vector<std::string>& files) = 0;
    // Starts the file from its first sample; one still sounding goes on.
    virtual void Play(const std::string& file) = 0;
};

// The library's file name, and the name of the function it exports.
inline constexpr const char* kSoundLibraryName = "libdoppelpatience-sound.so";
inline constexpr const char* kMakeSoundPlayer = "doppelpatience_make_sound_player";
using MakeSoundPlayer = SoundPlayer* (*)();

}  // namespace tk
