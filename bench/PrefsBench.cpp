// Cost of the preference store: a durable set (one WAL sync) and a read straight from SQLite.
// The store lives under TMPDIR (or /tmp); point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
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

void GetInt(benchmark::State& state) {
    Store store;
    for (int k = 0; k < 20; ++k) store.prefs.SetInt("key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.GetInt("key7"));
}
BENCHMARK(GetInt);

}  // namespace

BENCHMARK_MAIN();
