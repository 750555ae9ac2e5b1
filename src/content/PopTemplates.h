#pragma once
// Templates of the "Pop" level's live pimple, its thrown goo and the dirt burst.
namespace sq {

class Engine;
class SceneObject;

// Blobs in the live goo and in its thrown copy, index-matched; more than the most goo phases.
inline constexpr int kGooBlobs = 12;
inline constexpr int kDirtPieces = 10;

SceneObject* BuildPimple(Engine& engine);
SceneObject* BuildEffectPopStatic(Engine& engine);
SceneObject* BuildDirtPop(Engine& engine);

}  // namespace sq
