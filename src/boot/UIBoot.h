#pragma once
// The boot screen: the progress bar, the message text, the boot button of the debug mode, and
// the notice that says why the user data could not be opened, with its "Start fresh" button.
#include <string>
#include <string_view>

#include "core/Component.h"

namespace sq {

class SceneObject;
class UiImage;
class UiText;

class UIBoot : public Component {
public:
    static UIBoot* instance;
    // The boot fade's animation states, layer 0, which the boot scene authors.
    static constexpr char kFadeInState[] = "BootFadeIn";
    static constexpr char kFadeOutState[] = "BootFadeOut";

    UiText* bootTxt = nullptr;
    SceneObject* btnBoot = nullptr;
    UiImage* bootProgressBar = nullptr;
    // The bootStep total at which the bar is full.
    int totalBootSteps = 3;
    // Steps per second.
    float bootSpeed = 2.5f;
    // The data failure notice: a panel with the text and the "Start fresh" button.
    SceneObject* panelDataFailed = nullptr;
    UiText* txtDataFailed = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update(float dt) override;

    void BootMessage(const std::string& bootMessage);
    void IncrementBootStep() { ++bootStep; }
    void FadeInStart();
    void FadeOutStart();
    void FadeInComplete();
    void FaceOutComplete();
    void ButtonPressBoot();
    void BootComplete();
    void ShowDataFailure(const std::string& what);
    void HideDataFailure();
    void ButtonPressStartFresh();

    int getBootStep() const { return bootStep; }
    float getBootPercent() const { return bootPercent; }

private:
    int bootStep = 0;
    float bootPercent = 0;
};

// A boot log line; in the boot's debug mode the same text (or `onScreen`, when given) is also
// added to the boot screen.
void BootLog(std::string_view line, std::string_view onScreen = {});

}  // namespace sq
