/*
 * Smooths the pressure of two tools, works the plug out with it and then shows the opened pore
 * until it is refilled. AddTouchForce stores the pressures, and Update eases lerpTarget towards
 * their sum, lifts the plug and starts or pauses it around kPopPressure. PopEnd, called back by
 * the plug, and SelectedByPoreStrip both finish in Open; Refill undoes either and places the pore
 * again. PlaceFlatHead has to run before Update, as it sets the attachment that UpdatePositions
 * moves.
 */
#include "pores/FlatheadControl.h"

#include <algorithm>

#include "base/Names.h"
#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"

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
    Plug(effectSqueeze).popEnded = [this] { PopEnd(); };
    Plug(effectSqueeze).CreateBlackhead(layerPosition, sLayerName, Kind::Flathead);
}

void FlatheadControl::Update(float dt) {
    // The sum, not the mean: one tool pressing fully already reaches the pop pressure.
    lerpTarget +=
        (leftPressure + rightPressure - lerpTarget) * std::clamp(dt * kPressureRate, 0.0f, 1.0f);
    UpdatePositions();
    // Runs ahead of the isActive check, because PopEnd clears isActive and the red must go on
    // settling.
    if (openedFor >= 0) {
        openedFor += dt;
        SpriteRenderer* red = flush->GetComponent<SpriteRenderer>();
        // Starting from flushColor each frame keeps the fade from compounding: 1.25 s after
        // opening, the alpha is 0.65 of the template's.
        red->color = flushColor;
        red->color.a *= Lerp(1.0f, kSettled, openedFor / kSettle);
    }
    if (!isActive) return;
    if (lerpTarget >= kPopPressure) PopStart();
    if (lerpTarget < kPopPressure) PopPause();
    // Developer keys, for a desk without tools: X lets go, Z presses fully; Z wins.
    Input& input = engine().input();
    if (input.GetKey("X")) leftPressure = rightPressure = 0;
    if (input.GetKey("Z")) leftPressure = rightPressure = 1;
}

void FlatheadControl::UpdatePositions() {
    // The sum can reach 2, so it is capped: 0.5 lifts the plug by 0.05, and 1 or 2 alike by 0.1.
    attachment->localPosition = Vec3(0, kRise, 0) * std::clamp(lerpTarget, 0.0f, 1.0f);
}

void FlatheadControl::PopStart() {
    // Update calls this on every frame at pop pressure, but the plug is started once per squeeze.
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
    // AddTouchForce takes nothing more once isActive is off, so these zeros stay and lerpTarget
    // eases back down.
    leftPressure = rightPressure = 0;
    isActive = false;
    Open();
}

void FlatheadControl::SelectedByPoreStrip() {
    effectSqueeze->SetActive(false);
    GetComponent<BoxCollider2D>()->enabled = false;
    Open();
}

void FlatheadControl::Open() {
    openedFor = 0;
    flush->SetActive(true);
    flush->GetComponent<SpriteRenderer>()->color = flushColor;
    hole->localScale = {kOpenScale, kOpenScale, 1};
    hole->GetComponent<SpriteRenderer>()->color = kOpenTint;
}

void FlatheadControl::Refill() {
    openedFor = -1;
    flush->SetActive(false);
    hole->localScale = {1, 1, 1};
    hole->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 1};
    GetComponent<BoxCollider2D>()->enabled = true;
    // lerpTarget is cleared too: left at 1.5, it would still be 1.2 after a 0.02 s frame and push
    // the new plug untouched.
    leftPressure = rightPressure = lerpTarget = 0;
    effectSqueeze->SetActive(true);
    PlaceFlatHead(layerPosition, sLayerName);
}

bool FlatheadControl::finished() const {
    // A pop clears isActive, while the strip only hides the plug, so both are asked.
    return !isActive || !effectSqueeze->activeSelf();
}

void FlatheadControl::AddTouchForce(float leftOffset, float rightOffset) {
    if (!isActive) return;
    leftPressure = std::clamp(leftOffset, 0.0f, 1.0f);
    rightPressure = std::clamp(rightOffset, 0.0f, 1.0f);
}

}  // namespace sq
