// What drawing the pictures costs where the files do not serve: one card face,
// a back and the whole set (52 faces, back, strip, empty place, pointer) at the
// scales a screen may ask for, as the game draws each once per size.
#include <benchmark/benchmark.h>

#include <string>

#include "cardart/named_picture.h"

namespace {

void BM_Face(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    for (auto _ : state) {
        cardgen::Pixels pixels;
        benchmark::DoNotOptimize(cardgen::DrawNamedPicture("Herz_K.bmp", scale, {}, pixels));
    }
}
BENCHMARK(BM_Face)->Arg(125)->Arg(150)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_WholeSet(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    const char* const suits[] = {"Herz_", "Pick_", "Karo_", "Kreuz_"};
    const char* const ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"};
    for (auto _ : state) {
        cardgen::Pixels pixels;
        for (const char* s : suits) {
            for (const char* r : ranks) {
                cardgen::DrawNamedPicture(std::string(s) + r + ".bmp", scale, {}, pixels);
            }
        }
        for (const char* name : {"Back_ganz.bmp", "Back_verdeckt.bmp", "Leer.bmp", "zeiger.bmp"}) {
            cardgen::DrawNamedPicture(name, scale, {}, pixels);
        }
        benchmark::DoNotOptimize(pixels.argb.data());
    }
}
BENCHMARK(BM_WholeSet)->Arg(150)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
