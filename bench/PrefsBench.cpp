// Cost of the preference store: a set, the six sets of one point one by one and grouped in a batch,
// grouped points as far apart as in play, the same while another program holds the store, and a
// read straight from SQLite.
// The store lives under TMPDIR (or /tmp); point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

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

// A point saves the four level scores, the total and the ad count. The worst is the hitch a frame
// sees, not only the average. `apart`: the time left between points, not measured.
void MeasurePoints(benchmark::State& state, sq::Prefs& prefs, bool grouped,
                   std::chrono::milliseconds apart = {}) {
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(apart);
        const auto start = std::chrono::steady_clock::now();
        {
            std::optional<sq::Prefs::Batch> batch;
            if (grouped) batch.emplace(prefs);
            ++i;
            for (const char* key : {"LevelScore1", "LevelScore2", "LevelScore3", "LevelScore4"})
                prefs.SetInt(key, i);
            prefs.SetInt("ScoreTotal", i);
            prefs.SetInt("AdCount", i % 8);
        }
        prefs.RetryWaiting();  // as the next frame does
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        state.SetIterationTime(took.count() / 1000);
    }
    state.counters["worst_ms"] = worst;
}

void PointWrites(benchmark::State& state) {
    Store store;
    MeasurePoints(state, store.prefs, state.range(0) != 0);
}
BENCHMARK(PointWrites)->ArgName("grouped")->Arg(0)->Arg(1)->UseManualTime();

// Points come seconds apart in play, long after the store's syncer is done with the last one;
// back to back, as above, each meets the syncer still at work.
void PointWritesApart(benchmark::State& state) {
    Store store;
    MeasurePoints(state, store.prefs, true, std::chrono::milliseconds(10));
}
BENCHMARK(PointWritesApart)->UseManualTime()->Iterations(2000);

// Another program holds the store (BEGIN EXCLUSIVE) all along: the points wait in memory.
void PointWritesBusyStore(benchmark::State& state) {
    Store store;
    sqlite3* other = nullptr;
    sqlite3_open((store.dir / "prefs.db").c_str(), &other);
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    MeasurePoints(state, store.prefs, true);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(PointWritesBusyStore)->UseManualTime();

void GetInt(benchmark::State& state) {
    Store store;
    for (int k = 0; k < 20; ++k) store.prefs.SetInt("key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.GetInt("key7"));
}
BENCHMARK(GetInt);

}  // namespace

BENCHMARK_MAIN();
