#include "content/Backdrop.h"
#include "content/HubUi.h"
#include "content/Scenes.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"

namespace sq {

void BuildMainScene(Engine& engine) {
    BuildTitleCamera(engine);
    SceneObject* hub = engine.CreateObject("Hub");
    hub->AddComponent<AudioSource>();
    hub->AddComponent<GameControl>();
    hub->AddComponent<TouchControl>();
    hub->AddComponent<SoundManager>();
    // The UI lives inside the hub, so a copy brought by a reloaded "Main" goes with its hub.
    BuildHubUi(engine, hub);
}

}  // namespace sq
