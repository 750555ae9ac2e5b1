#pragma once
// Small building blocks for templates and scenes, so builders read like an editor's hierarchy.
#include <string>
#include <string_view>

#include "base/Names.h"
#include "core/Math.h"

namespace sq {

class Engine;
class SceneObject;
class SpriteRenderer;

// A child (or root when parent is nullptr) that shows one generated sprite.
SceneObject* MakeSprite(Engine& engine, const std::string& name, std::string_view artName,
                        SceneObject* parent, Vec3 localPosition = {},
                        std::string_view sortingLayer = SortingLayer::Default, int order = 0);
SpriteRenderer* SpriteOf(SceneObject* object);

}  // namespace sq
