#include "content/Content.h"

#include "content/Scenes.h"
#include "core/Engine.h"
#include "core/SortingLayers.h"

namespace sq {

void RegisterContent(Engine& engine) {
    // Drawing order, back to front. A lower pore row is nearer the viewer, so it draws later.
    SortingLayers::Set({"Background", "Default", "Pore01", "Pore02", "Pore03", "Pore04", "Banner",
                        "Tutorial"});
    engine.RegisterScene("Main", BuildMainScene);
    engine.RegisterScene("Pluck", [](Engine& e) { BuildLevelScene(e, "Hair"); });
    engine.RegisterScene("Pop", [](Engine& e) { BuildLevelScene(e, "Pimple"); });
    engine.RegisterScene("Squeeze", [](Engine& e) { BuildLevelScene(e, "Blackhead"); });
    engine.RegisterScene("Random", [](Engine& e) { BuildLevelScene(e, "Jumble"); });
    engine.RegisterScene("Gallery", BuildGalleryScene);
}

}  // namespace sq
