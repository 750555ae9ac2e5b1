#pragma once
// Templates of the "Squeeze" level's live blackhead and its thrown plug.
#include "core/Math.h"

namespace sq {

class Engine;
class SceneObject;

// Sections in the live plug and in its thrown copy, index-matched: a plug has 6 to 8.
inline constexpr int kPlugSections = 8;
// The opening the plug comes out of, pore units about its centre: the moving opening's mouth.
inline constexpr Vec2 kPlugOpening{0.156f, 0.078f};

SceneObject* BuildBlackhead(Engine& engine);
// The skin in front of a buried plug, as sprite masks on `skin`: convex pieces whose union covers
// all around and below the opening of kPlugOpening; two side walls and, between them, one piece
// under each chord of the rim.
void AddSkinMask(SceneObject* skin);
SceneObject* BuildEffectSqueezeStatic(Engine& engine);
// The level's plug copy: one that lands on the skin and is gone before the next set glides in.
// (Where a vacuum collects the plugs, they stay until it takes them.)
SceneObject* BuildThrownPlug(Engine& engine);

}  // namespace sq
