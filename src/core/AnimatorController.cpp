/*
 * Steps layered state machines: each layer has its states, transitions and one current state,
 * while the bool parameters are shared by all layers. Advance runs the layers in index order, and
 * AdvanceLayer takes a transition, moves the time, applies the tracks and then fires events. Play
 * and transitions both go through Enter, which marks the layer fresh and bumps its entry count.
 * Event callbacks may call back into the controller, so FireEvents checks that count and Halted
 * after each call.
 */
#include "core/AnimatorController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/Animation.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace sq {

namespace {
// Frame times are summed in float; a key or event this close to the playhead counts as reached,
// so thirty frames of 1/60 s reach an event at 0.5 s.
constexpr float kSlack = 1e-5f;

// A loop shorter than the slack would never get past its events; it holds instead.
bool Loops(const AnimatorController::State& s) {
    return s.loop && s.length > kSlack;
}
}  // namespace

AnimatorController::State& AnimatorController::State::Track(AnimationTrack track) {
    tracks.push_back(std::move(track));
    return *this;
}

AnimatorController::State& AnimatorController::State::On(float time, std::function<void()> call) {
    // upper_bound puts an event after those with an equal time, so ties fire in the order they
    // were added. FireEvents relies on the sorting to stop at the first event past its window.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const Event& e) { return t < e.time; });
    events.insert(at, Event{time, std::move(call)});
    return *this;
}

AnimatorController::State& AnimatorController::AddState(int layer, std::string name, float length,
                                                        bool loop) {
    assert(layer >= 0);
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(layer + 1);
    // Each State is allocated on its own, so when the vectors grow only pointers move and returned
    // references still hold.
    auto state = std::make_unique<State>();
    state->name = std::move(name);
    state->length = std::max(length, 0.0f);
    state->loop = loop;
    layers_[layer].states.push_back(std::move(state));
    return *layers_[layer].states.back();
}

void AnimatorController::AddBool(std::string name, bool value) {
    int i = FindParam(name);
    if (i >= 0)
        params_[i].value = value;
    else
        params_.push_back({std::move(name), value});
}

void AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       std::string_view param, bool value) {
    bool known = layer >= 0 && static_cast<size_t>(layer) < layers_.size();
    int f = -1, t = -1;
    if (known) {
        f = from == kAnyState ? -1 : FindState(layers_[layer], from);
        t = FindState(layers_[layer], to);
    }
    // f is -1 both for kAnyState and for a name not found, so the name is compared again to tell
    // them apart.
    if (!known || t < 0 || (f < 0 && from != kAnyState)) {
        Log::Line("animation: \"" + object->name + "\" cannot add a transition from \"" +
                  std::string(from) + "\" to \"" + std::string(to) + "\" on layer " +
                  std::to_string(layer) + ": no such state");
        return;
    }
    int p = FindParam(param);
    if (p < 0) {
        params_.push_back({std::string(param), false});
        p = static_cast<int>(params_.size()) - 1;
    }
    layers_[layer].transitions.push_back({f, t, p, value});
}

void AnimatorController::Play(std::string_view state, int layer, float normalizedTime) {
    int s = -1;
    if (layer >= 0 && static_cast<size_t>(layer) < layers_.size())
        s = FindState(layers_[layer], state);
    if (s < 0) {
        Log::Line("animation: \"" + object->name + "\" has no state \"" + std::string(state) +
                  "\" on layer " + std::to_string(layer));
        return;
    }
    Layer& l = layers_[layer];
    const State& st = *l.states[s];
    // A loop wraps, so 1.25 starts at 0.25 and -0.25 at 0.75; a holding state clamps, so 1.25
    // starts at its end.
    float t = Loops(st) ? normalizedTime - std::floor(normalizedTime) : Clamp01(normalizedTime);
    Enter(l, s, t * st.length);
}

void AnimatorController::SetBool(std::string_view name, bool value) {
    int p = FindParam(name);
    if (p < 0) {
        Log::Line("animation: \"" + object->name + "\" has no bool \"" + std::string(name) + "\"");
        return;
    }
    params_[p].value = value;
}

