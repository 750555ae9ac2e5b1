#pragma once
// Scene builders by scene name.
#include <string>

#include "content/GameSettings.h"

namespace sq {

class Engine;
struct Level;
class SceneObject;

// "Boot": the boot managers, the user data store, the ad service and the boot screen, set up for
// the settings' main scene and debug mode.
void BuildBootScene(Engine& engine, const GameSettings& settings);
// "Main": the hub with its UI, and the title camera.
void BuildMainScene(Engine& engine);
// A level: its SceneControl of the level's sceneType, the pool, the camera and backdrop, and the
// tutorial overlay when the level has a tutorial.
void BuildLevelScene(Engine& engine, const Level& level);
// The tutorial overlay: a hand that shows the gesture, with the states "TutorialHair",
// "TutorialPimple" (a pinch) and "TutorialPress".
// `shown` (0 to 1) scales the hand's opacity on top of its animation.
SceneObject* BuildTutorial(Engine& engine, const float* shown);
// "Flatheads": the field of flathead pores with the pore strip and the vacuum, a button for each
// and one back to the menu.
void BuildFlatheadScene(Engine& engine);
// "Gallery": every generated sprite with its name, for reviewing the art on one screenshot.
void BuildGalleryScene(Engine& engine);

}  // namespace sq
