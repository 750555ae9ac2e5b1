#pragma once
// Plays named states on layers. Content code defines the states: a length, looping or holding the
// last frame, property tracks, events at a time and transitions on bool parameters. The Animation
// subsystem steps every controller once a frame, after the timed routines.
//
// Timing: Play (or a transition) enters a state at its start time and applies its tracks at once;
// the frame it was entered shows that time and fires the events that lie exactly on it. Every
// later frame advances by dt, applies the tracks, then fires each event whose time was crossed,
// in order, once per crossing (a looping state fires again every cycle). An event that plays a
// state on the same layer ends the old state's events for that frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnimationTrack.h"
#include "core/Component.h"

namespace sq {

class AnimatorController : public Component {
public:
    // Names the source of a transition that is taken from whatever state the layer is in.
    static constexpr std::string_view kAnyState = "Any State";

    struct Event {
        float time = 0;
        std::function<void()> call;
    };

    struct State {
        std::string name;
        float length = 1;  // seconds
        bool loop = false;
        std::vector<AnimationTrack> tracks;
        std::vector<Event> events;  // in time order; add them with On

        State& Track(AnimationTrack track);
        State& On(float time, std::function<void()> call);
    };

    // The reference stays valid for the controller's life.
    State& AddState(int layer, std::string name, float length, bool loop = false);
    void AddBool(std::string name, bool value = false);
    // Checked every frame while the layer is in `from` (or in any other state than `to` for
    // kAnyState): when the parameter equals `value` the layer enters `to` at its start. An unknown
    // parameter is added as false.
    void AddTransition(int layer, std::string_view from, std::string_view to,
                       std::string_view param, bool value);

    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // "" when the layer plays nothing.
    std::string_view currentState(int layer) const;
    float normalizedTime(int layer) const;

    void OnAttached() override;
    void OnDestroy() override;
    // One frame of the transitions, time, tracks and events; called by the Animation subsystem.
    void Advance(float dt);

private:
    struct Transition {
        int from;  // -1 for any state
        int to;
        int param;
        bool value;
    };
    struct Layer {
        std::vector<std::unique_ptr<State>> states;
        std::vector<Transition> transitions;
        int current = -1;
        float time = 0;
        bool fresh = false;  // entered this frame: no time passes until the next
        uint32_t entries = 0;
    };
    struct Param {
        std::string name;
        bool value;
    };

    int FindState(const Layer& layer, std::string_view name) const;
    int FindParam(std::string_view name) const;
    void Enter(Layer& layer, int state, float time);
    void AdvanceLayer(size_t index, float dt);
    // Fires the current state's events at times in (from, to], unwrapped over its loops, until
    // one of them enters another state on this layer or halts the controller.
    void FireEvents(size_t index, float from, float to);
    bool Halted() const;

    std::vector<Layer> layers_;
    std::vector<Param> params_;
    bool registered_ = false;
};

}  // namespace sq
