#pragma once
// The frame loop, the scene registry and the owner of every scene object. One Engine runs at a
// time; game code reaches it through Engine::Get().
//
// Frame order: 1 pending scene load; 2 posted main-loop calls due; 3 start callbacks; 4 input;
// 5 fixed steps of 0.02 s (per-step callbacks, physics step, contact callbacks); 6 per-frame
// callbacks; 7 timed routines due; 8 animation; 9 render; 10 removals requested during the frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/Routine.h"
#include "core/SceneObject.h"

namespace sq {

class Input;
class Prefs;
class Renderer;
class Physics;
class Audio;
class Haptics;
class Ui;
class Animation;

// A template is a builder: copying an object from a template calls it.
using Template = std::function<SceneObject*(Engine&)>;
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;

    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool SceneExists(const std::string& name) const;
    std::vector<std::string> SceneNames() const;  // every registered scene, by name
    // Takes effect at the start of the next frame; an unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // Objects. CreateObject makes a bare object (its components wake at the end of the template or
    // scene build that made it, or at the next frame); Instantiate runs a template and wakes it.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    // The object and its children go at the end of the frame; they get no callbacks from now on.
    void Remove(SceneObject* object);
    // Marks the object's root to survive scene loads.
    void SurviveLoads(SceneObject* object);
    // The first active, not removed object with this tag, or nullptr.
    SceneObject* FindWithTag(std::string_view tag) const;
    // The first active, not removed object with this name, or nullptr.
    SceneObject* Find(std::string_view name) const;
    SceneObject* Resolve(ObjectRef ref) const;
    size_t objectCount() const { return liveObjects_; }

    // Main-loop calls, for answers that must not arrive inside the request (a service replying "a
    // short time later"). `call` runs at the start of a later frame, right after that frame's scene
    // load, once `delaySeconds` of game time have passed; a call posted by a posted call waits for
    // the next frame. With an owner, the call is dropped if the owner is removed before it runs.
    void Post(std::function<void()> call, float delaySeconds = 0, ObjectRef owner = {});

    // One frame of dt seconds. Render only when asked (headless runs draw the frames they save).
    void Frame(float dt, bool render);

    float time() const { return static_cast<float>(time_); }
    // Seconds of frames run, paused or not: scripts and recordings count these, so a script's
    // waits run out under an ad that stops the game.
    double runTime() const { return runTime_; }
    float deltaTime() const { return deltaTime_; }
    int targetFrameRate = 60;
    // While paused the game stands still: game time, fixed steps and physics, timed routines,
    // animation, and the per-frame callbacks of every component but those that run while paused
    // (an ad over the game). Input is still sampled and the UI still answers it. A change made
    // during a frame takes effect with the next one.
    bool paused = false;

    Random random;
    Input& input() const { return *input_; }
    Prefs& prefs() const { return *prefs_; }
    Renderer& renderer() const { return *renderer_; }
    Physics& physics() const { return *physics_; }
    Audio& audio() const { return *audio_; }
    Haptics& haptics() const { return *haptics_; }
    Ui& ui() const { return *ui_; }
    Animation& animation() const { return *animation_; }

private:
    friend class SceneObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        double wakeAt;
    };
    struct PostedCall {
        std::function<void()> call;  // empty once run or dropped
        ObjectRef owner;
        double dueAt;
    };

    void DoSceneLoad();
    void AwakenPending();
    void Awaken(Component* c);
    void RunStarts();
    void RunRoutines();
    void RunPostedCalls();
    void ProcessRemovals();
    void DestroyTree(SceneObject* o);
    void Schedule(Routine::Handle h, Component* owner);
    void StopRoutines(Component* owner);

    std::unique_ptr<Input> input_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Animation> animation_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool loadPending_ = false;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveObjects_ = 0;
    std::vector<Component*> components_;  // creation order; nullptr once removed
    std::vector<Component*> unawoken_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> removeQueue_;
    std::vector<RoutineEntry> routines_;
    std::vector<PostedCall> posted_;

    double time_ = 0;
    double runTime_ = 0;
    double fixedOwed_ = 0;
    float deltaTime_ = 0;
};

}  // namespace sq
