#include "pores/PimpleFlush.h"

#include <algorithm>

#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "pores/PimpleControl.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {

// Rest height of the crest, and how far it lifts under a hard squeeze (pore units).
constexpr float kCrestRest = 0.5f;
constexpr float kFullLift = 0.25f;
constexpr Rgba kFlushTint{1, 0.92f, 0.9f, 1};
constexpr float kShineAlpha = 1;
// The shine sits this far up the dome, from its centre to its crest.
constexpr float kShineHeight = 0.5f;

}  // namespace

void PimpleFlush::Start() {
    pimple_ = GetComponent<PimpleControl>();
    mesh_ = GetComponent<MeshRenderer>();
    variety_ = GetComponent<PoreVariety>();
    shineSprite_ = shine->GetComponent<SpriteRenderer>();
}

void PimpleFlush::Update(float dt) {
    const PoreMesh& pore = pimple_->pore;
    Vec3 crest = pore.crest();
    float squeeze = pore.meanPressure();
    float lift = Clamp01((crest.y - kCrestRest) / kFullLift);
    float target = std::max(squeeze, lift);
    flush += (target - flush) * Clamp01(kFollow * dt);

    Rgba skin = variety_ ? variety_->skinTint : Rgba{1, 1, 1, 1};
    mesh_->color = {skin.r, skin.g * Lerp(1, kFlushTint.g, flush),
                    skin.b * Lerp(1, kFlushTint.b, flush), 1};
    crestRide->localPosition = crest;
    // The shine rides the middle of the dome and stretches with it.
    shine->localPosition = {crest.x * kShineHeight, crest.y * kShineHeight, 0};
    shine->localScale = {1, std::max(1.0f, crest.y / kCrestRest), 1};
    shineSprite_->color.a = kShineAlpha * flush;
}

}  // namespace sq