bool AnimatorController::GetBool(std::string_view name) const {
    int p = FindParam(name);
    if (p < 0) {
        Log::Line("animation: \"" + object->name + "\" has no bool \"" + std::string(name) + "\"");
        return false;
    }
    return params_[p].value;
}

std::string_view AnimatorController::currentState(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
    const Layer& l = layers_[layer];
    return l.current < 0 ? std::string_view() : std::string_view(l.states[l.current]->name);
}

float AnimatorController::normalizedTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    const Layer& l = layers_[layer];
    if (l.current < 0) return 0;
    float length = l.states[l.current]->length;
    return length > 0 ? l.time / length : 0;
}

void AnimatorController::OnAttached() {
    engine().animation().Add(this);
    registered_ = true;
}

void AnimatorController::OnDestroy() {
    if (registered_) engine().animation().Remove(this);
    registered_ = false;
}

void AnimatorController::Advance(float dt) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(i, dt);
        if (Halted()) return;
    }
}

int AnimatorController::FindState(const Layer& layer, std::string_view name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i]->name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParam(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Enter(Layer& layer, int state, float time) {
    layer.current = state;
    layer.time = time;
    layer.fresh = true;
    // Counts re-entering the same state too, which comparing current would miss.
    ++layer.entries;
    for (const AnimationTrack& track : layer.states[state]->tracks) track.Apply(time);
}

void AnimatorController::AdvanceLayer(size_t index, float dt) {
    Layer& l = layers_[index];
    // A state just entered shows its first frame before any transition may leave it.
    if (!l.fresh) {
        // The first match in the order added wins, and at most one is taken per frame.
        for (const Transition& t : l.transitions) {
            // An any-state transition skips its own target, or it would keep restarting that state
            // while the parameter matches. It can also start an idle layer, whose current is -1.
            bool from = t.from < 0 ? l.current != t.to : l.current == t.from;
            if (from && params_[t.param].value == t.value) {
                Enter(l, t.to, 0);
                break;
            }
        }
    }
    if (l.current < 0) return;
    const State& s = *l.states[l.current];
    if (l.fresh) {
        // Cleared before the events run, since a callback that calls Play sets it again for the
        // new state.
        l.fresh = false;
        // FireEvents drops times up to from + kSlack, so starting two slacks back leaves just the
        // events within one slack of the entry time.
        FireEvents(index, l.time - 2 * kSlack, l.time);
        return;
    }
    // to stays unwrapped for FireEvents while l.time wraps: with length 1, from 0.9 and dt 0.2,
    // the time becomes 0.1 and the window ends at 1.1, which reaches an event at 0.05 as 1.05.
    float from = l.time;
    float to = from + dt;
    if (Loops(s)) {
        l.time = std::fmod(to, s.length);
    } else {
        // Once held at the end, from and to are equal, so no event fires again.
        if (to > s.length - kSlack) to = s.length;
        l.time = to;
    }
    // Time and tracks are settled before the events, so nothing here overwrites a state that a
    // callback enters.
    for (const AnimationTrack& track : s.tracks) track.Apply(l.time);
    FireEvents(index, from, to);
}

void AnimatorController::FireEvents(size_t index, float from, float to) {
    const Layer& l = layers_[index];
    const State& s = *l.states[l.current];
    if (s.events.empty()) return;
    const uint32_t entry = l.entries;
    const float cycle = Loops(s) ? s.length : 0;
    for (float base = 0;; base += cycle) {
        for (const Event& e : s.events) {
            float t = base + e.time;
            if (t > to + kSlack) return;
            if (t <= from + kSlack || !e.call) continue;
            e.call();
            // Indexed afresh, because a callback that adds a layer may move the vector's contents
            // and leave l dangling.
            if (layers_[index].entries != entry || Halted()) return;
        }
        if (cycle == 0) return;
    }
}

bool AnimatorController::Halted() const {
    return !enabled || object->removed() || !object->activeInHierarchy();
}

}  // namespace sq
