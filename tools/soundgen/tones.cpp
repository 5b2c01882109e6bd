#include "tools/soundgen/tones.h"

#include <algorithm>
#include <cstdlib>

#include "display/sound_names.h"

namespace soundgen {

namespace {

// A note: its pitch in hertz, its loudness (of 32767), where it starts and
// how long it sounds, in milliseconds. Each note rises over 2 ms and fades
// to nothing by its end, so no note clicks.
struct Note {
    int hertz;
    int loudness;
    int startMs;
    int lengthMs;
    // Hertz the pitch glides by over the note (the turn-over's sweep).
    int glide = 0;
    // Loudness of a rustle of noise under the note (the card's flick).
    int noise = 0;
};

int Samples(int ms) { return ms * kRate / 1000; }

// sin(2π·phase/2^32) in 1/32768ths, from a parabola over each half-turn: a
// soft tone with a faint third harmonic, the same on every machine.
std::int32_t Sine(std::uint32_t phase) {
    const std::int64_t p = static_cast<std::int32_t>(phase) >> 16;  // -32768 … 32767
    const std::int64_t y = 4 * p * (32768 - std::llabs(p)) / 32768;
    return static_cast<std::int32_t>(-y);  // the parabola of the half-turn after 0 is negative
}

// Loudness over the note's life, of 65536: a 2 ms rise, then a fall that is
// steep at first and slow at the end, as a struck string's.
std::int64_t Envelope(int i, int length) {
    const int rise = Samples(2);
    if (i < rise) return 65536LL * (i + 1) / rise;
    const std::int64_t left = length - i;
    const std::int64_t span = length - rise;
    return 65536LL * left * left / (span * span);
}

std::vector<std::int16_t> Render(const std::vector<Note>& notes) {
    int end = 0;
    for (const Note& n : notes) end = std::max(end, Samples(n.startMs + n.lengthMs));
    std::vector<std::int32_t> mix(static_cast<std::size_t>(end), 0);
    std::uint32_t noise = 0x2545F491u;
    for (const Note& n : notes) {
        const int start = Samples(n.startMs);
        const int length = Samples(n.lengthMs);
        std::uint32_t phase = 0x80000000u;  // the parabola's zero crossing upwards
        for (int i = 0; i < length; ++i) {
            const std::int64_t hertz = n.hertz + static_cast<std::int64_t>(n.glide) * i / length;
            phase += static_cast<std::uint32_t>((hertz << 32) / kRate);
            std::int64_t value = static_cast<std::int64_t>(Sine(phase)) * n.loudness / 32768;
            if (n.noise != 0) {
                noise = noise * 1664525u + 1013904223u;
                value += (static_cast<std::int64_t>(noise >> 16) - 32768) * n.noise / 32768;
            }
            mix[static_cast<std::size_t>(start + i)] +=
                static_cast<std::int32_t>(value * Envelope(i, length) / 65536);
        }
    }
    std::vector<std::int16_t> out;
    out.reserve(mix.size());
    for (const std::int32_t v : mix) {
        out.push_back(static_cast<std::int16_t>(std::clamp(v, -32767, 32767)));
    }
    return out;
}

// Each sound is short and starts at once: a player who acts fast hears each
// action before the next. The frequent ones (a turn, a run held) are the
// shortest and the quietest; the end of a game takes its time.
std::vector<Note> NotesOf(const std::string& name) {
    using namespace display;
    if (name == kSoundFoundation) return {{1047, 14000, 0, 90}, {1568, 12000, 45, 110}};
    if (name == kSoundRefused) return {{196, 16000, 0, 140}, {185, 9000, 0, 140}};
    if (name == kSoundStockTurn) return {{2637, 5000, 0, 35, 0, 7000}};
    if (name == kSoundHeld) return {{784, 10000, 0, 70}};
    if (name == kSoundTurnOver) return {{392, 11000, 0, 220, 392, 3000}};
    if (name == kSoundLost) {
        return {{440, 14000, 0, 260}, {370, 14000, 220, 260}, {294, 15000, 440, 420}};
    }
    if (name == kSoundWon) {
        return {{523, 12000, 0, 200},
                {659, 12000, 130, 200},
                {784, 12000, 260, 200},
                {1047, 13000, 390, 450},
                {1319, 6000, 390, 450}};
    }
    return {};
}

void Append16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void Append32(std::string& out, std::uint32_t value) {
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

}  // namespace

std::vector<std::int16_t> SamplesOf(const std::string& name) { return Render(NotesOf(name)); }

std::string EncodeWav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Append32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Append32(out, 16);
    Append16(out, 1);  // PCM
    Append16(out, 1);  // one channel
    Append32(out, kRate);
    Append32(out, kRate * 2);  // bytes a second
    Append16(out, 2);          // bytes a frame
    Append16(out, 16);         // bits a sample
    out += "data";
    Append32(out, dataBytes);
    for (const std::int16_t s : samples) Append16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace soundgen
