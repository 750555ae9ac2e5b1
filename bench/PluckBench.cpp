// A "Pluck" level frame while hairs are pulled and plucked one after another: the skin drawn into
// a peak, the strand stretching, plucked hairs and dirt in flight. Its cost without drawing, and
// its heap allocations: frames that score a point (the score is stored and its text redrawn) are
// counted apart from the rest.
#include <benchmark/benchmark.h>

#include "PopLevel.h"
#include "PoreFrames.h"
#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "level/ObjectPooler.h"
#include "level/StaticObject.h"
#include "pores/HairControl.h"

namespace sq {
namespace {

constexpr float kDt = PopLevel::kDt;
constexpr int kRow = 1;
constexpr int kRampFrames = 20;  // the drag grows to past the pluck distance over these

void BM_PluckFrameWhileHairsArePulled(benchmark::State& state) {
    PopLevel level(5, 1, "THair");
    Engine& engine = level.engine;
    ObjectPooler& pool = *ObjectPooler::Instance;

    const Vec3 at{0.75f, -2.1f, 0};
    HairControl* hair = nullptr;
    int frame = 0;
    // A live hair over a static one, as a touch swaps them, and the finger on it.
    auto next = [&] {
        SceneObject* staticPore = pool.SpawnFromPool("HairStatic", at, kRow, 0, 0);
        hair = pool.SpawnFromPool("Hair", at, kRow, 0, 0)->GetComponent<HairControl>();
        hair->ResetHairEffect(staticPore->GetComponent<StaticObject>()->getEffectObject(0));
        staticPore->SetActive(false);
        hair->StartHair();
        frame = 0;
    };
    // One pulled frame; a plucked hair is replaced by the next one.
    auto step = [&] {
        float reach = 1.5f * static_cast<float>(std::min(++frame, kRampFrames)) / kRampFrames;
        hair->AddForce({0.3f * reach, reach, 0});
        bool scored = !hair->GetComponent<BoxCollider2D>()->enabled;
        engine.Frame(kDt, false);
        if (scored) next();
        return scored;
    };
    next();
    MeasurePoreFrames(state, engine, "plucks", step);
}
BENCHMARK(BM_PluckFrameWhileHairsArePulled);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
