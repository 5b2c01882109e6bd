// The sound library: the game's sounds through the sound server's sample
// cache (PulseAudio's, which PipeWire's server speaks too). Each sound is
// uploaded to the server once; playing it is then one short message, and
// the server mixes it in at once, with no stream to open. Loaded by the
// toolkit only where sounds are wanted, so the game without sounds never
// loads the sound server's client library.
//
// A machine without a sound server stays silent: the connection is tried
// once, without starting a server, and every later sound is dropped.
#include <pulse/context.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/sound/wav_file.h"
#include "toolkit/sound_player.h"

namespace {

class PulseSoundPlayer final : public tk::SoundPlayer {
  public:
    PulseSoundPlayer() {
        loop_ = pa_threaded_mainloop_new();
        if (loop_ == nullptr) return;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Doppelpatience");
        if (context_ == nullptr) return;
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return;
        if (pa_threaded_mainloop_start(loop_) < 0) return;
        pa_threaded_mainloop_lock(loop_);
        WaitWhile([this] {
            const pa_context_state_t state = pa_context_get_state(context_);
            return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
        });
        ready_ = pa_context_get_state(context_) == PA_CONTEXT_READY;
        pa_threaded_mainloop_unlock(loop_);
    }

    ~PulseSoundPlayer() override {
        if (loop_ != nullptr) pa_threaded_mainloop_stop(loop_);
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_ != nullptr) pa_threaded_mainloop_free(loop_);
    }
    PulseSoundPlayer(const PulseSoundPlayer&) = delete;
    PulseSoundPlayer& operator=(const PulseSoundPlayer&) = delete;

    bool Prepare(const std::vector<std::string>& files) override {
        if (!ready_) return false;
        for (const std::string& file : files) Upload(file);
        return true;
    }

    void Play(const std::string& file) override {
        if (!ready_) return;
        const auto found = names_.find(file);
        // A sound not prepared is uploaded now: this once a little late.
        const std::string name = found != names_.end() ? found->second : Upload(file);
        if (name.empty()) return;
        pa_threaded_mainloop_lock(loop_);
        if (pa_operation* o = pa_context_play_sample(context_, name.c_str(), nullptr,
                                                     PA_VOLUME_NORM, nullptr, nullptr)) {
            pa_operation_unref(o);
        }
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    // With the loop locked: waits while `waiting` holds, for a second at
    // most. A server that answers too slowly leaves the game silent rather
    // than keep the table waiting; its later answers find nobody waiting.
    template <typename Waiting>
    void WaitWhile(Waiting waiting) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (waiting() && std::chrono::steady_clock::now() < until) {
            pa_threaded_mainloop_unlock(loop_);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            pa_threaded_mainloop_lock(loop_);
        }
    }

    // The file in the server's cache, under a name that its bytes decide:
    // two games of the same version share one copy, another version's
    // sounds never stand in for these. Empty where that fails.
    std::string Upload(const std::string& file) {
        const auto found = names_.find(file);
        if (found != names_.end()) return found->second;
        names_[file] = "";
        soundfile::Wav wav;
        if (!soundfile::ReadWav(file, wav)) return "";
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(soundfile::Fingerprint(wav.samples)));
        const std::string name = "doppelpatience-" + std::string(hash);

        pa_sample_spec sampleFormat{};
        sampleFormat.format = PA_SAMPLE_S16LE;
        sampleFormat.rate = wav.rate;
        sampleFormat.channels = static_cast<std::uint8_t>(wav.channels);
        const std::size_t bytes = wav.samples.size() * sizeof(std::int16_t);
        bool done = false;
        pa_threaded_mainloop_lock(loop_);
        pa_stream* stream = pa_stream_new(context_, name.c_str(), &sampleFormat, nullptr);
        if (stream != nullptr) {
            if (pa_stream_connect_upload(stream, bytes) == 0) {
                WaitWhile([stream] { return pa_stream_get_state(stream) == PA_STREAM_CREATING; });
                done = pa_stream_get_state(stream) == PA_STREAM_READY &&
                       pa_stream_write(stream, wav.samples.data(), bytes, nullptr, 0,
                                       PA_SEEK_RELATIVE) == 0 &&
                       pa_stream_finish_upload(stream) == 0;
                // The upload ends when the server has the whole sound.
                if (done)
                    WaitWhile([stream] { return pa_stream_get_state(stream) == PA_STREAM_READY; });
                done = done && pa_stream_get_state(stream) == PA_STREAM_TERMINATED;
                if (!done) pa_stream_disconnect(stream);
            }
            pa_stream_unref(stream);
        }
        pa_threaded_mainloop_unlock(loop_);
        if (!done) return "";
        names_[file] = name;
        return name;
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool ready_ = false;
    // Each file's name in the server's cache; empty for one that failed.
    std::map<std::string, std::string> names_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) tk::SoundPlayer*
doppelpatience_make_sound_player() {
    return new PulseSoundPlayer();
}
