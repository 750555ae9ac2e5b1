/*
 * Switches a laid-out pore between its filled and its emptied look. PlaceStaticObj shows the
 * filling and turns the collider on; ResetStaticObject, which TouchControl calls when it brings
 * the static pore back, changes something only after a pluck.
 */
#include "level/StaticObject.h"

#include "base/Names.h"
#include "core/BoxCollider2D.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectHairStatic.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {
void SetSortLayer(SceneObject* o, const std::string& sortLayer) {
    o->GetComponent<SpriteRenderer>()->sortingLayerName = sortLayer;
}
}  // namespace

void StaticObject::PlaceStaticObj(int layerPos, const std::string& sortLayer) {
    layerPosition = layerPos;
    GetComponent<BoxCollider2D>()->enabled = true;
    GetComponent<SpriteRenderer>()->sortingLayerName = sortLayer;
    if (auto* variety = GetComponent<PoreVariety>()) variety->Apply();
    if (objType == Kind::Hair) {
        effectAttachments[0]->SetActive(true);
        effectAttachments[0]->GetComponent<EffectHairStatic>()->ResetStaticHair(sortLayer);
        // For hair only the strand is switched on and off; the opening just takes the layer.
        SetSortLayer(effectAttachments[1], sortLayer);
    } else if (objType == Kind::Pimple || objType == Kind::Blackhead) {
        effectAttachments[0]->SetActive(true);
        // May still be showing from an earlier pluck.
        effectAttachments[1]->SetActive(false);
        SetSortLayer(effectAttachments[0], sortLayer);
        SetSortLayer(effectAttachments[1], sortLayer);
    }
}

void StaticObject::ResetStaticObject(bool plucked) {
    // A pore left unplucked keeps its filling and collider, so it can be taken again.
    if (!plucked) return;
    effectAttachments[0]->SetActive(false);
    if (objType == Kind::Pimple || objType == Kind::Blackhead)
        effectAttachments[1]->SetActive(true);
    GetComponent<BoxCollider2D>()->enabled = false;
}

}  // namespace sq
