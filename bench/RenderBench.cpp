// One busy frame on the software renderer: 300 sprites and 12 pore meshes deformed every frame,
// drawn by the engine, against a baseline that hands the same vertices to SDL_RenderGeometry
// directly. Reports the ratio and the allocations per warm frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "core/Renderer.h"
#include "core/SortingGroup.h"
#include "core/SortingLayers.h"
#include "core/SpriteMask.h"
#include "core/SpriteRenderer.h"
#include "support/AllocationCounter.h"

namespace sq {
namespace {

// Counts the two parts of each pore too: 12 pores give 24 sprites, and the filler loop adds the
// other 276.
constexpr int kSprites = 300;
constexpr int kMeshes = 12;
constexpr int kWarmFrames = 3;

// A soft disc, like most of the game's art.
std::shared_ptr<Texture> Disc(int size, uint8_t r, uint8_t g, uint8_t b) {
    Image img(size, size);
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
            uint8_t* p = img.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // Opaque out to three quarters of the radius, then a linear fade to nothing at the
            // rim: d = 0.875 gives 0.5, stored as 127. In the corners d passes 1 and the clamp
            // keeps the negative value from wrapping in the byte.
            p[3] = static_cast<uint8_t>(Clamp01((1 - d) * 4) * 255);
        }
    }
    return std::make_shared<Texture>(std::move(img));
}

// The pore dome: a base line and an arc of eight vertices above it.
void Dome(Mesh& m) {
    m.vertices.clear();
    m.uv.clear();
    m.triangles.clear();
    // Vertex 0 is the hub that every triangle shares. The loop adds vertices 1 to 9, from (-0.6,
    // -0.2) over the top at (0, 0.3) to (0.6, -0.2).
    m.vertices.emplace_back(0, -0.2f);
    for (int i = 0; i <= 8; ++i) {
        float a = kPi * i / 8;
        m.vertices.emplace_back(-0.6f * std::cos(a), 0.5f * std::sin(a) - 0.2f);
    }
    // Maps x from -0.6..0.6 to the full 0..1, and y from -0.2..0.3 to 0.3..0.8.
    for (const Vec3& v : m.vertices) m.uv.emplace_back(v.x / 1.2f + 0.5f, v.y / 1.0f + 0.5f);
    // A fan of eight triangles, (0, 1, 2) to (0, 8, 9). Changing the number of arc steps means
    // changing this bound too.
    for (int i = 1; i < 9; ++i) m.triangles.insert(m.triangles.end(), {0, i, i + 1});
}

// The one scene that all three benchmarks draw, so their times compare like with like. The fixed
// seed repeats the layout from run to run. `meshes` and `rest` are parallel: entry i of one is the
// shape of entry i of the other.
struct Scene {
    Engine engine{7};
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Mesh> rest;  // undeformed shapes
    std::vector<SpriteMask*> masks;
    float time = 0;

