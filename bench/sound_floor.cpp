// The floor for the sounds' latency: a bare program that uploads the game's
// stock-turn sound to the sound server's cache and plays it from there, the
// least a program can do to make a sound; measured as the game is
// (sound_latency.h). No window, no toolkit, no sound library of the game.
//   sound_floor WAV_FILE [RUNS]
#include <pulse/context.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <QCoreApplication>
#include <cstdlib>

#include "sound_latency.h"
#include "toolkit/sound/wav_file.h"

namespace {

void Signal(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

}  // namespace

int main(int argc, char** argv) {
    // Only for its event loop, which the measurement turns as the game's does.
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_floor WAV_FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    soundfile::Wav wav;
    if (!soundfile::ReadWav(argv[1], wav)) {
        std::fprintf(stderr, "sound_floor: %s is no WAV file\n", argv[1]);
        return 1;
    }
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    pa_context* context = pa_context_new(pa_threaded_mainloop_get_api(loop), "sound floor");
    pa_context_set_state_callback(
        context, [](pa_context*, void* l) { Signal(static_cast<pa_threaded_mainloop*>(l)); }, loop);
    pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_start(loop);
    pa_threaded_mainloop_lock(loop);
    while (pa_context_get_state(context) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
            std::fprintf(stderr, "sound_floor: no sound server\n");
            return 1;
        }
        pa_threaded_mainloop_wait(loop);
    }
    pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, wav.rate, static_cast<std::uint8_t>(wav.channels)};
    const std::size_t bytes = wav.samples.size() * 2;
    pa_stream* stream = pa_stream_new(context, "sound-floor", &sampleFormat, nullptr);
    pa_stream_set_state_callback(
        stream, [](pa_stream*, void* l) { Signal(static_cast<pa_threaded_mainloop*>(l)); }, loop);
    pa_stream_connect_upload(stream, bytes);
    while (pa_stream_get_state(stream) != PA_STREAM_READY) pa_threaded_mainloop_wait(loop);
    pa_stream_write(stream, wav.samples.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE);
    pa_stream_finish_upload(stream);
    while (pa_stream_get_state(stream) == PA_STREAM_READY) pa_threaded_mainloop_wait(loop);
    pa_stream_unref(stream);
    pa_threaded_mainloop_unlock(loop);

    const int missed = bench::MeasureLatency("floor", runs, [&] {
        pa_threaded_mainloop_lock(loop);
        pa_operation_unref(pa_context_play_sample(context, "sound-floor", nullptr, PA_VOLUME_NORM,
                                                  nullptr, nullptr));
        pa_threaded_mainloop_unlock(loop);
    });
    pa_threaded_mainloop_stop(loop);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_threaded_mainloop_free(loop);
    return missed == 0 ? 0 : 1;
}
