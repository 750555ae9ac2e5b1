/*
 * Drives the game one frame at a time and owns the scene objects. New components pass from
 * unawoken_ through startQueue_ before they get any update. Removal has two stages: Remove marks
 * and queues, and ProcessRemovals destroys later, so pointers held by a running callback stay
 * usable until then. Objects sit in slots whose generation rises at each destruction, which is how
 * Resolve tells a stale ObjectRef from a live one. Callbacks may add to the lists being walked, so
 * those loops go by index rather than by iterator.
 */
#include "core/Engine.h"

#include <algorithm>
#include <cassert>

#include "core/Animation.h"
#include "core/Audio.h"
#include "core/Haptics.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/Ui.h"

namespace sq {

namespace {
Engine* gEngine = nullptr;
// Frame times are summed in double, and a routine wait compares with a little slack, so that
// sixty frames of 1/60 s count as one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Engine::Engine(uint64_t seed) : random(seed) {
    assert(!gEngine && "one Engine at a time");
    // Set before the subsystems are built, so Get() already works inside their constructors,
    // though the subsystems not yet made are still null.
    gEngine = this;
    input_ = std::make_unique<Input>();
    prefs_ = std::make_unique<Prefs>();
    renderer_ = std::make_unique<Renderer>(*this);
    physics_ = std::make_unique<Physics>(*this);
    audio_ = std::make_unique<Audio>();
    haptics_ = std::make_unique<Haptics>();
    ui_ = std::make_unique<Ui>(*this);
    animation_ = std::make_unique<Animation>();
    posted_.reserve(64);
}

Engine::~Engine() {
    // Roots are enough, since Remove marks their children and DestroyTree takes them along.
    // OnDestroy runs here while every subsystem still exists.
    for (auto& s : slots_)
        if (s.object && !s.object->parent()) Remove(s.object.get());
    ProcessRemovals();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    // Subsystems go before the engine pointer is cleared; they may still look objects up.
    animation_.reset();
    ui_.reset();
    haptics_.reset();
    audio_.reset();
    physics_.reset();
    renderer_.reset();
    prefs_.reset();
    input_.reset();
    gEngine = nullptr;
}

Engine& Engine::Get() {
    assert(gEngine && "no Engine is running");
    return *gEngine;
}

// A second registration under the same name replaces the first builder.
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::SceneExists(const std::string& name) const {
    return scenes_.contains(name);
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

void Engine::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Line("engine: no scene named \"" + name + "\"");
        return;
    }
    // Only the name is kept, so the last valid request before the next frame wins.
    pendingScene_ = name;
    loadPending_ = true;
}

// Takes the most recently freed slot before growing slots_. DestroyTree has already raised that
// slot's generation, so references to its former object do not match the new one.
SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.object = std::make_unique<SceneObject>(*this, name);
    SceneObject* o = s.object.get();
    o->slot_ = slot;
    o->generation_ = s.generation;
    ++liveObjects_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

SceneObject* Engine::Instantiate(const Template& t, SceneObject* parent) {
    SceneObject* o = t(*this);
    // The parent is set before waking, so Awake sees the final place in the tree, and a component
    // under an inactive parent is not woken.
    if (parent) o->SetParent(parent);
    AwakenPending();
    return o;
}

void Engine::Remove(SceneObject* object) {
    if (!object || object->pendingRemoval_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->pendingRemoval_ = true;
        for (SceneObject* c : o->children_) stack.push_back(c);
    }
    // Only the top object is queued, because DestroyTree reaches the children. A child removed
    // before its parent stands ahead of it in the queue and has left the parent's list by the time
    // the parent goes.
    removeQueue_.push_back(object);
}

void Engine::SurviveLoads(SceneObject* object) {
    // DoSceneLoad looks at the flag on roots only, so marking a child alone would have no effect.
    object->root()->survivesLoads_ = true;
}

