#include "pores/HairControl.h"

#include <array>

#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectHair.h"
#include "pores/PoreSteps.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {

// How hard the drag pulls each spring vertex, and how much it draws it in toward the middle, in
// proportion to its own x and the pull's length: the skin narrows into a peak under the hair.
// Symmetric about the crest, which takes the most pull and no pinch.
constexpr std::array<float, HairControl::kSprings> kPullWeight{0.08f, 0.23f, 0.28f, 0.23f, 0.08f};
constexpr std::array<float, HairControl::kSprings> kPinch{0.19f, 0.15f, 0, 0.15f, 0.19f};
constexpr float kPullGain = 1500;

constexpr float kPluckShare = 0.7f;  // of detachDist
constexpr float kPluckRate = 4.5f;   // timer per second held at the pluck distance

// The root sits a little below the crest and rides further out the more the crest is pulled.
constexpr float kRootDepth = 0.56f;
constexpr float kRootRide = 0.1f;
constexpr float kRootSideways = 0.15f;

}  // namespace

void HairControl::InitializePore() {
    detachDist = kDetachDist;
    pore.Build(GetComponent<MeshRenderer>()->mesh, kSpringForce, kDamping, kFirstSpring, kSprings);
}

void HairControl::PlacePore(int layerPos, const std::string& sLayer) {
    sLayerName = sLayer;
    layerPosition = layerPos;
    GetComponent<SortingGroup>()->sortingLayerName = sLayer;
    hole->GetComponent<SpriteRenderer>()->sortingLayerName = sLayer;
    timer = 0;
    GetComponent<BoxCollider2D>()->enabled = true;
    if (auto* variety = GetComponent<PoreVariety>()) variety->Apply();
    effectHair->SetActive(true);
    pore.ResetToRest();
}

void HairControl::ResetHairEffect(SceneObject* effectHairStatic) {
    effectHair->GetComponent<EffectHair>()->ResetHair(effectHairStatic, sLayerName, layerPosition);
}

void HairControl::StartHair() {
    effectHair->GetComponent<EffectHair>()->reform = false;
    pulling = true;
}

void HairControl::EndHair() {
    effectHair->GetComponent<EffectHair>()->reform = true;
    pulling = false;
}

void HairControl::AddForce(Vec3 touchOffset) {
    float dt = engine().deltaTime();
    float reach = kPluckShare * detachDist;
    float d = touchOffset.Length();
    // Held at or past the pluck distance the timer runs, and the pull is that of the distance
    // itself; any shorter call starts the hold over.
    Vec3 o = touchOffset;
    if (d >= reach) {
        timer += dt * kPluckRate;
        o = touchOffset * (reach / d);
    } else {
        timer = 0;
    }
    float l = o.Length();
    for (int i = 0; i < kSprings; ++i) {
        int k = kFirstSpring + i;
        Vec3 at = pore.deformedVertices[k];
        Vec3 pull = o + pore.originalVertices[k] - at - Vec3{kPinch[i] * at.x * l, 0, 0};
        pore.velocities[i] += pull * (kPullWeight[i] * dt * kPullGain);
    }
    if (timer >= 1) TKZComplete();
}

void HairControl::Update(float dt) {
    UpdatePositions(dt);
    UpdateAttachment();
    pore.Upload();
    Vec3 c = pore.crest();
    float lift = Distance(c, pore.originalVertices[PoreMesh::kCrest]);
    attachment->localPosition =
        c * (kRootRide * lift + kRootDepth) + Vec3{kRootSideways * c.x, 0, 0};
    if (pulling) effectHair->GetComponent<EffectHair>()->pullSpeed = lift;
}

void HairControl::UpdatePositions(float dt) {
    pore.UpdatePositions(dt);
}

void HairControl::UpdateAttachment() {
    attachment->localRotation = pore.LeanAngle(kLean);
}

void HairControl::TKZComplete() {
    // Ending the touch lets the strand reform before it is thrown.
    PoreSteps::Complete(*this);
    effectHair->GetComponent<EffectHair>()->PluckHair();
}

}  // namespace sq
