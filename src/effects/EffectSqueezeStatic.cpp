/*
 * Lays out and throws a pooled plug copy, then lets the vacuum take it. Place must run first,
 * since it hides every section and stores the sorting layer that Reset gives to each one it shows.
 * Detach comes last, because it lays the shared mesh over the sections already placed and launches
 * the body.
 */
#include "effects/EffectSqueezeStatic.h"

#include "base/Names.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueezeBody.h"
#include "effects/ThrownCopy.h"

namespace sq {

void EffectSqueezeStatic::Place(int layerPhy, const std::string& layerSort) {
    sortLayer = layerSort;
    object->SetLayer(layerPhy);
    for (SceneObject* part : parts) {
        part->SetLayer(layerPhy);
        // A plug shorter than the last one thrown leaves its extra sections without a Reset, so
        // they have to start hidden.
        part->SetActive(false);
    }
}

void EffectSqueezeStatic::Reset(int idx, Vec3 pos, float angle,
                                const std::shared_ptr<Sprite>& partSprite) {
    SceneObject* part = parts[idx];
    auto* sprite = part->GetComponent<SpriteRenderer>();
    sprite->sortingLayerName = sortLayer;
    sprite->sprite = partSprite;
    part->localPosition = pos;
    part->localRotation = angle;
    part->SetActive(true);
}

void EffectSqueezeStatic::Detach() {
    // Unturned, the copy's sections lie where the live plug's were.
    object->SetRotation(0);
    ThrowUpSpinning(*GetComponent<Rigidbody2D>(), engine().random);
    if (body) body->Update(0);
}

void EffectSqueezeStatic::OnTriggerEnter(SceneObject& other) {
    if (other.tag != Tag::Vacuum) return;
    int vacuumable = PhysicsLayers::NameToLayer(Layer::VacuumableBody);
    object->SetLayer(vacuumable);
    for (SceneObject* part : parts) part->SetLayer(vacuumable);
}

}  // namespace sq
