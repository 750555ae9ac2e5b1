// A "Pop" level frame while pimples pop one after another under a full squeeze: the head swelling,
// goo phases, dirt in flight and thrown goo falling. Its cost without drawing, and its heap
// allocations: frames that score a point (the score is stored and its text redrawn) are counted
// apart from the rest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "pores/PimpleControl.h"
#include "shell/GameControl.h"

namespace sq {
namespace {

constexpr float kDt = 1 / 60.0f;
constexpr int kRow = 1;

void BM_PopFrameWhilePimplesPop(benchmark::State& state) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squish-popbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Engine engine(5);
        engine.prefs().Open((dir / "prefs.db").string());
        engine.prefs().SetInt("TPimpleA", 1);  // straight to a set, no tutorial
        engine.input().SetScreenSize(1080, 1920);
        RegisterContent(engine);
        engine.LoadScene("Main");
        engine.Frame(kDt, false);
        GameControl::Instance->SetCurrentScene(2);
        GameControl::Instance->LoadScene();
        for (int i = 0; i < 3; ++i) engine.Frame(kDt, false);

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
        // Warm: every pooled pimple, goo copy and burst used a few times.
        for (int i = 0; i < 3000; ++i) frame();

        long quiet = 0, quietFrames = 0, scoring = 0, pops = 0;
        for (auto _ : state) {
            long before = gAllocations;
            bool scored = frame();
            long spent = gAllocations - before;
            if (scored) {
                scoring += spent;
                ++pops;
            } else {
                quiet += spent;
                ++quietFrames;
            }
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(quietFrames ? double(quiet) / double(quietFrames) : 0);
        state.counters["allocs/scoring frame"] =
            benchmark::Counter(pops ? double(scoring) / double(pops) : 0);
        state.counters["pops"] = double(pops);
        state.counters["objects"] = double(engine.objectCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PopFrameWhilePimplesPop);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