namespace {
// Scans in slot order, which differs from creation order once freed slots are reused.
template <class Slots, class Match>
SceneObject* FindLive(const Slots& slots, Match match) {
    for (const auto& s : slots) {
        SceneObject* o = s.object.get();
        if (o && !o->removed() && o->activeInHierarchy() && match(*o)) return o;
    }
    return nullptr;
}
}  // namespace

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    return FindLive(slots_, [tag](const SceneObject& o) { return o.tag == tag; });
}

SceneObject* Engine::Find(std::string_view name) const {
    return FindLive(slots_, [name](const SceneObject& o) { return o.name == name; });
}

SceneObject* Engine::Resolve(ObjectRef ref) const {
    if (ref.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.slot];
    if (s.generation != ref.generation || !s.object || s.object->pendingRemoval_) return nullptr;
    return s.object.get();
}

void Engine::Post(std::function<void()> call, float delaySeconds, ObjectRef owner) {
    assert(call);
    // dueAt is on the game clock, so a delay stands still during a pause, while a call with no
    // delay still runs in the next frame.
    posted_.push_back({std::move(call), owner, time_ + delaySeconds});
}

void Engine::Frame(float dt, bool render) {
    const bool pausedNow = paused;
    const float gameDt = pausedNow ? 0 : dt;
    prefs_->RetryWaiting();  // writes a busy store turned away, saved once it is free
    deltaTime_ = gameDt;
    if (loadPending_) DoSceneLoad();
    RunPostedCalls();
    AwakenPending();
    RunStarts();

    input_->Sample(runTime_);
    ui_->ProcessInput();

    // Time left over carries to later frames. At 1/60 s a frame, the first owes 0.0167 and runs no
    // step, the second owes 0.0333 and runs one, leaving 0.0133; six frames give five steps.
    fixedOwed_ += gameDt;
    while (fixedOwed_ >= kFixedStep - kTimeSlack) {
        fixedOwed_ -= kFixedStep;
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started && c->enabled && c->object->activeInHierarchy_ &&
                !c->object->pendingRemoval_)
                c->FixedUpdate(kFixedStep);
        }
        physics_->Step(kFixedStep);
        physics_->DispatchContacts();
    }

    // The count is read once, so components added by an Update wait for the next frame.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started && c->enabled && c->object->activeInHierarchy_ &&
            !c->object->pendingRemoval_ && (!pausedNow || c->runsWhilePaused))
            c->Update(dt);
    }

    // The clock moves after the updates, so a routine begun in Update with a wait no longer than
    // this frame resumes in this same frame.
    time_ += gameDt;
    runTime_ += dt;
    if (!pausedNow) RunRoutines();
    animation_->Update(gameDt);
    if (render) renderer_->Render();
    ProcessRemovals();
}

void Engine::DoSceneLoad() {
    // Cleared first, so a LoadScene call made by the builder stays pending for the next frame.
    loadPending_ = false;
    for (auto& s : slots_) {
        SceneObject* o = s.object.get();
        if (o && !o->parent_ && !o->survivesLoads_) Remove(o);
    }
    // The old objects go before the world is reset and before the builder runs, so OnDestroy still
    // has the old physics world and sceneName().
    ProcessRemovals();
    physics_->ResetWorld();
    sceneName_ = pendingScene_;
    scenes_[sceneName_](*this);
    AwakenPending();
}

void Engine::Awaken(Component* c) {
    // Set before the call, because Awake may instantiate a template, which walks unawoken_ again
    // from the start and would wake this component twice.
    c->awoken = true;
    c->Awake();
    startQueue_.push_back(c);
}

void Engine::AwakenPending() {
    // Awake may create objects and add to the list while it is walked.
    for (size_t i = 0; i < unawoken_.size(); ++i) {
        Component* c = unawoken_[i];
        if (!c->awoken && !c->object->pendingRemoval_ && c->object->activeInHierarchy_) Awaken(c);
    }
    unawoken_.clear();
}

