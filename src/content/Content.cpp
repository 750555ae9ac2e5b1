#include "content/Content.h"

#include "content/Scenes.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/SortingLayers.h"

namespace sq {

namespace {

// The physics layers and which of them meet. Default meets everything; what a pore row throws
// off lands on that row's ground and is caught by the vacuum, and rows never touch each other;
// once vacuumable a body meets only the vacuum, so nothing stops it on its way to the nozzle.
// Pores are only for touch queries.
void SetPhysicsLayers() {
    PhysicsLayers::Set({"Default", "Pore", "Effect01", "Effect02", "Effect03", "Effect04",
                        "VacuumableBody", "Flathead", "Vacuum", "Ground"});
    auto L = PhysicsLayers::NameToLayer;
    for (int a = 1; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) PhysicsLayers::SetCollision(a, b, false);
    for (const char* effect : {"Effect01", "Effect02", "Effect03", "Effect04"})
        for (const char* other : {effect, "Ground", "Vacuum"})
            PhysicsLayers::SetCollision(L(effect), L(other), true);
    PhysicsLayers::SetCollision(L("VacuumableBody"), L("Vacuum"), true);
    PhysicsLayers::SetCollision(L("Flathead"), L("Vacuum"), true);
}

}  // namespace

void SetProjectTables() {
    // Drawing order, back to front. A lower pore row is nearer the viewer, so it draws later.
    SortingLayers::Set({"Background", "Default", "Pore01", "Pore02", "Pore03", "Pore04", "Banner",
                        "Tutorial"});
    SetPhysicsLayers();
}

void RegisterContent(Engine& engine) {
    SetProjectTables();
    engine.RegisterScene("Main", BuildMainScene);
    engine.RegisterScene("Pluck", [](Engine& e) { BuildLevelScene(e, "Hair"); });
    engine.RegisterScene("Pop", [](Engine& e) { BuildLevelScene(e, "Pimple"); });
    engine.RegisterScene("Squeeze", [](Engine& e) { BuildLevelScene(e, "Blackhead"); });
    engine.RegisterScene("Random", [](Engine& e) { BuildLevelScene(e, "Jumble"); });
    engine.RegisterScene("Gallery", BuildGalleryScene);
}

}  // namespace sq
