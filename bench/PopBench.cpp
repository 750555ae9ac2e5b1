// A "Pop" level frame while pimples pop one after another under a full squeeze: the head swelling,
// goo phases, dirt in flight and thrown goo falling. Its cost without drawing, and its heap
// allocations: frames that score a point (the score is stored and its text redrawn) are counted
// apart from the rest.
#include <benchmark/benchmark.h>

#include "PopLevel.h"
#include "PoreFrames.h"
#include "core/Engine.h"
#include "level/ObjectPooler.h"
#include "pores/PimpleControl.h"

namespace sq {
namespace {

constexpr float kDt = PopLevel::kDt;
constexpr int kRow = 1;

void BM_PopFrameWhilePimplesPop(benchmark::State& state) {
    PopLevel level(5);
    Engine& engine = level.engine;

    const Vec3 at{0.75f, -2.1f, 0};
    PimpleControl* pimple = nullptr;
    auto next = [&] {
        pimple = ObjectPooler::Instance->SpawnFromPool("Pimple", at, kRow, 0, 0)
                     ->GetComponent<PimpleControl>();
    };
    // One squeezed frame; a finished pimple is replaced by the next one from the pool.
    auto frame = [&] {
        pimple->AddTouchForce(1, 1);
        engine.Frame(kDt, false);
        bool scored = !pimple->isActive;
        if (scored) next();
        return scored;
    };
    next();
    MeasurePoreFrames(state, engine, "pops", frame);
}
BENCHMARK(BM_PopFrameWhilePimplesPop);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
