#include "pores/PimpleControl.h"

#include <algorithm>
#include <array>

#include "base/PoreReport.h"
#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/SortingGroup.h"
#include "effects/EffectPop.h"
#include "pores/PoreSteps.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {

// Each finished goo phase draws the arc's rest shape a little inwards and down.
constexpr std::array<Vec3, PoreMesh::kMaxSprings> kShrinkStep{{
    {0.006f, -0.001f, 0},
    {0.008f, -0.001f, 0},
    {0.01f, -0.001f, 0},
    {0, -0.001f, 0},
    {-0.01f, -0.001f, 0},
    {-0.008f, -0.001f, 0},
    {-0.006f, -0.001f, 0},
}};

constexpr Vec3 kHoleOpening{0, -0.12f, 0};
constexpr Vec3 kHoleEmptied{0, -0.059f, 0};
constexpr float kPopShake = 0.75f;

// popSpeed, the pop timer's fill per second under a full squeeze, drawn anew at each stage.
struct SpeedRange {
    float min, max;
};
constexpr SpeedRange kResetPopSpeed{8, 25};  // reset; placing draws again before it counts
// The first pop after 0.22 to 0.87 s of full squeeze, so no two pimples give alike.
constexpr SpeedRange kPlacedPopSpeed{1.15f, 4.5f};
// Once popped the timer refills in a blink while the squeeze holds, so goo keeps coming.
constexpr SpeedRange kPoppedPopSpeed{30, 75};
// Per second, with no squeeze: about a tenth of the way back to 0 per frame at 100 frames/s.
constexpr float kTimerEaseBack = 10;
// The head's swell in width (x) and height (y): per unit the crest is lifted, and per unit of
// popTimer. Mostly in height, so it bulges rather than spreads.
constexpr Vec2 kSwellPerLift{0.05f, 0.5f};
constexpr Vec2 kSwellPerTimer{0.35f, 1.5f};

}  // namespace

void PimpleControl::InitializePimple() {
    PoreSteps::Build(*this);
    auto* goo = effectPop->GetComponent<EffectPop>();
    goo->phaseEnded = [this] { ShrinkPimple(); };
    goo->popEnded = [this] { PopEnd(); };
    ResetPimple();
}

void PimpleControl::ResetPimple() {
    isActive = true;
    isPopped = false;
    hole->SetActive(true);
    holePopped->SetActive(false);
    popSpeed = engine().random.Range(kResetPopSpeed.min, kResetPopSpeed.max);
    popTimer = 0;
}

void PimpleControl::PlacePimple(int layerPos, const std::string& sLayer) {
    layerPosition = layerPos;
    sLayerName = sLayer;
    GetComponent<SortingGroup>()->sortingLayerName = sLayerName;

    isActive = true;
    isPopped = false;
    hole->SetActive(true);
    holePopped->SetActive(false);
    effectPop->SetActive(true);
    GetComponent<BoxCollider2D>()->enabled = true;
    if (auto* variety = GetComponent<PoreVariety>()) variety->Apply();

    effectPop->GetComponent<EffectPop>()->ResetGoo(sLayer, engine().random.Range(2, 11),
                                                   layerPosition);
    holePopped->localPosition = kHoleOpening;
    popTimer = 0;
    popSpeed = engine().random.Range(kPlacedPopSpeed.min, kPlacedPopSpeed.max);
    pore.ResetToRest();
}

void PimpleControl::AddTouchForce(float leftOffset, float rightOffset) {
    PoreSteps::Press(*this, leftOffset, rightOffset);
}

// Update applies the stored pressures every frame, so they must be zeroed here or the skin would
// stay squeezed.
void PimpleControl::EndTouch() {
    pore.leftPressure = 0;
    pore.rightPressure = 0;
}

void PimpleControl::Update(float dt) {
    if (isActive) {
        float mean = pore.meanPressure();
        if (mean >= kPopPressure)
            popTimer += dt * popSpeed;
        else
            popTimer += (0 - popTimer) * std::min(std::max(kTimerEaseBack * dt, 0.0f), 1.0f);
        if (popTimer >= 1) PopStart();
    }
    PoreSteps::Frame(*this, dt);
    attachment->localPosition = pore.crest();
}

void PimpleControl::AddForce(float dt) {
    pore.AddForce(dt, popTimer);
}

void PimpleControl::UpdatePositions(float dt) {
    pore.UpdatePositions(dt);
}

void PimpleControl::UpdateAttachment() {
    if (!isPopped) {
        // The head swells with the squeeze, most in height; a lifted crest stretches it.
        float dy = pore.crest().y - pore.originalVertices[PoreMesh::kCrest].y;
        attachment->localScale = {1 + kSwellPerLift.x * dy + kSwellPerTimer.x * popTimer,
                                  1 + kSwellPerLift.y * dy + kSwellPerTimer.y * popTimer, 1};
    }
    attachment->localRotation = pore.LeanAngle(kLean);
}

void PimpleControl::PopStart() {
    if (!isPopped) {
        isPopped = true;
        attachment->localScale = {1, 1, 1};
        holePopped->SetActive(true);
        hole->SetActive(false);
        PoreReport::hub.ShakeCam(kPopShake);
        PoreReport::hub.StartPop();
    }
    popTimer = 0;
    popSpeed = engine().random.Range(kPoppedPopSpeed.min, kPoppedPopSpeed.max);
    effectPop->GetComponent<EffectPop>()->Popping();
}

// Moves only the rest shape; the springs then draw the skin there. Steps add up until PopEnd or
// PlacePimple clears them.
void PimpleControl::ShrinkPimple() {
    for (int i = 0; i < PoreMesh::kMaxSprings; ++i) pore.verticesOffsets[i] += kShrinkStep[i];
}

void PimpleControl::PopEnd() {
    PoreSteps::End(*this);
    holePopped->localPosition = kHoleEmptied;
    TKZComplete();
}

void PimpleControl::TKZComplete() {
    PoreSteps::Complete(*this);
}

}  // namespace sq
