#pragma once
// The measurement both sound programs make: `play` starts the sound (a key
// to the game, play() to the floor's QSoundEffect), the time from just
// before it to the first sample at the sink is one run. The event loop runs
// while it waits, as the sound's output is fed from it.

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "sink_onset.h"

namespace bench {

// Runs the event loop until `done` or `patience` has passed; whether done.
inline bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const Clock::time_point until = Clock::now() + patience;
    while (Clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (done()) return true;
    }
    return done();
}

// `runs` times: the sink silent for 150 ms, `play`, the onset. Prints each
// latency in milliseconds, then the median and the largest; returns the
// number of runs with no sound at all within a second.
// `before` runs ahead of each run, untimed.
inline int MeasureLatency(const char* what, int runs, const std::function<void()>& play,
                          const std::function<void(int run)>& before = {}) {
    SinkOnset sink;
    if (!sink.Ok()) {
        std::fprintf(stderr, "%s: no sound server to record from: %s\n", what,
                     sink.Error().c_str());
        return runs;
    }
    // The recording under way, then one sound untimed: the first sound a
    // new recording of the null sink sees comes anywhere from at once to
    // well over a second late, the floor's as the game's (the sink renders
    // in long blocks until its first input asks for short ones); the runs
    // after it measure the programs, not the sink.
    RunEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    if (before) before(0);
    RunEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    sink.Arm();
    const Clock::time_point warm = Clock::now();
    play();
    if (RunEventsUntil([&] { return sink.Onset().has_value(); }, std::chrono::seconds(2))) {
        std::printf("%s, waking the sink: %.1f ms\n", what,
                    std::chrono::duration<double, std::milli>(*sink.Onset() - warm).count());
    } else {
        std::printf("%s, waking the sink: no sound within 2 s\n", what);
    }
    std::vector<double> ms;
    int missed = 0;
    std::printf("%s, run by run:", what);
    for (int i = 0; i < runs; ++i) {
        if (before) before(i + 1);
        RunEventsUntil(
            [&] { return Clock::now() - sink.LastSound() > std::chrono::milliseconds(150); },
            std::chrono::seconds(3));
        sink.Arm();
        const Clock::time_point pressed = Clock::now();
        play();
        if (!RunEventsUntil([&] { return sink.Onset().has_value(); }, std::chrono::seconds(1))) {
            ++missed;
            std::printf(" -");
            continue;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(*sink.Onset() - pressed).count());
        std::printf(" %.1f", ms.back());
    }
    std::printf("\n");
    std::sort(ms.begin(), ms.end());
    std::printf("%s: %zu runs, median %.1f ms, largest %.1f ms, %d without sound\n", what,
                ms.size(), ms.empty() ? 0.0 : ms[ms.size() / 2], ms.empty() ? 0.0 : ms.back(),
                missed);
    return missed;
}

}  // namespace bench
