/*
 * Runs a live blackhead from the first squeeze to the emptied hole. InitializeBlackhead has to
 * come first, since it builds the pore and ties the plug's end to PopEnd; PlaceBlackhead then
 * readies it for each use. Pressure comes in through AddTouchForce, and Update weighs the mean
 * against kPopPressure to start or stop the plug before PoreSteps::Frame runs. When the plug
 * reports its end, PopEnd swaps the hole for the emptied one and completes the pore.
 */
#include "pores/BlackheadControl.h"

#include "base/Names.h"
#include "base/PoreReport.h"
#include "core/BoxCollider2D.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"
#include "pores/PoreSteps.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {
EffectSqueeze& Plug(SceneObject* effect) {
    return *effect->GetComponent<EffectSqueeze>();
}
}  // namespace

void BlackheadControl::InitializeBlackhead() {
    PoreSteps::Build(*this);
    Plug(effectSqueeze).InitializeSqueezeEffect();
    // The callback holds a bare this, so the component must still exist whenever the effect calls
    // it.
    Plug(effectSqueeze).popEnded = [this] { PopEnd(); };
}

void BlackheadControl::PlaceBlackhead(int layerPos, const std::string& sLayer) {
    sLayerName = sLayer;
    layerPosition = layerPos;

    isActive = true;
    isPopped = false;
    hole->SetActive(true);
    hole->GetComponent<SpriteRenderer>()->sprite = holeSprites[0];
    holePopped->SetActive(false);

    hole->GetComponent<SpriteRenderer>()->sortingLayerName = sLayerName;
    holePopped->GetComponent<SpriteRenderer>()->sortingLayerName = sLayerName;
    GetComponent<SortingGroup>()->sortingLayerName = sLayerName;

    GetComponent<BoxCollider2D>()->enabled = true;
    if (auto* variety = GetComponent<PoreVariety>()) variety->Apply();
    // Clears the lean left over from the last squeeze.
    attachment->SetRotation(0);
    Plug(effectSqueeze).CreateBlackhead(layerPosition, sLayerName, Kind::Blackhead);
    pore.ResetToRest();
}

void BlackheadControl::AddTouchForce(float leftOffset, float rightOffset) {
    PoreSteps::Press(*this, leftOffset, rightOffset);
}

void BlackheadControl::Update(float dt) {
    if (isActive) {
        float mean = pore.meanPressure();
        // isPopped lets each change through once: a mean going 0.96, 0.97, 0.94 starts the plug on
        // the first frame, does nothing on the second and pauses it on the third.
        if (mean >= kPopPressure && !isPopped) PopStart();
        if (mean < kPopPressure && isPopped) PopPause();
    }
    PoreSteps::Frame(*this, dt);
    // Vertex 0, the fan's centre, is the local origin.
    attachment->localPosition = pore.crest() * kAttachmentReach;
}

void BlackheadControl::AddForce(float dt) {
    pore.AddForce(dt, popTimer);
}

void BlackheadControl::UpdatePositions(float dt) {
    pore.UpdatePositions(dt);
}

void BlackheadControl::UpdateAttachment() {
    attachment->localRotation = pore.LeanAngle(kLean);
}

void BlackheadControl::PopStart() {
    isPopped = true;
    attachment->localScale = {1, 1, 1};
    Plug(effectSqueeze).StartBlackhead();
    // Stays through every pause; only PlaceBlackhead brings back holeSprites[0].
    hole->GetComponent<SpriteRenderer>()->sprite = holeSprites[1];
    PoreReport::hub.StartPop();
}

void BlackheadControl::PopPause() {
    // The plug coasts to a stop; the opening stays open and the player stays on this pore.
    isPopped = false;
    Plug(effectSqueeze).StopBlackhead();
}

void BlackheadControl::PopEnd() {
    PoreSteps::End(*this);
    holePopped->SetActive(true);
    hole->SetActive(false);
    TKZComplete();
}

void BlackheadControl::TKZComplete() {
    PoreSteps::Complete(*this);
}

}  // namespace sq
