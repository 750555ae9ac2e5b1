#include "pores/BlackheadControl.h"

#include "core/BoxCollider2D.h"
#include "core/MeshRenderer.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"
#include "level/TouchControl.h"
#include "pores/PoreVariety.h"
#include "shell/GameControl.h"
#include "shell/Names.h"

namespace sq {

namespace {
EffectSqueeze& Plug(SceneObject* effect) {
    return *effect->GetComponent<EffectSqueeze>();
}
}  // namespace

void BlackheadControl::InitializeBlackhead() {
    pore.Build(GetComponent<MeshRenderer>()->mesh, kSpringForce, kDamping, 1,
               PoreMesh::kMaxSprings);
    Plug(effectSqueeze).InitializeSqueezeEffect();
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
    attachment->SetRotation(0);
    Plug(effectSqueeze).CreateBlackhead(layerPosition, sLayerName, Kind::Blackhead);
    pore.ResetToRest();
}

void BlackheadControl::AddTouchForce(float leftOffset, float rightOffset) {
    if (isActive) pore.SetPressure(leftOffset, rightOffset);
}

void BlackheadControl::Update(float dt) {
    if (isActive) {
        float mean = pore.meanPressure();
        if (mean >= kPopPressure && !isPopped) PopStart();
        if (mean < kPopPressure && isPopped) PopPause();
    }
    AddForce(dt);
    UpdatePositions(dt);
    UpdateAttachment();
    pore.Upload();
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
    hole->GetComponent<SpriteRenderer>()->sprite = holeSprites[1];
    // A level scene loaded on its own has no hub.
    if (TouchControl* touch = GameControl::Touch()) touch->StartPop();
}

void BlackheadControl::PopPause() {
    // The plug coasts to a stop; the opening stays open and the player stays on this pore.
    isPopped = false;
    Plug(effectSqueeze).StopBlackhead();
}

void BlackheadControl::PopEnd() {
    isActive = false;
    pore.leftPressure = 0;
    pore.rightPressure = 0;
    popTimer = 0;
    pore.verticesOffsets.fill({});
    holePopped->SetActive(true);
    hole->SetActive(false);
    TKZComplete();
}

void BlackheadControl::TKZComplete() {
    if (TouchControl* touch = GameControl::Touch()) touch->TKZComplete();
    GetComponent<BoxCollider2D>()->enabled = false;
}

}  // namespace sq
