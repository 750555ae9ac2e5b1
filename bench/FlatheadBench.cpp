// A "Flatheads" frame with the vacuum docked and sucking: the flathead under it squeezed until its
// plug pops, the thrown plug and a dozen pieces of dirt pulled in and put away by the sink, and
// the flathead placed again for the next round. Its cost without drawing, and its heap
// allocations per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "effects/ObjectExploder.h"
#include "effects/VacuumControl.h"
#include "level/ObjectPooler.h"
#include "pores/FlatheadControl.h"
#include "support/AllocationCounter.h"

namespace sq {
namespace {

constexpr float kDt = 1 / 60.0f;
constexpr Vec3 kFlathead{2.2f, -4.7f, 0};  // bottom right: nothing else under the vacuum's path
constexpr int kBurstEvery = 40;            // frames between extra bursts of dirt at the nozzle

void BM_FlatheadFrameWhileTheVacuumSucks(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-bench-flat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Engine engine(7);
        engine.prefs().Open((dir / "prefs.db").string());
        engine.input().SetScreenSize(1080, 1920);
        RegisterContent(engine, GameSettings{});
        engine.LoadScene("Flatheads");
        for (int i = 0; i < 3; ++i) engine.Frame(kDt, false);
        engine.ui().Find("btnVacuum")->GetComponent<UiButton>()->onClick();
        engine.Frame(kDt, false);
        auto* vacuum = engine.Find("Vacuum")->GetComponent<VacuumControl>();
        // The finger down where the vacuum is, and the vacuum put on the bottom right flathead.
        auto screen = [](Vec3 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        engine.input().FingerDown(0, screen(vacuum->object->position()));
        vacuum->object->SetPosition(kFlathead + Vec3(0, 1.32f, 0));
        vacuum->targetPosition = vacuum->object->position();
        engine.Frame(kDt, false);
        engine.Frame(kDt, false);
        auto* flathead = vacuum->attachedObject->GetComponent<FlatheadControl>();
        auto frame = [&](int n) {
            // The next round on the same pore, refilled as the scene refills its field.
            if (!flathead->isActive && !vacuum->attached) flathead->Refill();
            if (n % kBurstEvery == 0)
                ObjectPooler::Instance->SpawnFromPool("DirtPop", kFlathead + Vec3(0.4f, 0.3f, 0), 3,
                                                      0, 2);
            engine.Frame(kDt, false);
        };
        int n = 0;
        for (; n < 2000; ++n) frame(n);  // warm: every pooled copy used
        // The log's in-memory sink grows by doubling: room for the lines kept between clears.
        for (int i = 0; i < 65; ++i) Log::Line("warm");
        Log::Clear();
        long spent = 0, frames = 0, sucking = 0;
        for (auto _ : state) {
            long before = gAllocations;
            frame(n++);
            spent += gAllocations - before;
            ++frames;
            sucking += vacuum->sucking;
            if (Log::Lines().size() > 64) {
                state.PauseTiming();
                Log::Clear();
                state.ResumeTiming();
            }
        }
        state.counters["allocs/frame"] = benchmark::Counter(double(spent) / double(frames));
        state.counters["sucking"] = benchmark::Counter(double(sucking) / double(frames));
        state.counters["objects"] = double(engine.objectCount());
        engine.prefs().Close();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlatheadFrameWhileTheVacuumSucks);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