    Scene() {
        SortingLayers::Set(
            {"Background", "Default", "Pore01", "Pore02", "Pore03", "Pore04", "Effects"});
        std::string error;
        if (!engine.renderer().InitHeadless(1080, 1920, error)) {
            // The benchmarks have nothing to draw on without the renderer, so the whole program
            // ends here.
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        SceneObject* cam = engine.CreateObject("Main Camera");
        cam->localPosition = {0, -0.33006f, -10};
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 6.29778f;
        // In bytes this is 192, 183, 218, the colour the baseline clears with; change both
        // together.
        camera->backgroundColor = {0.7529412f, 0.7176471f, 0.85490197f, 1};

        std::shared_ptr<Texture> textures[] = {Disc(128, 230, 170, 160), Disc(96, 120, 80, 60),
                                               Disc(64, 250, 240, 200), Disc(128, 200, 120, 130)};
        std::shared_ptr<Sprite> art[4];
        for (int i = 0; i < 4; ++i) art[i] = Sprite::FromTexture(textures[i], 0.5f, 0.5f, 128);
        const char* rows[] = {"Pore01", "Pore02", "Pore03", "Pore04"};
        // The layout depends on the order of the draws from this generator: one more or one fewer
        // call shifts everything placed after it.
        Random& rnd = engine.random;

        // Live pores: a mesh under a sorting group with a head and a hole sprite.
        for (int i = 0; i < kMeshes; ++i) {
            SceneObject* pore = engine.CreateObject("pore");
            pore->localPosition = {rnd.Range(-3.0f, 3.0f), rnd.Range(-6.0f, 5.5f), 0};
            pore->AddComponent<SortingGroup>()->sortingLayerName = rows[i % 4];
            auto* m = pore->AddComponent<MeshRenderer>();
            Dome(m->mesh);
            m->texture = textures[0];
            meshes.push_back(m);
            // Copied before the first Deform, which needs the untouched shape with the same number
            // of vertices.
            rest.push_back(m->mesh);
            for (int k = 0; k < 2; ++k) {
                SceneObject* part = engine.CreateObject("part", pore);
                part->localPosition = {0, 0.1f * k, 0};
                auto* s = part->AddComponent<SpriteRenderer>();
                s->sprite = art[1 + k];
                s->sortingOrder = k + 1;
                sprites.push_back(s);
            }
        }
        // The rest: static pores, dirt and skin detail spread over the screen.
        while (static_cast<int>(sprites.size()) < kSprites) {
            SceneObject* o = engine.CreateObject("sprite");
            o->localPosition = {rnd.Range(-3.5f, 3.5f), rnd.Range(-6.6f, 6.0f), 0};
            o->localRotation = rnd.Range(0.0f, 360.0f);
            float s = rnd.Range(0.5f, 1.1f);
            o->localScale = {s, s, 1};
            auto* r = o->AddComponent<SpriteRenderer>();
            // Relies on the integer Range leaving out its upper bound, as `art` and `rows` end at
            // index 3.
            r->sprite = art[rnd.Range(0, 4)];
            r->sortingLayerName = rows[rnd.Range(0, 4)];
            r->sortingOrder = rnd.Range(0, 5);
            // Only the alpha varies. The baseline copies just that and takes the colour as white,
            // so a tint here would have to be added there.
            r->color = {1, 1, 1, rnd.Range(0.6f, 1.0f)};
            sprites.push_back(r);
        }
        // Masks exist for the masked variant only; they start switched off.
        for (int i = 0; i < 4; ++i) {
            SceneObject* o = engine.CreateObject("mask");
            o->localPosition = {-2.5f + 1.7f * i, -1.0f + 0.8f * i, 0};
            o->localRotation = 15.0f * i;
            auto* m = o->AddComponent<SpriteMask>();
            m->SetBox({1.75f, 2.25f});
            m->enabled = false;
            masks.push_back(m);
        }
    }

    // The same deformation every run: a wobble of the arc, written into the same arrays.
    void Deform() {
        // A fixed step, not the clock, so the work does not depend on how fast the frames run.
        time += 1 / 60.0f;
        for (size_t i = 0; i < meshes.size(); ++i) {
            std::vector<Vec3>& v = meshes[i]->mesh.vertices;
            // Starts at 1 to leave the hub where it is.
            for (size_t k = 1; k < v.size(); ++k) {
                // At most 5% either way, taken from the rest shape each time so that errors never
                // add up: the top at y = 0.3 stays within 0.285 to 0.315.
                float w = 0.05f * std::sin(time * 9 + k + i);
                v[k] = rest[i].vertices[k] * (1 + w);
            }
        }
    }
};

// Built on the first call, which each benchmark makes ahead of its timed loop, and kept for later
// calls. State left changed by one benchmark is seen by the next.
Scene& GetScene() {
    static Scene scene;
    return scene;
}

// World to SDL pixels, as the engine maps them.
SDL_FPoint Pixels(const Camera& cam, Vec2 world, int height) {
    // Screen points count y from the bottom, SDL from the top: at height 1920, y = 100 becomes
    // 1820.
    Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, height - s.y};
}

// Sets every sprite, not just the masked ones, so a call with false undoes one with true. Every
// fifth is masked, 60 of the 300.
void SetMasks(Scene& scene, bool on) {
    for (size_t i = 0; i < scene.sprites.size(); ++i)
        scene.sprites[i]->maskInteraction =
            on && i % 5 == 0 ? MaskInteraction::VisibleOutsideMask : MaskInteraction::None;
    for (SpriteMask* m : scene.masks) m->enabled = on;
}

// Times Render alone with the deformation, not a whole engine frame, so no component updates are
// in the figure.
void RunOurs(benchmark::State& state, bool masked) {
    Scene& scene = GetScene();
    SetMasks(scene, masked);
    Renderer& renderer = scene.engine.renderer();
    for (int i = 0; i < kWarmFrames; ++i) {
        scene.Deform();
        renderer.Render();
    }
    long before = gAllocations.load();
    for (auto _ : state) {
        scene.Deform();
        renderer.Render();
    }
    // Taken before `counters` is touched, since adding an entry there can allocate.
    long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The scene is shared, so the masks must not stay on for the next benchmark.
    SetMasks(scene, false);
}

