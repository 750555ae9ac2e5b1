#pragma once
// The hub of the game shell: it outlives the level scenes, loads scenes by number and turns
// every finished pore into a point.
#include <string>

#include "base/Hub.h"
#include "core/Component.h"
#include "core/ObjectRef.h"
#include "core/SceneObject.h"

namespace sq {

class SoundManager;
class TouchControl;

class GameControl : public Component, public Hub {
public:
    static GameControl* Instance;
    // The touch controller and the sound player on the hub: the one way to reach them. Null
    // while there is no hub, as when a level scene is loaded on its own.
    static TouchControl* Touch();
    static SoundManager* Sound();

    bool playAds = false;
    // The comfort options, stored under "Vibration" (on unless turned off) and "ReducedMotion".
    bool vibration = true;
    bool reducedMotion = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCurrentScene(int sceneToLoad) { currentScene = sceneToLoad; }
    int getCurrentScene() const { return currentScene; }
    void LoadScene();
    void SetSceneControl(SceneObject* sCon) override {
        sceneControl = sCon ? sCon->ref() : ObjectRef{};
    }
    void ShakeCam(float shakeAmount);
    void ScorePoint() override;
    void PlaySound();
    void ChangeTouchType() override;
    void PlayAd();
    int adcount() const { return adCounter; }
    bool getAdsSetting() const { return playAds; }
    void AndroidAdStart();
    void SetVibration(bool on);
    void SetReducedMotion(bool on);
    SceneObject* HubObject() override { return object; }
    bool ReducedMotion() const override { return reducedMotion; }

    // The scene name for a scene number: 1 to 4 are the levels, 5 the flathead scene, anything
    // else the menu.
    static const char* SceneName(int scene);
    // Year-month-day without leading zeros, the form "AdCheck" is stored in.
    static std::string DateText(int year, int month, int day);

private:
    int currentScene = 0;
    ObjectRef sceneControl;
    int adCounter = 0;
};

}  // namespace sq
