// A pile of 200 small dynamic bodies falling onto the ground: the engine's physics step (scene
// sync, Box2D step, write-back, trigger pass, contact hand-out) against raw Box2D stepping the
// same bodies. Each iteration times 100 steps from the same starting scene.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "core/BoxCollider2D.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/Physics.h"
#include "core/Rigidbody2D.h"

namespace {

constexpr int kColumns = 20, kRows = 10;
constexpr float kRadius = 0.1f, kSpacing = 0.25f;
constexpr int kSteps = 100;
const sq::Vec2 kGroundCenter{2.5f, -0.5f}, kGroundSize{20, 1};

sq::Vec2 Spot(int i) {
    const int row = i / kColumns;
    return {(i % kColumns) * kSpacing, 0.5f + row * kSpacing};
}

void BuildScene(sq::Engine& e) {
    sq::SceneObject* ground = e.CreateObject("ground");
    ground->SetPosition(kGroundCenter);
    ground->AddComponent<sq::BoxCollider2D>()->size = kGroundSize;
    for (int i = 0; i < kColumns * kRows; ++i) {
        sq::SceneObject* o = e.CreateObject("body");
        o->SetPosition(Spot(i));
        o->AddComponent<sq::Rigidbody2D>();
        o->AddComponent<sq::CircleCollider2D>()->radius = kRadius;
    }
}

void BM_EngineStep(benchmark::State& state) {
    sq::Engine engine;
    engine.RegisterScene("Pile", BuildScene);
    sq::Physics& physics = engine.physics();
    std::vector<sq::Collider2D*> hits;
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadScene("Pile");
        engine.Frame(0, false);
        physics.OverlapCircleAll({0, 0}, 0.01f, 0, hits);  // brings the bodies into the world
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            physics.Step(sq::Engine::kFixedStep);
            physics.DispatchContacts();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// The same bodies as the engine builds: density 1, then the mass set to 1 with inertia to match.
void BM_RawBox2DStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        // In the engine's order: bodies, then the ground's own body, then the bodies' fixtures.
        std::vector<b2Body*> bodies;
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(Spot(i).x, Spot(i).y);
            d.angularDamping = 0.05f;
            bodies.push_back(world->CreateBody(&d));
        }
        b2BodyDef gd;
        gd.position.Set(kGroundCenter.x, kGroundCenter.y);
        b2PolygonShape box;
        box.SetAsBox(kGroundSize.x / 2, kGroundSize.y / 2);
        world->CreateBody(&gd)->CreateFixture(&box, 1);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (b2Body* b : bodies) b->CreateFixture(&circle, 1);
        for (b2Body* b : bodies) {
            b2MassData md;
            b->GetMassData(&md);
            md.I *= 1 / md.mass;  // as the engine scales it, to the last bit
            md.mass = 1;
            b->SetMassData(&md);
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) world->Step(sq::Engine::kFixedStep, 8, 3);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
