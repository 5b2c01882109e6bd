// How much processor time the program takes while the name entry waits: wins a
// game, leaves the entry waiting for the given seconds (10 unless told), then
// presses Enter. Not a test; run it by hand under a timer of the system:
//   QT_QPA_PLATFORM=offscreen /usr/bin/time -v build/tests/game/name_wait_idle 10
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game_window.h"
#include "winnable_deal.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    QApplication app(argc, argv);
    gamewindow::GameWindow w;
    // The real clock ticks during the wait, as in the running game.
    w.m().Timer1.SetEnabled(true);
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
    gamewindow::SetNearlyWon(w.t(), 100);
    w.m().RefreshTable();

    std::clock_t cpuAtWait = 0;
    QElapsedTimer wall;
    QTimer::singleShot(0, [&] {
        cpuAtWait = std::clock();
        wall.start();
    });
    QTimer::singleShot(seconds * 1000, [&] {
        w.TypeName("Messung");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    const double cpu = static_cast<double>(std::clock() - cpuAtWait) / CLOCKS_PER_SEC;
    std::printf("waited %.1f s, processor time during the wait %.3f s, entry stored: %s\n",
                static_cast<double>(wall.elapsed()) / 1000.0, cpu,
                w.t().BestName(1) == "Messung" ? "yes" : "no");
    return 0;
}
