// The table's size changing, from the step to the repainted window, beside a
// floor built for the purpose: a bare window of the main window's shape whose
// 150 labels show card pictures, which resizes itself and smooth-scales every
// label's picture to the new size, then repaints. Each measured step goes from
// one size to the other; the way back is left out of the time, so every step
// meets no picture drawn for its size yet, as a player's first step to it.
//   zoom step     tk::SetZoom, as Ctrl+Plus does: 1 -> 1.25, 1.75 -> 2, 3 -> 4,
//                 to the window repainted with the cards scaled from those at
//                 hand where no file fits (drawn for the size once it rests)
//   fitted resize the window resized with "An Fenster anpassen" chosen, to
//                 the window repainted in the same way
//   bench_zoom --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/program_folder.h"
#include "shell/form_main.h"

namespace {

using benchfolder::ProgramFolder;
using benchfolder::ShowStill;

// The floor: a window of 822 x 520 layout pixels with 150 card labels in the
// table's rows and four buttons.
class Floor {
  public:
    Floor() {
        window_.setStyleSheet(QStringLiteral("background: #004000"));
        for (int i = 0; i < 13; ++i) {
            cards_.emplace_back(QString::fromStdString(std::string(DOPPEL_DATA) + "/Herz_" +
                                                       std::to_string(i + 1) + ".bmp"));
        }
        for (int i = 0; i < 150; ++i) labels_.push_back(new QLabel(&window_));
        for (int i = 0; i < 4; ++i) buttons_.push_back(new QPushButton(QStringLiteral("Knopf"), &window_));
        Size(1.0);
        window_.show();
        QApplication::processEvents();
    }
    void Size(double z) {
        const auto px = [z](double layout) { return static_cast<int>(std::lround(layout * z)); };
        window_.resize(px(822), px(520));
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const int column = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
            labels_[i]->setGeometry(px(8 + 80 * column), px(8 + 16 * row), px(72), px(96));
            labels_[i]->setPixmap(cards_[i % cards_.size()].scaled(
                px(72), px(96), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            buttons_[i]->setGeometry(px(8 + 120 * static_cast<int>(i)), px(496), px(81), px(17));
        }
        window_.repaint();
    }

  private:
    QWidget window_;
    std::vector<QPixmap> cards_;
    std::vector<QLabel*> labels_;
    std::vector<QPushButton*> buttons_;
};

// The main window with a game dealt, on the screen; the player's options
// kept in the benchmark's own folder.
struct Game {
    Game() {
        setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
        main = std::make_unique<shell::Form_Main>();
        ShowStill(*main);
        main->Command1_Click();
        QApplication::processEvents();
    }
    void Repainted() {
        main->form.Native()->repaint();
        QApplication::processEvents();
    }
    ProgramFolder folder;
    std::unique_ptr<shell::Form_Main> main;
};

const double kSteps[][2] = {{1, 1.25}, {1.75, 2}, {3, 4}};

void BM_ZoomStep_Floor(benchmark::State& state) {
    const double* step = kSteps[state.range(0)];
    Floor floor;
    for (auto _ : state) {
        floor.Size(step[1]);
        state.PauseTiming();
        floor.Size(step[0]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomStep_Floor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ZoomStep_Game(benchmark::State& state) {
    const double* step = kSteps[state.range(0)];
    Game game;
    tk::SetZoom(step[0]);
    game.Repainted();
    for (auto _ : state) {
        tk::SetZoom(step[1]);
        game.Repainted();
        state.PauseTiming();
        // Through a size of its own on the way back, which the cards are
        // drawn for: the next step finds none drawn for its size, as the
        // player's first step to it does.
        tk::SetZoom(step[1] + 0.01);
        game.Repainted();
        tk::SetZoom(step[0]);
        game.Repainted();
        state.ResumeTiming();
    }
    tk::SetZoom(1);
}
BENCHMARK(BM_ZoomStep_Game)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A window dragged from 1100 x 700 to 1180 x 750: the table fitted, 1.34 to
// 1.44 times its layout.
void BM_FittedResize_Floor(benchmark::State& state) {
    Floor floor;
    for (auto _ : state) {
        floor.Size(750.0 / 520);
        state.PauseTiming();
        floor.Size(1100.0 / 822);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FittedResize_Floor)->Unit(benchmark::kMillisecond);

void BM_FittedResize_Game(benchmark::State& state) {
    Game game;
    game.main->view.SetFitToWindow(true);
    QWidget* window = game.main->form.Native();
    window->resize(1100, 700);
    game.Repainted();
    for (auto _ : state) {
        window->resize(1180, 750);
        game.Repainted();
        state.PauseTiming();
        window->resize(1100, 700);
        game.Repainted();
        state.ResumeTiming();
    }
    game.main->view.SetFitToWindow(false);
}
BENCHMARK(BM_FittedResize_Game)->Unit(benchmark::kMillisecond);

}  // namespace
