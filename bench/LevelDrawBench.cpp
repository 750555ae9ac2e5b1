// A level frame drawn, as a phone pays for it: the software renderer at 1080 x 1920 while pimples
// pop (goo welling and thrown, dirt in flight) or blackheads give up their plugs, one after
// another under a full squeeze, over the set laid out on the skin.
#include <benchmark/benchmark.h>

#include <string>

#include "PopLevel.h"
#include "core/Engine.h"
#include "core/Renderer.h"
#include "level/ObjectPooler.h"
#include "pores/BlackheadControl.h"
#include "pores/PimpleControl.h"

namespace sq {
namespace {

constexpr float kDt = PopLevel::kDt;
constexpr int kRow = 1;
const Vec3 kAt{0.75f, -2.1f, 0};

template <class Pore>
void DrawFrames(benchmark::State& state, int level, const char* seen, const char* tag) {
    PopLevel game(5, level, seen);
    Engine& engine = game.engine;
    std::string error;
    if (!engine.renderer().InitHeadless(1080, 1920, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Pore* pore = nullptr;
    auto next = [&] {
        pore = ObjectPooler::Instance->SpawnFromPool(tag, kAt, kRow, 0, 0)->GetComponent<Pore>();
    };
    next();
    for (auto _ : state) {
        pore->AddTouchForce(1, 1);
        engine.Frame(kDt, true);
        if (!pore->isActive) next();
    }
}

void BM_DrawnPopFrame(benchmark::State& state) {
    DrawFrames<PimpleControl>(state, 2, "TPimpleA", "Pimple");
}
void BM_DrawnSqueezeFrame(benchmark::State& state) {
    DrawFrames<BlackheadControl>(state, 3, "TBlackheadA", "Blackhead");
}
BENCHMARK(BM_DrawnPopFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawnSqueezeFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
