// How long the table takes to redraw: the refresh of every slot from the
// state, the refresh with a full repaint of the window, and a click on a
// column as the player makes it. Runs on Qt's offscreen platform.
//   bench_refresh --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>

#include "display/table_display.h"
#include "shell/form_main.h"

namespace {

using rules::Integer;
using rules::TableState;

// A crowded table: every column with face-down cards and a long face-up run,
// every foundation filled, waste and stock holding cards. `shift` changes
// every card code and `fewer` every count, so two such tables share no
// picture and no place in any column.
TableState CrowdedTable(int shift, int fewer) {
    TableState t;
    auto code = [shift](int n) { return static_cast<Integer>((n + shift) % 52 + 1); };
    for (int c = 1; c <= rules::kColumns; ++c) {
        const int hidden = 4 + c % 6 - fewer;
        const int open = 13 - c % 4 - fewer;
        t.HiddenCount(c) = static_cast<Integer>(hidden);
        for (int d = 1; d <= hidden; ++d) t.HiddenCards(c, d) = code(c + d);
        t.OpenCount(c) = static_cast<Integer>(open);
        for (int r = 1; r <= open; ++r) t.OpenCards(c, r) = code(5 * c + 3 * r);
    }
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = 13 - f % 5 - fewer;
        t.FoundationCount(f) = static_cast<Integer>(n);
        for (int k = 1; k <= n; ++k) t.FoundationCards(f, k) = code(7 * f + k);
    }
    t.DeckCount = 20;
    for (int k = 1; k <= 20; ++k) t.Deck(k) = code(k);
    t.WasteCount = static_cast<Integer>(10 - fewer);
    for (int k = 1; k <= t.WasteCount; ++k) t.WastePile(k) = code(11 * k);
    t.DrawCount = static_cast<Integer>(3 - fewer);
    return t;
}

// The main window loaded from the pictures in data/, shown offscreen.
struct Table {
    Table() {
        tk::testing::SetAppPath(DOPPEL_DATA);
        tk::testing::SetMsgBoxAnswerer([](const std::string&, int) { return tk::vbOK; });
        main.Form_Load();
        main.Show();
        QApplication::processEvents();
        tableSlots = main.Slots();
    }
    ~Table() {
        tk::testing::SetMsgBoxAnswerer(nullptr);
        tk::testing::SetAppPath(std::nullopt);
    }
    // The whole window painted anew, child widgets included.
    void Repaint() {
        main.form.Native()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }

    shell::Form_Main main;
    display::TableSlots tableSlots;
    display::PictureCache pictures;
    QImage frame{main.form.Native()->size(), QImage::Format_RGB32};
};

// The same crowded table again and again: every slot gets what it already shows.
void BM_RefreshTable_Unchanged(benchmark::State& state) {
    Table table;
    TableState crowded = CrowdedTable(0, 0);
    for (auto _ : state) display::RefreshTable(crowded, table.tableSlots, table.pictures);
}
BENCHMARK(BM_RefreshTable_Unchanged)->Unit(benchmark::kMicrosecond);

// Two crowded tables in turn: every slot changes at every refresh.
void BM_RefreshTable_Alternating(benchmark::State& state) {
    Table table;
    TableState crowded[2] = {CrowdedTable(0, 0), CrowdedTable(2, 1)};
    int i = 0;
    for (auto _ : state) {
        display::RefreshTable(crowded[i], table.tableSlots, table.pictures);
        i ^= 1;
    }
}
BENCHMARK(BM_RefreshTable_Alternating)->Unit(benchmark::kMicrosecond);

// Two crowded tables in turn, each refresh followed by a full repaint.
void BM_RefreshAndRepaint_Alternating(benchmark::State& state) {
    Table table;
    TableState crowded[2] = {CrowdedTable(0, 0), CrowdedTable(2, 1)};
    int i = 0;
    for (auto _ : state) {
        display::RefreshTable(crowded[i], table.tableSlots, table.pictures);
        table.Repaint();
        i ^= 1;
    }
}
BENCHMARK(BM_RefreshAndRepaint_Alternating)->Unit(benchmark::kMicrosecond);

// Two crowded tables in turn, each refresh followed by the event loop painting
// what the refresh marked dirty, as the running game does.
void BM_RefreshAndEventLoopPaint_Alternating(benchmark::State& state) {
    Table table;
    TableState crowded[2] = {CrowdedTable(0, 0), CrowdedTable(2, 1)};
    int i = 0;
    for (auto _ : state) {
        display::RefreshTable(crowded[i], table.tableSlots, table.pictures);
        QApplication::processEvents();
        i ^= 1;
    }
}
BENCHMARK(BM_RefreshAndEventLoopPaint_Alternating)->Unit(benchmark::kMicrosecond);

// A click on column 4's run of a crowded table, then a full repaint: the
// clicks select and deselect it in turn, showing and hiding the pointer.
void BM_ColumnClick_SelectDeselect(benchmark::State& state) {
    Table table;
    table.main.table = CrowdedTable(0, 0);
    table.main.RefreshTable();
    for (auto _ : state) {
        table.main.Iv1_Click(3);
        table.Repaint();
    }
    if (table.main.table.Selected(4) != (state.iterations() % 2 == 1)) {
        state.SkipWithError("the clicks did not toggle the selection");
    }
}
BENCHMARK(BM_ColumnClick_SelectDeselect)->Unit(benchmark::kMicrosecond);

}  // namespace
