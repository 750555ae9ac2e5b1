#include "effects/EffectSqueeze.h"

#include <algorithm>
#include <array>

#include "base/Names.h"
#include "base/PoolSpawner.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueezeStatic.h"

namespace sq {

namespace {

struct SectionPath {
    Vec3 start;
    float startRot;
    Vec3 mid;
    float midRot;
};

// Rows 0 to 7 start further out to the right and lie flatter the higher the row; rows 8 to 15
// are their mirror images on the left. Every section ends at the centre, upright.
constexpr std::array<SectionPath, EffectSqueeze::kTypes> kPaths{{
    {{-0.006f, -0.282f, 0}, 2.01f, {0, -0.108f, 0}, 1.4f},
    {{0.019f, -0.277f, 0}, 12.88f, {0.005f, -0.112f, 0}, 7.8f},
    {{0.053f, -0.275f, 0}, 26.03f, {0.0082f, -0.112f, 0}, 12.1f},
    {{0.088f, -0.28f, 0}, 40.7f, {0.018f, -0.112f, 0}, 18},
    {{0.107f, -0.292f, 0}, 51.6f, {0.018f, -0.112f, 0}, 23},
    {{0.156f, -0.302f, 0}, 64.6f, {0.035f, -0.123f, 0}, 30.3f},
    {{0.224f, -0.288f, 0}, 78.9f, {0.045f, -0.154f, 0}, 33.8f},
    {{0.282f, -0.278f, 0}, 90.2f, {0.072f, -0.182f, 0}, 41.4f},
    {{0.006f, -0.282f, 0}, -2.01f, {0, -0.108f, 0}, -1.4f},
    {{-0.019f, -0.277f, 0}, -12.88f, {-0.005f, -0.112f, 0}, -7.8f},
    {{-0.053f, -0.275f, 0}, -26.03f, {-0.0082f, -0.112f, 0}, -12.1f},
    {{-0.088f, -0.28f, 0}, -40.7f, {-0.018f, -0.112f, 0}, -18},
    {{-0.107f, -0.292f, 0}, -51.6f, {-0.018f, -0.112f, 0}, -23},
    {{-0.156f, -0.302f, 0}, -64.6f, {-0.035f, -0.123f, 0}, -30.3f},
    {{-0.224f, -0.288f, 0}, -78.9f, {-0.045f, -0.154f, 0}, -33.8f},
    {{-0.282f, -0.278f, 0}, -90.2f, {-0.072f, -0.182f, 0}, -41.4f},
}};

constexpr int kPlugDirt = 2;
// A blackhead plug has 6 to parts.size() sections, a flathead's one or two.
constexpr int kFewestBlackheadLast = 5;
constexpr int kFlatheadLastBelow = 2;

void SetMasked(SceneObject* part, bool underSkin) {
    part->GetComponent<SpriteRenderer>()->maskInteraction =
        underSkin ? MaskInteraction::VisibleOutsideMask : MaskInteraction::None;
}

}  // namespace

void EffectSqueeze::InitializeSqueezeEffect() {
    startPos.resize(kTypes);
    midPos.resize(kTypes);
    startRot.resize(kTypes);
    midRot.resize(kTypes);
    for (int t = 0; t < kTypes; ++t) {
        startPos[t] = kPaths[t].start;
        startRot[t] = kPaths[t].startRot;
        midPos[t] = kPaths[t].mid;
        midRot[t] = kPaths[t].midRot;
    }
    // Every later plug refills this in place.
    partTypes.reserve(parts.size());
}

int EffectSqueeze::NeighbourType(int last, int a, int k, int rows) {
    int t = last + k * (2 * a - 1);
    if (t < 0)
        t += rows;
    else if (t > rows - 1)
        t -= rows - 1;
    return t;
}

int EffectSqueeze::UsableType(int t) {
    return t == 7 || t == 15 ? t - 1 : t;
}

void EffectSqueeze::CreateBlackhead(int layerP, const std::string& sLayer,
                                    const std::string& _squeezeType) {
    squeezeType = _squeezeType;
    layerPos = layerP;
    partTypes.assign(parts.size(), 0);

    Random& random = engine().random;
    const int count = static_cast<int>(parts.size());
    const int rows = static_cast<int>(startPos.size());
    partMax = squeezeType == Kind::Blackhead ? random.Range(kFewestBlackheadLast, count)
                                             : random.Range(0, kFlatheadLastBelow);
    for (int i = 0; i <= partMax; ++i) {
        auto* sprite = parts[i]->GetComponent<SpriteRenderer>();
        sprite->sortingLayerName = sLayer;
        int t;
        // The tip draws no coin: it has no section before it to neighbour.
        if (i > 0 && random.Range(0, 4) >= 2) {
            // A neighbour of the section before: 0, 1 or 2 rows down or up.
            int a = random.Range(0, 2);
            int k = random.Range(0, 3);
            t = NeighbourType(lastSelected, a, k, rows);
        } else {
            t = random.Range(0, rows);
        }
        t = UsableType(t);
        partTypes[i] = t;
        sprite->sprite = i == 0 ? topSprites[t] : bodySprites[t];
        lastSelected = t;
    }
    for (int i = 0; i < count; ++i) {
        SceneObject* part = parts[i];
        SetMasked(part, true);
        part->SetActive(false);
        part->SetParent(object);
        part->localPosition = startPos[partTypes[i]];
        part->SetRotation(startRot[partTypes[i]]);
    }
    parts[0]->SetActive(true);
    parts[0]->localPosition = startPos[partTypes[0]];
    parts[0]->SetRotation(startRot[partTypes[0]]);

    phase = 0;
    partIndex = 0;
    step = 0;
    canMove = false;
    currentPart = partTypes[0];
    moveSpeed =
        squeezeType == Kind::Blackhead ? random.Range(19.0f, 50.0f) : random.Range(7.5f, 20.0f);
}

void EffectSqueeze::StartBlackhead() {
    canMove = true;
    lerpTarget = 1;
}

void EffectSqueeze::StopBlackhead() {
    lerpTarget = 0;
}

void EffectSqueeze::Update(float dt) {
    if (!canMove) return;
    SqueezeBlackhead(dt);
    // The motion of a frame uses the speed reached in the frame before.
    currentMoveSpeed +=
        (moveSpeed * lerpTarget - currentMoveSpeed) * std::clamp(dt * kSpeedRate, 0.0f, 1.0f);
}

void EffectSqueeze::SqueezeBlackhead(float dt) {
    if (!canMove) return;
    SceneObject* p = parts[partIndex];
    const int c = currentPart;
    step += currentMoveSpeed * dt;
    if (phase == 0) {
        if (step < 1) {
            p->localPosition = Lerp(startPos[c], midPos[c], step);
            p->localRotation = Lerp(startRot[c], midRot[c], step);
            return;
        }
        // Half-way: the second half starts in this frame, from the half-way point itself.
        p->localPosition = midPos[c];
        p->localRotation = midRot[c];
        step = 0;
        phase = 1;
        // The section before is now clear of the skin.
        if (partIndex >= 1) SetMasked(parts[partIndex - 1], false);
    }
    if (step < 1) {
        p->localPosition = Lerp(midPos[c], Vec3{}, step);
        p->localRotation = Lerp(midRot[c], 0.0f, step);
        return;
    }
    p->localPosition = {};
    p->localRotation = 0;
    IncrementSection();
}

void EffectSqueeze::IncrementSection() {
    if (partIndex < partMax) {
        ++partIndex;
        currentPart = partTypes[partIndex];
        parts[partIndex]->SetActive(true);
        // What is already out rides on the section that now rises from its own start.
        parts[partIndex - 1]->SetParent(parts[partIndex]);
        phase = 0;
        step = 0;
    } else if (lerpTarget > 0) {
        canMove = false;
        PopBlackhead();
    }
    // Otherwise the plug waits at the top, and pops in the first frame the pore is squeezed.
}

void EffectSqueeze::PopBlackhead() {
    const Vec3 at = object->position();
    SceneObject* copy =
        PoolSpawner::Instance->SpawnFromPool(PoolTag::EffectSqueezeStatic, at, layerPos, 0, 0);
    auto* thrown = copy->GetComponent<EffectSqueezeStatic>();
    thrown->Reset(0, parts[0]->position() - at, parts[0]->rotation(), topSprites[partTypes[0]]);
    for (int i = 1; i <= partMax; ++i) {
        thrown->Reset(i, parts[i]->position() - at, parts[i]->rotation(),
                      bodySprites[partTypes[i]]);
        // The tip hangs under section 1 and goes with it.
        parts[i]->SetActive(false);
    }
    thrown->Detach();
    PoolSpawner::Instance->SpawnFromPool(PoolTag::DirtPop, at, layerPos, 0, kPlugDirt);
    if (popEnded) popEnded();
    // A flathead's effect goes with its plug.
    if (squeezeType != Kind::Blackhead) object->SetActive(false);
}

}  // namespace sq
