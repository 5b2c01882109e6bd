// The main of the benchmarks that drive the main window: the widgets paint
// into memory on Qt's offscreen platform, so no screen is needed; its screen
// has a usual desktop's size, which the table at 1x fits.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" DOPPEL_OFFSCREEN_SCREEN, 1);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
