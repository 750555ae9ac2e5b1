#include "effects/EffectHair.h"

#include "base/Names.h"
#include "base/PoolSpawner.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectHairStatic.h"

namespace sq {

namespace {
constexpr float kGrowRate = 25;        // per unit of pull
constexpr float kStraightenRate = 50;  // degrees a second per unit of pull
// A pulled part aims at this fraction of its rest bend: nearly straight, on the bend's side.
constexpr float kStraightBend = 0.008f;
constexpr float kReformScaleRate = 50;
constexpr float kReformTurnRate = 200;  // degrees a second
constexpr int kHairDirt = 0;

void MoveScale(SceneObject* o, Vec3 target, float t) {
    o->localScale += (target - o->localScale) * Clamp01(t);
}
}  // namespace

void EffectHair::Update(float dt) {
    if (reform)
        ReformHair(dt);
    else
        PullHair(dt);
}

void EffectHair::ResetHair(SceneObject* staticHair, const std::string& sLayer, int lPos) {
    const auto* source = staticHair->GetComponent<EffectHairStatic>();
    deformedAngles.resize(parts.size());  // the template's own count: allocates at most once
    reform = true;
    pullSpeed = 0;
    layerPos = lPos;
    yScale = source->getHairScale();
    object->localScale = {1, yScale, 1};
    for (size_t idx = 0; idx < parts.size(); ++idx) {
        deformedAngles[idx] = source->getHairAngles(static_cast<int>(idx));
        parts[idx]->localRotation = deformedAngles[idx];
        parts[idx]->GetComponent<SpriteRenderer>()->sortingLayerName = sLayer;
    }
}

void EffectHair::PullHair(float dt) {
    MoveScale(object, {growSize.x, growSize.y * yScale, 1}, dt * kGrowRate * pullSpeed);
    float maxTurn = dt * kStraightenRate * pullSpeed;
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i]->localRotation =
            RotateTowards(parts[i]->localRotation, kStraightBend * deformedAngles[i], maxTurn);
}

void EffectHair::ReformHair(float dt) {
    MoveScale(object, {1, yScale, 1}, dt * kReformScaleRate);
    float maxTurn = dt * kReformTurnRate;
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i]->localRotation =
            RotateTowards(parts[i]->localRotation, deformedAngles[i], maxTurn);
}

void EffectHair::PluckHair() {
    PoolSpawner& pool = *PoolSpawner::Instance;
    Vec3 at = object->position();
    SceneObject* copy = pool.SpawnFromPool(PoolTag::EffectHairStatic, at, layerPos, 0, yScale);
    pool.SpawnFromPool(PoolTag::DirtPop, at, layerPos, 0, kHairDirt);
    auto* thrown = copy->GetComponent<EffectHairStatic>();
    // The copy takes the rest bends, not the straightened ones of the moment.
    for (size_t idx = 0; idx < parts.size(); ++idx)
        thrown->Reset(static_cast<int>(idx), deformedAngles[idx]);
    copy->SetRotation(object->rotation());
    thrown->Detach(parts.back()->position().x - at.x);
    object->SetActive(false);
}

}  // namespace sq
