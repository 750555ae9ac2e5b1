#pragma once
// The base of everything attached to a scene object. The engine calls the virtual hooks in the
// frame order of the Engine; a component that does not override a hook pays one empty call.
#include "core/Routine.h"

namespace sq {

class Engine;
class SceneObject;

class Component {
public:
    SceneObject* object = nullptr;  // the owner; set before any hook runs
    bool enabled = true;
    // Gets its per-frame callback, with the real frame time, while the engine is paused.
    bool runsWhilePaused = false;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Creation: once, when the object is first active after it was made.
    virtual void Awake() {}
    // Once, before the first Update, at the frame's start step.
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnTriggerExit(SceneObject& /*other*/) {}
    virtual void OnCollisionEnter(SceneObject& /*other*/) {}
    // When the object is being removed (end of frame, or a scene load).
    virtual void OnDestroy() {}

    // Engine-side hooks for renderers, bodies and the like.
    virtual void OnAttached() {}
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
    virtual void OnLayerChanged() {}

    // Runs the routine now up to its first wait; it belongs to this component from then on.
    void StartRoutine(Routine routine);

    Engine& engine() const;
    template <class T>
    T* GetComponent() const;

    bool awoken = false;
    bool started = false;
};

}  // namespace sq

// GetComponent's definition needs the full SceneObject; every user of Component gets it here.
#include "core/SceneObject.h"
