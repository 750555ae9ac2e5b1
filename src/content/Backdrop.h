#pragma once
// The level's camera and the scrolling backdrop under it, and the menu's camera: builders for
// the scene builders to call.
//
// Sorting layers used (the project table must hold them): "Background" for the sky, the backdrop
// and the ground (behind the pore rows), "Banner" for the banner placeholder (in front of them).
namespace sq {

class Engine;
class SceneObject;

// Camera + CameraFollow, the backdrop (BackgroundMover with its sky and ground tiles) and the
// banner placeholder. Returns the camera's object; the level's SceneControl finds it as the
// main camera.
SceneObject* BuildLevelCamera(Engine& engine);
// Camera + CameraTitle, for "Main", over the sky and the skin standing still.
SceneObject* BuildTitleCamera(Engine& engine);
// The backdrop's top edge: the skin's horizon lies a little below it.
inline constexpr float kBackdropTopY = 0.5f;
// The sky and the skin under it, standing still; returns the skin, and the sky through `sky`.
SceneObject* BuildSkin(Engine& engine, SceneObject*& sky, float topY = kBackdropTopY);
// Template of one ground tile: 32 units of near skin (four art halves) with a ground collider
// under each pore row, on that row's ground layer ("Ground01" to "Ground04"), which meets only
// that row's effect layer, so what a row throws off lands on its own line of skin.
SceneObject* MakeGroundTile(Engine& engine);

}  // namespace sq
