// The cost of the frame loop itself: an empty frame with 500 objects, each with a component that
// has per-frame and per-step callbacks, and the allocations a warm frame makes.
#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "support/AllocationCounter.h"

namespace sq {
namespace {

struct Ticker : Component {
    int frames = 0, steps = 0;
    void Update(float) override { ++frames; }
    void FixedUpdate(float) override { ++steps; }
};

void BM_EmptyFrame500Objects(benchmark::State& state) {
    Engine engine(1);
    // 100 roots with four children each, as pores hold their parts.
    SceneObject* root = nullptr;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = engine.CreateObject("object", i % 5 ? root : nullptr);
        if (i % 5 == 0) root = o;
        o->AddComponent<Ticker>();
    }
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0f, false);
    long before = gAllocations;
    for (auto _ : state) engine.Frame(1 / 60.0f, false);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(gAllocations - before) / double(state.iterations()));
}
BENCHMARK(BM_EmptyFrame500Objects);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
