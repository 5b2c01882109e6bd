#pragma once
// The game's sounds as samples: 16-bit mono at kRate, made with integer
// arithmetic alone, so that every machine makes the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;

// The samples of the sound with that file name ("\Ton_Ablage.wav");
// empty for a name the game does not have.
std::vector<std::int16_t> SamplesOf(const std::string& name);

// The samples as a WAV file: RIFF, PCM, one channel, 16 bits, kRate.
std::string EncodeWav(const std::vector<std::int16_t>& samples);

}  // namespace soundgen
