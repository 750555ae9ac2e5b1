// A "Pop" level frame with a full set of pores on screen and a finger held on one of them, the
// way a player works a pore: its cost without drawing and the allocations of a warm frame.
#include <benchmark/benchmark.h>

#include "PopLevel.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "level/ObjectPooler.h"
#include "support/AllocationCounter.h"

namespace sq {
namespace {

void BM_PopFrameWithFingerDown(benchmark::State& state) {
    PopLevel level(3);
    Engine& engine = level.engine;

    SceneObject* pore = nullptr;
    for (SceneObject* o : ObjectPooler::Instance->poolDictionary.at("PimpleStatic").items)
        if (o->activeSelf()) pore = o;
    engine.input().FingerDown(0, Camera::main()->WorldToScreenPoint(pore->position()).xy());
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0f, false);

    long before = gAllocations;
    for (auto _ : state) engine.Frame(1 / 60.0f, false);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(gAllocations - before) / double(state.iterations()));
    state.counters["objects"] = double(engine.objectCount());
}
BENCHMARK(BM_PopFrameWithFingerDown);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
