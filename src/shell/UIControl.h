#pragma once
// The game's screen-space interface after the boot. What the hub calls goes through here; the
// interface's parts are components of their own on the same object, each with its panels:
// the start menu, the scores, the rate prompt, the options, the fades and the ad break.
#include "core/Component.h"

namespace sq {

class AdBreak;
class OptionsMenu;
class RatePrompt;
class SceneFade;
class ScoreBoard;
class StartMenu;

// Layers of the interface's animation controller.
namespace UiLayer {
inline constexpr int Menus = 0;  // the options sliding in and out, the level buttons' bounce
inline constexpr int LevelSelect = 1;
inline constexpr int Fades = 2;
}  // namespace UiLayer

class UIControl : public Component {
public:
    static UIControl* Instance;

    StartMenu* menu = nullptr;
    ScoreBoard* scores = nullptr;
    RatePrompt* rate = nullptr;
    OptionsMenu* options = nullptr;
    SceneFade* fade = nullptr;
    AdBreak* adBreak = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void InitializeUI();
    void ScorePoint();
    void ShowAdPanel();
    void HideAdPanel();
    void DisableAdPanel();

    // The panel the options cover: the in-level bar in a level, else the start menu.
    SceneObject* MainPanel() const;
};

}  // namespace sq
