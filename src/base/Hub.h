#pragma once
// The hub as the level sees it. GameControl, above the level and outliving its scenes, is the one
// hub; the level scene's controls report to it and read its comfort option through this.
namespace sq {

class SceneObject;

class Hub {
public:
    // Null while there is no hub, as when a level scene is loaded on its own.
    static inline Hub* Instance = nullptr;

    virtual SceneObject* HubObject() = 0;  // carries the touch control
    virtual void SetSceneControl(SceneObject* sCon) = 0;
    virtual void ScorePoint() = 0;
    virtual void ChangeTouchType() = 0;
    virtual bool ReducedMotion() const = 0;

protected:
    ~Hub() = default;
};

}  // namespace sq
