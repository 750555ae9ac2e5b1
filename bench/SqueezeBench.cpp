// A "Squeeze" level frame while blackheads are squeezed out one after another: the pore mesh
// under a full squeeze, a plug rising section by section, thrown plugs and dirt in flight. Its
// cost without drawing, and its heap allocations: frames that score a point (the score is stored
// and its text redrawn) are counted apart from the rest.
#include <benchmark/benchmark.h>

#include "PopLevel.h"
#include "PoreFrames.h"
#include "core/Engine.h"
#include "effects/EffectSqueeze.h"
#include "level/ObjectPooler.h"
#include "pores/BlackheadControl.h"

namespace sq {
namespace {

constexpr float kDt = PopLevel::kDt;
constexpr int kRow = 1;

void BM_SqueezeFrameWhilePlugsComeOut(benchmark::State& state) {
    PopLevel level(5, 3, "TBlackheadA");
    Engine& engine = level.engine;

    const Vec3 at{0.75f, -2.1f, 0};
    BlackheadControl* blackhead = nullptr;
    auto next = [&] {
        blackhead = ObjectPooler::Instance->SpawnFromPool("Blackhead", at, kRow, 0, 0)
                        ->GetComponent<BlackheadControl>();
    };
    // One squeezed frame; a finished blackhead is replaced by the next one from the pool.
    auto frame = [&] {
        blackhead->AddTouchForce(1, 1);
        engine.Frame(kDt, false);
        bool scored = !blackhead->isActive;
        if (scored) next();
        return scored;
    };
    next();
    long moving = 0, quietFrames = 0;
    MeasurePoreFrames(state, engine, "pops", frame, [&] {
        ++quietFrames;
        moving += blackhead->effectSqueeze->GetComponent<EffectSqueeze>()->canMove;
    });
    state.counters["plug moving"] =
        benchmark::Counter(quietFrames ? double(moving) / double(quietFrames) : 0);
}
BENCHMARK(BM_SqueezeFrameWhilePlugsComeOut);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
