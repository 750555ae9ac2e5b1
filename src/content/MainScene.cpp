#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/HubUi.h"
#include "content/Kit.h"
#include "content/Scenes.h"
#include "core/AnimatorController.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"

namespace sq {

namespace {

// A pore or two idling on the skin below the menu's buttons, so the lower half has a quiet life
// of its own: each pimple's head slowly swells and settles, out of step with the other. While
// motion is reduced they keep still.
void BuildIdlePores(Engine& engine) {
    constexpr float kBreath = 3.2f;  // seconds, one swell and settle
    constexpr float kSwell = 0.07f;
    struct Spot {
        Vec3 at;
        float scale;
        float phase;  // of the breath, so the two never swell together
    };
    const Spot spots[] = {{{-1.1f, -4.9f, 0}, 1.05f, 0}, {{1.8f, -5.4f, 0}, 0.85f, 0.55f}};
    for (const Spot& spot : spots) {
        SceneObject* pore = MakeSprite(engine, "IdlePore", art::kPimpleStatic, nullptr, spot.at);
        pore->localScale = {spot.scale, spot.scale, 1};
        SceneObject* head = MakeSprite(engine, "Head", art::kPimpleHead, pore, {0, 0.42f, 0},
                                       SortingLayer::Default, 1);
        auto* anim = pore->AddComponent<AnimatorController>();
        anim->AddState(0, "Idle", kBreath, true)
            .Track(AnimationTrack::Float(
                {{0, 0}, {kBreath * 0.45f, 1}, {kBreath, 0}}, [head](float f) {
                    bool still = GameControl::Instance && GameControl::Instance->reducedMotion;
                    float k = still ? 1 : 1 + kSwell * f;
                    head->localScale = {k, k, 1};
                }));
        anim->Play("Idle", 0, spot.phase);
    }
}

}  // namespace

void BuildMainScene(Engine& engine) {
    BuildTitleCamera(engine);
    BuildIdlePores(engine);
    SceneObject* hub = engine.CreateObject("Hub");
    hub->AddComponent<AudioSource>();
    hub->AddComponent<GameControl>();
    hub->AddComponent<TouchControl>();
    hub->AddComponent<SoundManager>();
    // The UI lives inside the hub, so a copy brought by a reloaded "Main" goes with its hub.
    BuildHubUi(engine, hub);
}

}  // namespace sq
