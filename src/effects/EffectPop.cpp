#include "effects/EffectPop.h"

#include <cmath>

#include "base/Names.h"
#include "base/PoolSpawner.h"
#include "base/PoreReport.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectPopStatic.h"

namespace sq {

namespace {

constexpr float kOverScale = 1.25f;  // a stage overshoots by this before it settles
constexpr float kStartScale = 0.75f;
constexpr float kStartDepth = -0.2f;  // below the opening, times gooSize
constexpr int kPimpleDirt = 1;

SceneObject* Spawn(const char* tag, Vec3 at, int row, float dirtType) {
    return PoolSpawner::Instance->SpawnFromPool(tag, at, row, 0, dirtType);
}

Vec3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

void EffectPop::ResetGoo(const std::string& sLayer, int mPops, int lPos) {
    // Must not exceed the number of parts, which are indexed up to maxPop - 1.
    maxPop = mPops;
    layerPosition = lPos;
    float v = engine().random.Range(26.0f, 45.0f);
    // Progress per second for both halves: at 30, each takes about 1/30 second.
    growSpeed = shrinkSpeed = v;
    for (SceneObject* part : parts) {
        part->SetActive(false);
        // Blobs may still hang under others that carried them in an earlier pop, so each goes back
        // directly under the effect.
        part->SetParent(object);
        part->GetComponent<SpriteRenderer>()->sortingLayerName = sLayer;
    }
    currentPart = 0;
    step = 0;
    growing = shrinking = false;
    unAttached.clear();
    unAttached.reserve(parts.size());  // once: later phases never allocate
    soundPlay = true;
}

void EffectPop::Popping() {
    if (!growing && !shrinking) BeginPhase();
}

void EffectPop::BeginPhase() {
    if (currentPart >= maxPop) {
        EndPop();
        return;
    }
    Random& random = engine().random;
    float s = random.Range(0.75f, 1.2f);
    if (currentPart + 1 == maxPop) s = 1;  // the last shoved blob rests at its own size
    targetScale = Uniform(s);

    if (currentPart == 0) Spawn(PoolTag::DirtPop, object->position(), layerPosition, kPimpleDirt);
    // A level scene loaded on its own has no hub to sound it.
    if (soundPlay) PoreReport::hub.PlaySound();
    soundPlay = !soundPlay;

    step = 0;
    growing = true;

    Vec2 d = random.InsideUnitCircle();
    float len = d.Length();
    d = len > 0.00001f ? d / len : Vec2{};
    float r = random.Range(0.55f, 0.85f);
    // Never shoved below the opening.
    targetPos = {d.x * gooSize * r, std::fabs(d.y * gooSize * r), 0};

    if (currentPart >= 2) {
        SceneObject* shoved = parts[currentPart - 1];
        for (size_t i = 0; i < unAttached.size();) {
            if (Distance(unAttached[i]->localPosition, targetPos) < kCarryDistance) {
                unAttached[i]->SetParent(shoved);
                unAttached.erase(unAttached.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    parts[currentPart]->localPosition = {};
    parts[currentPart]->SetActive(true);
}

void EffectPop::Update(float dt) {
    if (growing) GrowGoo(dt);
    // Not an else: when growth ends in this call, shrinking has just been set and starts with the
    // same dt.
    if (shrinking) ShrinkGoo(dt);
}

void EffectPop::GrowGoo(float dt) {
    step += dt * growSpeed;
    SceneObject* current = parts[currentPart];
    SceneObject* previous = currentPart > 0 ? parts[currentPart - 1] : nullptr;
    if (step >= 1) {
        // Sets the end values exactly, since a long frame can carry step well past 1.
        current->localPosition = {};
        current->localScale = Uniform(kOverScale);
        if (previous) {
            previous->localPosition = targetPos * kOverScale;
            previous->localScale = targetScale * kOverScale;
        }
        growing = false;
        shrinking = true;
        step = 0;
        return;
    }
    float t = step;
    // The new blob rises out of the opening while it swells; the previous one is pushed out
    // past its resting spot.
    current->localScale = Uniform(Lerp(kStartScale, kOverScale, t));
    // Halfway, with gooSize 1, the new blob is at y -0.1 with scale 1, and the previous one has
    // gone 0.625 of the way to targetPos.
    current->localPosition = Lerp(Vec3{0, kStartDepth * gooSize, 0}, Vec3{}, t);
    if (previous) {
        previous->localPosition = Lerp(Vec3{}, targetPos * kOverScale, t);
        previous->localScale = Lerp(Uniform(1), targetScale * kOverScale, t);
    }
}

void EffectPop::ShrinkGoo(float dt) {
    step += dt * shrinkSpeed;
    SceneObject* current = parts[currentPart];
    SceneObject* previous = currentPart > 0 ? parts[currentPart - 1] : nullptr;
    if (step >= 1) {
        current->localScale = Uniform(1);
        if (previous) {
            previous->localPosition = targetPos;
            previous->localScale = targetScale;
        }
        EndPhase();
        return;
    }
    float t = step;
    current->localScale = Uniform(Lerp(kOverScale, 1, t));
    if (previous) {
        previous->localPosition = Lerp(targetPos * kOverScale, targetPos, t);
        previous->localScale = Lerp(targetScale * kOverScale, targetScale, t);
    }
}

void EffectPop::EndPhase() {
    shrinking = false;
    if (currentPart > 0) unAttached.push_back(parts[currentPart - 1]);
    ++currentPart;
    if (phaseEnded) phaseEnded();
}

void EffectPop::EndPop() {
    if (popEnded) popEnded();
    Vec3 at = object->position();
    SceneObject* copy = Spawn(PoolTag::EffectPopStatic, at, layerPosition, 0);
    Spawn(PoolTag::DirtPop, at, layerPosition, kPimpleDirt);
    auto* thrown = copy->GetComponent<EffectPopStatic>();
    // The goo's size on this pimple (pimples differ in size), so the copy matches it blob for blob.
    Vec3 size = object->lossyScale();
    copy->localScale = {size.x, size.y, 1};
    for (int i = 0; i < maxPop; ++i) {
        // Carried blobs come back under the effect with their world placement, so the copy
        // matches the goo as it looks now.
        parts[i]->SetParent(object);
        thrown->Reset(i, parts[i]->localPosition, parts[i]->localScale);
    }
    thrown->Detach();
    object->SetActive(false);
}

}  // namespace sq
