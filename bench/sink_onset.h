#pragma once
// The moment a sound's first sample reaches the sound server's sink: a
// recording of the sink's monitor through PulseAudio's simple client, read
// in 1 ms pieces on a thread of its own. Each piece is stamped with the
// monotonic clock when it arrives; a sample's own time is that stamp less
// the samples after it in the piece and less the recording's latency as the
// server tells it, so the time is when the sink played the sample, not when
// the recording read it.

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct pa_simple;

namespace bench {

using Clock = std::chrono::steady_clock;

class SinkOnset {
  public:
    // The monitor of the server's default sink ("@DEFAULT_MONITOR@").
    SinkOnset();
    ~SinkOnset();
    SinkOnset(const SinkOnset&) = delete;
    SinkOnset& operator=(const SinkOnset&) = delete;
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    // From now on, the first sample louder than the threshold is looked for.
    void Arm();
    // The time of that sample, once it has come.
    std::optional<Clock::time_point> Onset();
    // When the last piece with sound in it arrived.
    Clock::time_point LastSound();

  private:
    void Record();
    pa_simple* stream_ = nullptr;
    bool ok_ = false;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> armed_{false};
    std::mutex mutex_;
    std::optional<Clock::time_point> onset_;
    Clock::time_point lastSound_{};
    std::thread thread_;
};

}  // namespace bench
