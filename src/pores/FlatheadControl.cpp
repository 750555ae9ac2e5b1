/*
 * Lets an eased pressure decide when a flathead's plug moves. AddTouchForce sets the pressure of
 * each side, and Update draws lerpTarget towards their sum, lifts the plug by it and starts or
 * pauses the plug at the pop pressure. PlaceFlatHead readies the pore and makes the plug itself
 * the attachment that rises.
 */
#include "pores/FlatheadControl.h"

#include <algorithm>

#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"
#include "shell/Names.h"

namespace sq {

namespace {
EffectSqueeze& Plug(SceneObject* effect) {
    return *effect->GetComponent<EffectSqueeze>();
}
}  // namespace

void FlatheadControl::PlaceFlatHead(int layerPos, const std::string& sLayer) {
    attachment = effectSqueeze;
    sLayerName = sLayer;
    layerPosition = layerPos;
    isActive = true;
    isPopped = false;
    hole->GetComponent<SpriteRenderer>()->sortingLayerName = sLayerName;
    GetComponent<SortingGroup>()->sortingLayerName = sLayerName;
    Plug(effectSqueeze).CreateBlackhead(layerPosition, sLayerName, Kind::Flathead);
}

// Each frame closes a share of the gap: from 0 towards 2 with a share of 0.1, lerpTarget goes to
// 0.2, then 0.38. The clamp keeps a long frame from overshooting.
void FlatheadControl::Update(float dt) {
    // The sum, not the mean: one tool pressing fully already reaches the pop pressure.
    lerpTarget +=
        (leftPressure + rightPressure - lerpTarget) * std::clamp(dt * kPressureRate, 0.0f, 1.0f);
    // Placed before the isActive test so that the plug's lift still sinks back after PopEnd has
    // zeroed the pressure.
    UpdatePositions();
    if (!isActive) return;
    if (lerpTarget >= kPopPressure) PopStart();
    if (lerpTarget < kPopPressure) PopPause();
    // Developer keys, for a desk without tools: X lets go, Z presses fully; Z wins.
    Input& input = engine().input();
    if (input.GetKey("X")) leftPressure = rightPressure = 0;
    // The pressure outlasts the key: it stays at 1 until X or AddTouchForce changes it.
    if (input.GetKey("Z")) leftPressure = rightPressure = 1;
}

void FlatheadControl::UpdatePositions() {
    // lerpTarget can near 2 with both sides pressed, but the lift stops at kRise.
    attachment->localPosition = Vec3(0, kRise, 0) * std::clamp(lerpTarget, 0.0f, 1.0f);
}

void FlatheadControl::PopStart() {
    if (isPopped) return;
    Plug(effectSqueeze).StartBlackhead();
    isPopped = true;
}

void FlatheadControl::PopPause() {
    if (!isPopped) return;
    isPopped = false;
    Plug(effectSqueeze).StopBlackhead();
}

void FlatheadControl::PopEnd() {
    Log::Line("PopEnded");
    GetComponent<BoxCollider2D>()->enabled = false;
    leftPressure = rightPressure = 0;
    isActive = false;
}

void FlatheadControl::SelectedByPoreStrip() {
    effectSqueeze->SetActive(false);
    GetComponent<BoxCollider2D>()->enabled = false;
}

void FlatheadControl::AddTouchForce(float leftOffset, float rightOffset) {
    if (!isActive) return;
    // A negative offset, a push away from the pore, counts as no pressure.
    leftPressure = std::clamp(leftOffset, 0.0f, 1.0f);
    rightPressure = std::clamp(rightOffset, 0.0f, 1.0f);
}

}  // namespace sq
