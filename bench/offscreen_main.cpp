// The main of the benchmarks that drive the main window: the widgets paint
// into memory on Qt's offscreen platform, so no screen is needed; its screen
// has a usual desktop's size, which the table at 1x fits.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    // Offscreen on a 1920 x 1200 screen, unless the caller names another
    // platform (bench_drag is also measured on xcb under Xvfb).
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" DOPPEL_OFFSCREEN_SCREEN, 0);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
