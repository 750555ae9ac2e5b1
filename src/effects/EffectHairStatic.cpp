/*
 * Curls a resting strand at random, or poses and throws a plucked copy. For a copy the order is
 * Place, which hides the parts, Reset for each part, which bends and shows it, then Detach.
 */
#include "effects/EffectHairStatic.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"

namespace sq {

namespace {
// Parts 1 and 2 bend one way, the rest the other: an S.
constexpr int kLastOfFirstBend = 2;

void SetSortLayer(SceneObject* part, const std::string& sLayer) {
    part->GetComponent<SpriteRenderer>()->sortingLayerName = sLayer;
}
}  // namespace

void EffectHairStatic::ResetStaticHair(const std::string& sLayer) {
    Random& random = engine().random;
    // A draw of 0 gives -1 and 1 gives 1, so the S may start to either side.
    float bend = 2.0f * static_cast<float>(random.Range(0, 2)) - 1;
    yScale = random.Range(0.9f, 1.1f);
    object->localScale = {1, yScale, 1};
    parts[0]->localRotation = 0;
    SetSortLayer(parts[0], sLayer);
    for (size_t i = 1; i < parts.size(); ++i) {
        parts[i]->localRotation = bend * random.Range(5.0f, 7.0f);
        SetSortLayer(parts[i], sLayer);
        // Flipped only after part 2 is set: with bend 1, parts 1 and 2 turn by 5 to 7 degrees and
        // later ones by -5 to -7.
        if (i == kLastOfFirstBend) bend = -bend;
    }
}

float EffectHairStatic::getHairAngles(int idx) const {
    // fmod keeps the sign, so -6 stays -6 here and becomes 354 below.
    float a = std::fmod(parts[idx]->localRotation, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

void EffectHairStatic::Place(int layerPhy, const std::string& layerSort, float lScale) {
    object->localScale = {lScale, lScale, lScale};
    for (SceneObject* part : parts) {
        part->SetLayer(layerPhy);
        SetSortLayer(part, layerSort);
        part->SetActive(false);
    }
}

void EffectHairStatic::Reset(int idx, float lAngle) {
    parts[idx]->localRotation = lAngle;
    parts[idx]->SetActive(true);
}

void EffectHairStatic::Detach(float xDir) {
    Random& random = engine().random;
    auto* body = GetComponent<Rigidbody2D>();
    float u = random.Range(speeds.minSpeed.x, speeds.maxSpeed.x);
    float v = random.Range(speeds.minSpeed.y, speeds.maxSpeed.y);
    // Only the sideways speed takes the lean: u = 4 with xDir = -0.5 gives -2, and a strand with
    // no lean goes straight along v.
    body->SetVelocity({u * xDir, v});
    body->SetAngularVelocity(random.Range(-speeds.spin, speeds.spin));
}

}  // namespace sq