void Engine::RunStarts() {
    // Start may create objects whose own Start must also run before this frame's updates.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        SceneObject* o = c->object;
        if (c->started || o->pendingRemoval_ || !o->activeInHierarchy_ || !c->enabled) continue;
        c->started = true;
        c->Start();
        // Wakes what Start created, which appends it to startQueue_ for this same loop to reach.
        AwakenPending();
    }
    // Inactive ones come back when activated; disabled ones wait here until enabled.
    std::erase_if(startQueue_, [](Component* c) {
        return c->started || c->object->pendingRemoval_ || !c->object->activeInHierarchy_;
    });
}

// Runs the routine up to its first wait inside the caller; one that finishes there is not stored.
void Engine::Schedule(Routine::Handle h, Component* owner) {
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({h, owner, time_ + h.promise().wait});
}

void Engine::StopRoutines(Component* owner) {
    for (auto& r : routines_) {
        if (r.owner == owner && r.handle) {
            r.handle.destroy();
            // The entry is emptied, not erased, so the indexes RunRoutines is using stay right; it
            // erases empty entries at its end.
            r.handle = nullptr;
        }
    }
}

void Engine::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].handle || time_ + kTimeSlack < routines_[i].wakeAt) continue;
        Routine::Handle h = routines_[i].handle;
        h.resume();                          // may start routines, which grows the vector
        if (!routines_[i].handle) continue;  // stopped by itself
        if (h.done()) {
            h.destroy();
            routines_[i].handle = nullptr;
        } else {
            // Counted from now, not from the old wakeAt, so lateness is not made up. At 60 frames
            // a second a repeated wait of 0.04 s resumes at 0.05 and then at 0.10.
            routines_[i].wakeAt = time_ + h.promise().wait;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Engine::RunPostedCalls() {
    // Only calls posted before this pass: the ones they post go on the end and wait a frame.
    for (size_t i = 0, n = posted_.size(); i < n; ++i) {
        PostedCall& p = posted_[i];
        if (time_ + kTimeSlack < p.dueAt) continue;
        // Slot generations start at 1, so 0 stands for a call without an owner.
        bool ownerGone = p.owner.generation != 0 && !Resolve(p.owner);
        std::function<void()> call = std::move(p.call);
        // A moved-from std::function may still hold something, and the erase below goes by
        // emptiness.
        p.call = nullptr;
        if (!ownerGone) call();  // may post, which may move posted_; p is not used again
    }
    std::erase_if(posted_, [](const PostedCall& p) { return !p.call; });
}

void Engine::ProcessRemovals() {
    // OnDestroy may remove further objects; they go in the same pass.
    while (!removeQueue_.empty()) {
        // Swapped out so that a Remove call from OnDestroy fills a fresh queue instead of the one
        // being walked.
        std::vector<SceneObject*> batch;
        batch.swap(removeQueue_);
        for (SceneObject* o : batch) DestroyTree(o);
    }
    std::erase(components_, nullptr);
}

void Engine::DestroyTree(SceneObject* o) {
    while (!o->children_.empty()) DestroyTree(o->children_.back());
    // All OnDestroy calls come before any unlinking, so each can still reach its sibling
    // components. The children are already gone by then.
    for (auto& c : o->components_) {
        StopRoutines(c.get());
        c->OnDestroy();
    }
    for (auto& c : o->components_) {
        std::replace(components_.begin(), components_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        std::erase(unawoken_, c.get());
        std::erase(startQueue_, c.get());
    }
    // This also ends the loop over children_ in the parent's own call, which runs until that list
    // is empty.
    if (o->parent_) std::erase(o->parent_->children_, o);
    Slot& s = slots_[o->slot_];
    // A reference holding slot 3, generation 1 stops resolving here, as the slot moves on to
    // generation 2.
    ++s.generation;
    freeSlots_.push_back(o->slot_);
    --liveObjects_;
    // Last, because it frees o, whose fields the lines above still read.
    s.object.reset();
}

}  // namespace sq
