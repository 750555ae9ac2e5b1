#include <string>

#include "content/Backdrop.h"
#include "content/PopTemplates.h"
#include "content/PoreTemplates.h"
#include "content/Scenes.h"
#include "core/Engine.h"
#include "level/ObjectPooler.h"
#include "level/SceneControl.h"

namespace sq {

namespace {

// Pool sizes are the most copies of a tag on screen at once. Static pores: a set of up to four
// stays visible while the next one glides in, plus the tutorial pore (a Random level may draw
// all eight of one kind). Live pores: the one being worked and the last one of the previous
// set, which stays where it was. Thrown copies and bursts fly for a few seconds after each
// finished pore, at most one pore a second or so.
std::vector<ObjectPooler::Pool> LevelPools() {
    return {
        {"PimpleStatic", BuildPimpleStatic, 9},
        {"BlackheadStatic", BuildBlackheadStatic, 9},
        {"HairStatic", BuildHairStatic, 9},
        {"Pimple", BuildPimple, 3},
        {"Blackhead", BuildBlackhead, 3},
        {"Hair", BuildHair, 3},
        {"EffectPopStatic", BuildEffectPopStatic, 4},
        {"EffectSqueezeStatic", BuildEffectSqueezeStatic, 4},
        {"EffectHairStatic", BuildEffectHairStatic, 4},
        {"DirtPop", BuildDirtPop, 8},
    };
}

}  // namespace

void BuildLevelScene(Engine& engine, const std::string& sceneType) {
    BuildLevelCamera(engine);
    engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>()->pools = LevelPools();
    engine.CreateObject("SceneControl")->AddComponent<SceneControl>()->sceneType = sceneType;
    BuildTutorial(engine);
}

}  // namespace sq
