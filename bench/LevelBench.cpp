// A "Pop" level frame with a full set of pores on screen and a finger held on one of them, the
// way a player works a pore: its cost without drawing and the allocations of a warm frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "shell/GameControl.h"

namespace sq {
namespace {

void BM_PopFrameWithFingerDown(benchmark::State& state) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squish-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Engine engine(3);
        engine.prefs().Open((dir / "prefs.db").string());
        engine.prefs().SetInt("TPimpleA", 1);  // straight to a set, no tutorial
        engine.input().SetScreenSize(1080, 1920);
        RegisterContent(engine);
        engine.LoadScene("Main");
        engine.Frame(1 / 60.0f, false);
        GameControl::Instance->SetCurrentScene(2);
        GameControl::Instance->LoadScene();
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0f, false);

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
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PopFrameWithFingerDown);

}  // namespace
}  // namespace sq

BENCHMARK_MAIN();
