#pragma once
// Scene builders by scene name.
namespace sq {

class Engine;
struct Level;
class SceneObject;

// "Main": the hub with its UI, and the title camera.
void BuildMainScene(Engine& engine);
// A level: its SceneControl of the level's sceneType, the pool, the camera and backdrop, and the
// tutorial overlay when the level has a tutorial.
void BuildLevelScene(Engine& engine, const Level& level);
// The tutorial overlay: a hand that shows the gesture, with the states "TutorialHair",
// "TutorialPimple" (a pinch) and "TutorialPress".
SceneObject* BuildTutorial(Engine& engine);
// "Gallery": every generated sprite with its name, for reviewing the art on one screenshot.
void BuildGalleryScene(Engine& engine);

}  // namespace sq
