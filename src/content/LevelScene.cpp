#include "base/Levels.h"
#include "base/Names.h"
#include "content/Backdrop.h"
#include "content/PopTemplates.h"
#include "content/PoreTemplates.h"
#include "content/Scenes.h"
#include "content/SqueezeTemplates.h"
#include "core/Engine.h"
#include "level/ObjectPooler.h"
#include "level/SceneControl.h"

namespace sq {

namespace {

// Pool sizes are the most copies of a tag on screen at once. Static pores: a set of up to four
// stays visible while the next one glides in, plus the tutorial pore (a Random level may draw
// all eight of one kind). Live pores: the one being worked and the last one of the previous
// set, which stays where it was. Thrown copies and bursts are gone two seconds after each
// finished pore, at most one pore a second or so.
std::vector<ObjectPooler::Pool> LevelPools() {
    return {
        {PoolTag::PimpleStatic, BuildPimpleStatic, 9},
        {PoolTag::BlackheadStatic, BuildBlackheadStatic, 9},
        {PoolTag::HairStatic, BuildHairStatic, 9},
        {PoolTag::Pimple, BuildPimple, 3},
        {PoolTag::Blackhead, BuildBlackhead, 3},
        {PoolTag::Hair, BuildHair, 3},
        {PoolTag::EffectPopStatic, BuildEffectPopStatic, 4},
        {PoolTag::EffectSqueezeStatic, BuildThrownPlug, 4},
        {PoolTag::EffectHairStatic, BuildEffectHairStatic, 4},
        {PoolTag::DirtPop, BuildDirtPop, 8},
    };
}

}  // namespace

void BuildLevelScene(Engine& engine, const Level& level) {
    BuildLevelCamera(engine);
    engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>()->pools = LevelPools();
    auto* scene = engine.CreateObject("SceneControl")->AddComponent<SceneControl>();
    scene->sceneType = level.sceneType;
    if (level.hasTutorial()) BuildTutorial(engine, &scene->tutorialShown);
}

}  // namespace sq
