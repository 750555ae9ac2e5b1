/*
 * Creates objects that show a sprite and finds their renderer again, so that a builder can place a
 * picture in one call.
 */
#include "content/Kit.h"

#include "content/Sprites.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"

namespace sq {

SceneObject* MakeSprite(Engine& engine, const std::string& name, std::string_view artName,
                        SceneObject* parent, Vec3 localPosition, std::string_view sortingLayer,
                        int order) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->localPosition = localPosition;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = GetSprite(artName);
    // A string_view doesn't turn into a std::string by itself, hence the explicit copy.
    r->sortingLayerName = std::string(sortingLayer);
    r->sortingOrder = order;
    return o;
}

SpriteRenderer* SpriteOf(SceneObject* object) {
    return object->GetComponent<SpriteRenderer>();
}

}  // namespace sq
