#pragma once
// Scene builders by scene name.
#include <string>

#include "content/GameSettings.h"

namespace sq {

class Engine;
class SceneObject;

inline constexpr char kBootScene[] = "Boot";
inline constexpr char kMenuScene[] = "Main";

// "Boot": the boot managers, the user data store, the ad service and the boot screen, set up for
// the settings' main scene and debug mode.
void BuildBootScene(Engine& engine, const GameSettings& settings);
// "Main": the hub with its UI, and the title camera.
void BuildMainScene(Engine& engine);
// A level: its SceneControl of this sceneType, the pool, the camera and backdrop, the tutorial.
void BuildLevelScene(Engine& engine, const std::string& sceneType);
// The tutorial overlay: a hand that shows the gesture, with the states "TutorialHair",
// "TutorialPimple" (a pinch) and "TutorialPress".
SceneObject* BuildTutorial(Engine& engine);
// "Gallery": every generated sprite with its name, for reviewing the art on one screenshot.
void BuildGalleryScene(Engine& engine);

}  // namespace sq
