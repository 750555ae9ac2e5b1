#pragma once
// The full-screen cover of every scene change: it fades in over a scene that is starting and out
// over one that is being left, and the end of the fade-out loads the next scene.
#include "core/Component.h"

namespace sq {

class AnimatorController;

class SceneFade : public Component {
public:
    SceneObject* panelFade = nullptr;

    void Awake() override;

    void FadeInStart();
    void FadeInEnd();
    void FadeOutStart(int setScene);
    void FadeOutEnded();

private:
    AnimatorController* animator_ = nullptr;
};

}  // namespace sq
