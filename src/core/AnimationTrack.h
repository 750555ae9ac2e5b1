#pragma once
// A keyframed property curve. The track samples its keys at a state's time and hands the value to
// a setter that content code binds, so animation needs no knowledge of what it moves.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Math.h"

namespace sq {

template <class T>
struct AnimationKey {
    float time = 0;
    T value{};
};

class AnimationTrack {
public:
    template <class T>
    using Keys = std::vector<AnimationKey<T>>;

    // Keys in time order. Before the first key the first value holds, after the last the last.
    // Numbers, vectors and colours are interpolated linearly; bools switch at their keys.
    template <class T>
    static T Sample(const Keys<T>& keys, float time);

    template <class T>
    static AnimationTrack Of(Keys<T> keys, std::function<void(T)> set) {
        AnimationTrack track;
        track.apply_ = [keys = std::move(keys), set = std::move(set)](float time) {
            if (!keys.empty()) set(Sample(keys, time));
        };
        return track;
    }

    // Typed builders, so that braced key lists need no template argument.
    static AnimationTrack Float(Keys<float> k, std::function<void(float)> set) {
        return Of(std::move(k), std::move(set));
    }
    static AnimationTrack Vector3(Keys<Vec3> k, std::function<void(Vec3)> set) {
        return Of(std::move(k), std::move(set));
    }
    static AnimationTrack Colour(Keys<Rgba> k, std::function<void(Rgba)> set) {
        return Of(std::move(k), std::move(set));
    }
    static AnimationTrack Bool(Keys<bool> k, std::function<void(bool)> set) {
        return Of(std::move(k), std::move(set));
    }

    void Apply(float time) const { apply_(time); }

private:
    std::function<void(float)> apply_;
};

template <class T>
T AnimationTrack::Sample(const Keys<T>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey<T>& b = keys[i];
        if (time >= b.time) continue;
        const AnimationKey<T>& a = keys[i - 1];
        if constexpr (std::is_same_v<T, bool>) {
            return a.value;
        } else {
            float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace sq
