// Cost of the preference store: a durable set (one WAL sync), the six sets of one point one by one
// and grouped in a batch, and a read straight from SQLite.
// The store lives under TMPDIR (or /tmp); point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/Prefs.h"

namespace {

namespace fs = std::filesystem;

struct Store {
    Store() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : "";
        prefs.Open((dir / "prefs.db").string());
    }
    ~Store() {
        prefs.Close();
        fs::remove_all(dir);
    }
    fs::path dir;
    sq::Prefs prefs;
};

void SetInt(benchmark::State& state) {
    Store store;
    int i = 0;
    for (auto _ : state) store.prefs.SetInt("AdCount", ++i);
}
BENCHMARK(SetInt)->UseRealTime();

// A point saves the four level scores, the total and the ad count.
void PointWrites(benchmark::State& state) {
    Store store;
    const bool grouped = state.range(0) != 0;
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            std::optional<sq::Prefs::Batch> batch;
            if (grouped) batch.emplace(store.prefs);
            ++i;
            for (const char* key : {"LevelScore1", "LevelScore2", "LevelScore3", "LevelScore4"})
                store.prefs.SetInt(key, i);
            store.prefs.SetInt("ScoreTotal", i);
            store.prefs.SetInt("AdCount", i % 8);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;  // the hitch a frame sees, not only the average
}
BENCHMARK(PointWrites)->ArgName("grouped")->Arg(0)->Arg(1)->UseRealTime();

void GetInt(benchmark::State& state) {
    Store store;
    for (int k = 0; k < 20; ++k) store.prefs.SetInt("key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.GetInt("key7"));
}
BENCHMARK(GetInt);

}  // namespace

BENCHMARK_MAIN();
