/*
 * Gives a pore a repeatable look by hashing its position, with a different salt for each trait.
 * Apply always scales from the template sizes that Awake caches, so running it again on the same
 * pore never compounds an earlier scaling.
 */
#include "pores/PoreVariety.h"

#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"

namespace sq {

void PoreVariety::Awake() {
    // A pore may be placed before it is first awake; its template look is read once either way.
    if (ready_) return;
    ready_ = true;
    scale_ = object->localScale;
    sprite_ = GetComponent<SpriteRenderer>();
    mesh_ = GetComponent<MeshRenderer>();
    if (head) {
        headScale_ = head->localScale;
        headSprite_ = head->GetComponent<SpriteRenderer>();
    }
}

void PoreVariety::Apply() {
    Awake();
    Vec2 at = object->position().xy();
    auto range = [&](unsigned salt) { return PlaceHash(at, salt) * 2 - 1; };
    // The range maps a hash of 0.75 to 0.5, so a size of 0.08 gives a scale factor of 1.04.
    float s = 1 + size * range(1);
    object->localScale = {scale_.x * s, scale_.y * s, scale_.z};
    object->SetRotation(turn * range(2));
    skinTint = Lerp(paleSkin, warmSkin, PlaceHash(at, 3));
    if (sprite_) sprite_->color = skinTint;
    if (mesh_) mesh_->color = skinTint;
    if (!head) return;
    float hs = 1 + headSize * range(4);
    head->localScale = {headScale_.x * hs, headScale_.y * hs, headScale_.z};
    headSprite_->color = Lerp(freshHead, ripeHead, PlaceHash(at, 5));
}

}  // namespace sq
