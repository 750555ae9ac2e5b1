#include "content/Content.h"

#include <string>

#include "base/Levels.h"
#include "base/Names.h"
#include "content/Scenes.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/SortingLayers.h"

namespace sq {

namespace {

// The physics layers and which of them meet. Default meets everything. What a pore row throws
// off lands on that row's own line of ground (a throw rises through the lines of the rows above
// it) and is caught by the vacuum; pieces of one row pass through each other, so a burst that
// starts at one point spreads instead of clumping. Once vacuumable a body meets only the vacuum,
// so nothing stops it on its way to the nozzle. Pores are only for touch queries.
void SetPhysicsLayers() {
    PhysicsLayers::Set({Layer::Default, Layer::Pore, Layer::Effect01, Layer::Effect02,
                        Layer::Effect03, Layer::Effect04, Layer::VacuumableBody, Layer::Flathead,
                        Layer::Vacuum, Layer::Ground01, Layer::Ground02, Layer::Ground03,
                        Layer::Ground04});
    auto L = PhysicsLayers::NameToLayer;
    for (int a = 1; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) PhysicsLayers::SetCollision(a, b, false);
    for (int row = 0; row < 4; ++row) {
        int effect = L(Layer::EffectRows[row]);
        PhysicsLayers::SetCollision(effect, L(Layer::GroundRows[row]), true);
        PhysicsLayers::SetCollision(effect, L(Layer::Vacuum), true);
    }
    PhysicsLayers::SetCollision(L(Layer::VacuumableBody), L(Layer::Vacuum), true);
    PhysicsLayers::SetCollision(L(Layer::Flathead), L(Layer::Vacuum), true);
}

}  // namespace

void SetProjectTables() {
    // Drawing order, back to front. A lower pore row is nearer the viewer, so it draws later.
    SortingLayers::Set({SortingLayer::Background, SortingLayer::Default, SortingLayer::Pore01,
                        SortingLayer::Pore02, SortingLayer::Pore03, SortingLayer::Pore04,
                        SortingLayer::Tools, SortingLayer::Banner, SortingLayer::Tutorial});
    SetPhysicsLayers();
}

void RegisterContent(Engine& engine, const GameSettings& settings) {
    SetProjectTables();
    engine.RegisterScene(SceneName::Boot, [settings](Engine& e) { BuildBootScene(e, settings); });
    engine.RegisterScene(SceneName::Main, BuildMainScene);
    for (const Level& level : kLevels)
        engine.RegisterScene(level.sceneName, [&level](Engine& e) { BuildLevelScene(e, level); });
    engine.RegisterScene(SceneName::Flatheads, BuildFlatheadScene);
    engine.RegisterScene(SceneName::Gallery, BuildGalleryScene);
    engine.LoadScene(SceneName::Boot);
}

}  // namespace sq
