#include "content/Content.h"

#include <string>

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
    PhysicsLayers::Set({"Default", "Pore", "Effect01", "Effect02", "Effect03", "Effect04",
                        "VacuumableBody", "Flathead", "Vacuum", "Ground01", "Ground02", "Ground03",
                        "Ground04"});
    auto L = PhysicsLayers::NameToLayer;
    for (int a = 1; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) PhysicsLayers::SetCollision(a, b, false);
    for (int row = 1; row <= 4; ++row) {
        int effect = L("Effect0" + std::to_string(row));
        PhysicsLayers::SetCollision(effect, L("Ground0" + std::to_string(row)), true);
        PhysicsLayers::SetCollision(effect, L("Vacuum"), true);
    }
    PhysicsLayers::SetCollision(L("VacuumableBody"), L("Vacuum"), true);
    PhysicsLayers::SetCollision(L("Flathead"), L("Vacuum"), true);
}

}  // namespace

void SetProjectTables() {
    // Drawing order, back to front. A lower pore row is nearer the viewer, so it draws later.
    SortingLayers::Set(
        {"Background", "Default", "Pore01", "Pore02", "Pore03", "Pore04", "Banner", "Tutorial"});
    SetPhysicsLayers();
}

void RegisterContent(Engine& engine, const GameSettings& settings) {
    SetProjectTables();
    engine.RegisterScene(kBootScene, [settings](Engine& e) { BuildBootScene(e, settings); });
    engine.RegisterScene("Main", BuildMainScene);
    engine.RegisterScene("Pluck", [](Engine& e) { BuildLevelScene(e, "Hair"); });
    engine.RegisterScene("Pop", [](Engine& e) { BuildLevelScene(e, "Pimple"); });
    engine.RegisterScene("Squeeze", [](Engine& e) { BuildLevelScene(e, "Blackhead"); });
    engine.RegisterScene("Random", [](Engine& e) { BuildLevelScene(e, "Jumble"); });
    engine.RegisterScene("Gallery", BuildGalleryScene);
    engine.LoadScene(kBootScene);
}

}  // namespace sq
