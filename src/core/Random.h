#pragma once
// The one seedable random source of a run. Ranges are mapped from the raw 32-bit output here,
// not by the standard library's distributions, so a seed plays the same game everywhere.
#include <cstdint>

#include "core/Math.h"

namespace sq {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [0, 1], both ends possible.
    float Value();
    // Uniform float with both ends possible.
    float Range(float a, float b);
    // Uniform integer a <= n < b; a when b <= a.
    int Range(int a, int b);
    // Uniform over the unit disc's area.
    Vec2 InsideUnitCircle();
    // Uniform over the unit ball's volume.
    Vec3 InsideUnitSphere();

private:
    uint64_t s_[4];
};

}  // namespace sq
