// The engine alone, without a window: what "次へ" costs for each stage, and a whole game
// of key placements from a new window to the praise after stage 7.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "game/board.h"
#include "game/catalogue.h"

namespace {

// Random draws as the window gives them, but from a fixed seed so that every run deals
// the same stages.
class BenchPlatform : public game::Platform {
public:
    void reseed() override {}
    double draw() override { return uniform_(engine_); }
    void beep() override { ++beeps; }
    void closeWindow() override {}

    int beeps = 0;

private:
    std::mt19937 engine_{20240607};
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

// The digit key that places a name on slot j: 1 to 9 for slots 0 to 8, 0 for slot 9.
std::int16_t keyForSlot(int j) {
    return static_cast<std::int16_t>(j == 9 ? game::KeyMainRow0 : game::KeyMainRow0 + j + 1);
}

// Fills every slot of the stage on screen by pointing at each name and pressing the digit
// of its slot; the last placement scores the stage. Book k of the stage was dealt to tile
// Order(k) - 1.
void playStage(game::Form17& form) {
    const int n = form.stageSize();
    for (int k = game::FirstBook; k < game::FirstBook + n; ++k) {
        form.Label1_MouseMove(static_cast<std::int16_t>(form.Order[k] - game::FirstPosition));
        form.Form_KeyUp(keyForSlot(k - game::FirstBook), 0);
    }
}

// The window as the player leaves it before pressing "次へ" for the given stage: the
// previous stage played through and scored. Stage 1 comes after a whole game, the
// start-over that "次へ" does after stage 7.
game::Form17 boardBefore(int stage, BenchPlatform& platform) {
    game::Form17 form(platform);
    form.Form_Load();
    playStage(form);
    const int played = stage == 1 ? 7 : stage - 1;
    for (int d = 2; d <= played; ++d) {
        form.Command1_Click();
        playStage(form);
    }
    return form;
}

// The spread of the repetitions, next to the median that Google Benchmark reports.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double slowest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void StageSetUp(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    BenchPlatform platform;
    const game::Form17 before = boardBefore(stage, platform);
    for (auto _ : state) {
        // Each set-up starts from the same board; copying it is left out of the time.
        game::Form17 form(before);
        const auto start = std::chrono::steady_clock::now();
        form.Command1_Click();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(form.Label1);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (form.Order[game::StageCounter] != stage + 1)
            state.SkipWithError("set-up did not reach the stage");
    }
}
BENCHMARK(StageSetUp)
    ->DenseRange(1, 7)
    ->UseManualTime()
    ->ComputeStatistics("min", fastest)
    ->ComputeStatistics("max", slowest);

void WholeGameOfKeyPlacements(benchmark::State& state) {
    BenchPlatform platform;
    for (auto _ : state) {
        game::Form17 form(platform);
        form.Form_Load();
        playStage(form);
        for (int d = 2; d <= 7; ++d) {
            form.Command1_Click();
            playStage(form);
        }
        benchmark::DoNotOptimize(form.Label5);
        if (form.Status[game::TotalCorrect] != game::BookCatalogue::bookCount)
            state.SkipWithError("the game did not end with 66 right");
    }
    state.counters["placements"] = 66;
}
BENCHMARK(WholeGameOfKeyPlacements)
    ->ComputeStatistics("min", fastest)
    ->ComputeStatistics("max", slowest);

}  // namespace

BENCHMARK_MAIN();
