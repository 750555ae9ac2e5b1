/*
 * Throws a set of reusable pieces from one point. Explode first has ResetObject gather, scale and
 * turn them, then gives each its own speed, spin, layers and sprite.
 */
#include "effects/ObjectExploder.h"

#include "core/Engine.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"

namespace sq {

void ObjectExploder::ResetObject() {
    Random& random = engine().random;
    for (SceneObject* piece : explodeObjects) {
        auto* body = piece->GetComponent<Rigidbody2D>();
        // Speed left from the last burst would otherwise carry over into the moment the piece is
        // gathered.
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        // One draw serves both axes, so a piece keeps its proportions.
        float s = random.Range(minSize, maxSize);
        piece->localScale = {s, s, 1};
        piece->localPosition = {};
        piece->SetRotation(static_cast<float>(random.Range(0, 360)));
    }
}

void ObjectExploder::Explode(int layerPhy, const std::string& layerSort, int dType) {
    ResetObject();
    Random& random = engine().random;
    for (SceneObject* piece : explodeObjects) {
        float vx = random.Range(minSpeed.x, maxSpeed.x);
        float vy = random.Range(minSpeed.y, maxSpeed.y);
        piece->SetActive(true);
        float spin = random.Range(minAngleVel, maxAngleVel);
        auto* body = piece->GetComponent<Rigidbody2D>();
        body->SetVelocity({vx, vy});
        body->SetAngularVelocity(spin);
        piece->SetLayer(layerPhy);
        auto* sprite = piece->GetComponent<SpriteRenderer>();
        sprite->sortingLayerName = layerSort;
        // dType indexes the table unchecked, so it must be below dirtSprites.size().
        sprite->sprite = dirtSprites[dType];
    }
}

}  // namespace sq