void BM_EngineFrame(benchmark::State& state) {
    RunOurs(state, false);
}
void BM_EngineFrameMasked(benchmark::State& state) {
    RunOurs(state, true);
}

// The same sprite quads, precomputed in drawing order, and the same mesh arrays transformed by a
// plain loop, fed straight to SDL.
void BM_BaselineSdlGeometry(benchmark::State& state) {
    Scene& scene = GetScene();
    Renderer& renderer = scene.engine.renderer();
    SDL_Renderer* sdl = renderer.sdl();
    const Camera& cam = *Camera::main();
    int h = renderer.height;

    struct Quad {
        int layer, order, index;
        SDL_Texture* texture;
        SDL_Vertex v[4];
    };
    // Built once, outside the timing: the sprites never move, so the baseline pays only for
    // submitting them. The meshes change and are transformed in every frame.
    std::vector<Quad> quads;
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
        const SpriteRenderer& r = *scene.sprites[i];
        Vec2 corners[4], uvs[4];
        if (!r.WorldQuad(corners, uvs)) continue;
        // A part of a pore sorts by its group's layer and order, not its own.
        const SortingGroup* g = r.object->GetComponentInParent<SortingGroup>();
        Quad q{SortingLayers::IndexOf(g ? g->sortingLayerName : r.sortingLayerName),
               g ? g->sortingOrder : r.sortingOrder,
               static_cast<int>(i),
               r.sprite->texture->Get(sdl),
               {}};
        SDL_Color c{255, 255, 255, static_cast<Uint8>(r.color.a * 255 + 0.5f)};
        for (int k = 0; k < 4; ++k) q.v[k] = {Pixels(cam, corners[k], h), c, {uvs[k].x, uvs[k].y}};
        quads.push_back(q);
    }
    // The index settles ties, which std::sort alone would leave in no fixed order; a pore's two
    // parts stay in the order they were created.
    std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    std::vector<SDL_Vertex> meshVerts;
    const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Color bg{192, 183, 218, 255};

    auto frame = [&] {
        scene.Deform();
        SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) SDL_RenderGeometry(sdl, q.texture, q.v, 4, quadIndices, 6);
        for (const MeshRenderer* m : scene.meshes) {
            const Mesh& mesh = m->mesh;
            // Adding the position is enough because the pores are given no rotation or scale.
            Vec3 p = m->object->position();
            meshVerts.resize(mesh.vertices.size());
            for (size_t k = 0; k < mesh.vertices.size(); ++k) {
                Vec2 w{p.x + mesh.vertices[k].x, p.y + mesh.vertices[k].y};
                meshVerts[k] = {
                    Pixels(cam, w, h), {255, 255, 255, 255}, {mesh.uv[k].x, 1 - mesh.uv[k].y}};
            }
            SDL_RenderGeometry(sdl, m->texture->Get(sdl), meshVerts.data(),
                               static_cast<int>(meshVerts.size()), mesh.triangles.data(),
                               static_cast<int>(mesh.triangles.size()));
        }
        // SDL may queue draw calls; the flush makes their cost fall inside the frame being timed.
        SDL_RenderFlush(sdl);
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    for (auto _ : state) frame();
}

BENCHMARK(BM_BaselineSdlGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrameMasked)->Unit(benchmark::kMillisecond);

// Prints the engine's frame time as a multiple of the baseline's after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain runs are stored under the function's name, a later one replacing an earlier one. With
    // repetitions the mean replaces them in turn; other aggregates, such as the median, are passed
    // over.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if (r.run_type == Run::RT_Iteration || mean)
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A baseline left out by a filter reads as 0 here, and no ratio is printed. All three
        // benchmarks report in milliseconds, so the times divide directly: 6 over 4 prints 1.500.
        double base = times_["BM_BaselineSdlGeometry"];
        if (base <= 0) return;
        for (const char* name : {"BM_EngineFrame", "BM_EngineFrameMasked"})
            if (times_.contains(name))
                std::printf("%s / baseline = %.3f\n", name, times_[name] / base);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace sq

// Written out in place of BENCHMARK_MAIN so that the ratio reporter can be handed in.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    sq::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
