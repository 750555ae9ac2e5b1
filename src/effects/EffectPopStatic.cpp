/*
 * Poses and throws a copy of the goo. Place comes first, as it hides the blobs and stores the
 * layer that Reset gives each blob it shows; Detach then throws the body.
 */
#include "effects/EffectPopStatic.h"

#include "core/Engine.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"

namespace sq {

void EffectPopStatic::Place(int layerPhy, const std::string& layerSort) {
    sortLayer = layerSort;
    for (SceneObject* part : parts) {
        part->SetLayer(layerPhy);
        part->SetActive(false);
    }
}

void EffectPopStatic::Reset(int idx, Vec3 pos, Vec3 scale) {
    SceneObject* part = parts[idx];
    part->GetComponent<SpriteRenderer>()->sortingLayerName = sortLayer;
    part->localScale = scale;
    part->localPosition = pos;
    part->SetActive(true);
}

void EffectPopStatic::Detach() {
    // The blobs' positions are local, so a leftover turn would tilt the whole layout.
    object->SetRotation(0);
    ThrowUpSpinning(*GetComponent<Rigidbody2D>(), engine().random, speeds);
}

}  // namespace sq
