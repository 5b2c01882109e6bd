// What carrying cards costs: one motion step of a carried run of twelve
// cards, from the pointer's event as the window system hands it over to the
// cards painted at their new place, at the player's size 1 and 3 (a frame at
// 60 Hz gives 16.7 ms); the pixels a step paints outside the run's old and
// new places (counter px_outside, 0 when only those are drawn) and those it
// paints in all (px_painted, per step); and the heap
// in use after 1000 whole drags against after the first ten (counter
// heap_growth_KB). Runs on Qt's offscreen platform, or on the one that
// QT_QPA_PLATFORM names: with xcb under an X server, each step's paint goes
// through the server too.
//   bench_drag --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "display/table_display.h"
#include "shell/form_main.h"

namespace {

using rules::Integer;

// Paint events on the canvas, with the region each repaints.
struct PaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The main window shown offscreen at the player's size, with column 1
// holding a run from the Kreuz king down to the Herz 2 over four face-down
// cards, and an Herz 7 alone in column 2, which takes nothing of it.
struct Table {
    explicit Table(double zoom) {
        tk::testing::SetAppPath(DOPPEL_DATA);
        tk::testing::SetMsgBoxAnswerer([](const std::string&, int) { return tk::vbOK; });
        main.Form_Load();
        // After the start-up, which gives the window the player's own size.
        tk::SetZoom(zoom);
        main.Timer1.SetEnabled(false);
        main.Show();
        rules::TableState& t = main.table;
        t.DrawCount = 3;
        t.HiddenCount(1) = 4;
        for (int d = 1; d <= 4; ++d) t.HiddenCards(1, d) = static_cast<Integer>(20 + d);
        t.OpenCount(1) = 12;
        // Row 12 is the deepest card: Kreuz king (52), then Herz queen (12),
        // Kreuz jack (50) ... down to the Herz 2 (2) as the exposed card.
        for (int r = 1; r <= 12; ++r) {
            const int rank = r + 1;
            t.OpenCards(1, r) = static_cast<Integer>(r % 2 == 1 ? rank : 39 + rank);
        }
        t.OpenCount(2) = 1;
        t.OpenCards(2, 1) = 7;
        main.RefreshTable();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        canvas = main.form.Canvas();
        window = canvas->window()->windowHandle();
    }
    ~Table() {
        tk::SetZoom(1.0);
        tk::testing::SetMsgBoxAnswerer(nullptr);
        tk::testing::SetAppPath(std::nullopt);
    }

    // The pointer's event as the window system delivers it, at a place of the
    // canvas in its pixels.
    void Pointer(QEvent::Type type, QPoint at) {
        const QPoint global = canvas->mapToGlobal(at);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        timestamp += 16;
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::LeftButton,
                            type, Qt::NoModifier, timestamp);
    }
    // A point on the run's deepest card, and one over column 2, in pixels.
    QPoint RunPoint() {
        const tk::Image& deepest = main.Iv(12)(0);
        return Px(deepest.Left() + 540, deepest.Top() + 120);
    }
    QPoint ColumnTwo() const { return Px(display::ColumnLeft(2) + 540, 2500); }
    QPoint Px(int x, int y) const {
        const double zoom = tk::Zoom();
        return {static_cast<int>(x * zoom / tk::kTwipsPerPixel),
                static_cast<int>(y * zoom / tk::kTwipsPerPixel)};
    }
    // The run, lifted and carried a little way.
    void Lift(QPoint at) {
        Pointer(QEvent::MouseButtonPress, at);
        Pointer(QEvent::MouseMove, at + QPoint(0, 30));
        QApplication::processEvents();
    }

    shell::Form_Main main;
    QWidget* canvas = nullptr;
    QWindow* window = nullptr;
    int timestamp = 0;
};

// One motion step of the carried run, 7 pixels right and 5 down or back,
// with the paint it causes; the run never leaves column 1, so the pointer
// marks nothing. The size is state.range(0).
void BM_DragMotionStep(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(0));
    Table table(zoom);
    const QPoint start = table.RunPoint();
    table.Lift(start);
    if (!table.main.form.Carrying()) {
        state.SkipWithError("the run was not lifted");
        return;
    }
    // Where the copies stand, in pixels: the run's slots as they stood,
    // moved with the pointer.
    QRect run;
    for (int r = 12; r >= 1; --r) {
        // The run was lifted: its slots show what is left, so the copies'
        // places are the rows as the table had them.
        const int top = 1800 + 4 * 120 + (12 - r) * 240;
        const int height = r == 1 ? 1440 : 240;
        const QPoint topLeft = table.Px(120, top);
        run |= QRect(topLeft, QSize(table.Px(1080, height).x(), table.Px(1080, height).y()));
    }
    PaintRecorder recorder;
    table.canvas->installEventFilter(&recorder);
    QPoint at = start + QPoint(0, 30);
    double outside = 0, painted = 0;
    bool forth = true;
    for (auto _ : state) {
        const QPoint step = forth ? QPoint(7, 5) : QPoint(-7, -5);
        const QRect from = run.translated(at - start);
        recorder.painted = QRegion();
        at += step;
        table.Pointer(QEvent::MouseMove, at);
        QApplication::processEvents();
        const QRegion beyond = recorder.painted - (QRegion(from) | QRegion(from.translated(step)));
        for (const QRect& r : beyond) outside += r.width() * r.height();
        for (const QRect& r : recorder.painted) painted += r.width() * r.height();
        forth = !forth;
    }
    table.canvas->removeEventFilter(&recorder);
    table.Pointer(QEvent::MouseButtonRelease, at);
    QApplication::processEvents();
    state.counters["px_outside"] = outside;
    // The window's pixels a step paints, which grow with the size.
    state.counters["px_painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragMotionStep)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// 1000 drags of the run onto column 2, which refuses it, so that each puts
// it back and the next lifts the same run: the heap after them against the
// heap after the first ten.
void BM_ThousandDrags_HeapGrowth(benchmark::State& state) {
    Table table(1.0);
    const QPoint start = table.RunPoint();
    const QPoint target = table.ColumnTwo();
    auto drag = [&table, start, target] {
        table.Lift(start);
        for (int i = 1; i <= 8; ++i) {
            table.Pointer(QEvent::MouseMove, start + (target - start) * i / 8);
            QApplication::processEvents();
        }
        table.Pointer(QEvent::MouseButtonRelease, target);
        QApplication::processEvents();
    };
    double growth = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) drag();
        const std::size_t before = HeapInUse();
        for (int i = 0; i < 1000; ++i) drag();
        growth = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / 1024;
    }
    if (table.main.table.OpenCount(1) != 12) state.SkipWithError("a drag moved the run");
    state.counters["heap_growth_KB"] = growth;
}
BENCHMARK(BM_ThousandDrags_HeapGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

