/*
 * Records what the default sink plays and dates the first loud frame after each Arm(). The
 * constructor opens the stream and starts Record(), whose thread leaves its results under the
 * mutex for Onset() and LastSound() to poll. Arm() belongs before the sound is started, as it
 * discards the onset found earlier.
 */
#include "sink_onset.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bench {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// One millisecond of the monitor's frames a read.
constexpr int kFramesPerRead = kRate / 1000;
// Louder than this on either channel counts as sound: well above the dither
// of a resampler, far below the quietest start of a game's sound.
constexpr int kThreshold = 64;
}  // namespace

SinkOnset::SinkOnset() {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = kRate;
    sampleFormat.channels = kChannels;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = kFramesPerRead * kChannels * 2;
    int error = 0;
    stream_ = pa_simple_new(nullptr, "sound latency", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                            "the sink's monitor", &sampleFormat, nullptr, &attr, &error);
    if (stream_ == nullptr) {
        error_ = pa_strerror(error);
        return;
    }
    ok_ = true;
    thread_ = std::thread([this] { Record(); });
}

SinkOnset::~SinkOnset() {
    stop_ = true;
    // Record() reads from the stream until it returns, so the join has to come before the free.
    if (thread_.joinable()) thread_.join();
    if (stream_ != nullptr) pa_simple_free(stream_);
}

void SinkOnset::Record() {
    std::vector<std::int16_t> piece(kFramesPerRead * kChannels);
    while (!stop_) {
        int error = 0;
        if (pa_simple_read(stream_, piece.data(), piece.size() * 2, &error) < 0) return;
        const Clock::time_point arrived = Clock::now();
        int loud = -1;
        for (int f = 0; f < kFramesPerRead && loud < 0; ++f) {
            for (int c = 0; c < kChannels; ++c) {
                if (std::abs(piece[f * kChannels + c]) > kThreshold) loud = f;
            }
        }
        if (loud < 0) continue;
        // The stamp stands for the end of the piece: with frame 10 of 44 the first loud one, 34
        // frames follow, so 770 microseconds come off.
        const auto after = std::chrono::microseconds(static_cast<long long>(kFramesPerRead - loud) *
                                                     1000000 / kRate);
        std::lock_guard<std::mutex> lock(mutex_);
        // Updated whether armed or not, so a caller can wait for silence before arming.
        lastSound_ = arrived;
        if (armed_ && !onset_) onset_ = arrived - after;
    }
}

void SinkOnset::Arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    onset_.reset();
    armed_ = true;
}

std::optional<Clock::time_point> SinkOnset::Onset() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The time itself stays until the next Arm(), so asking again gives the same answer.
    if (onset_) armed_ = false;
    return onset_;
}

Clock::time_point SinkOnset::LastSound() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSound_;
}

}  // namespace bench
