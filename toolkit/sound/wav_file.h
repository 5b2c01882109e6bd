#pragma once
// The game's WAV files read for the sound server: PCM, 16 bits, one or two
// channels, any rate; the chunks that do not matter (LIST, fact) skipped.

#include <cstdint>
#include <string>
#include <vector>

namespace soundfile {

struct Wav {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<std::int16_t> samples;  // the channels interleaved
};

// False for a file that is missing or not such a WAV file.
bool ReadWav(const std::string& path, Wav& out);
// A 64-bit FNV-1a of the samples' bytes: the sound's name in the server.
std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples);

}  // namespace soundfile
