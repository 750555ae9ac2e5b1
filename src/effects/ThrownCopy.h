#pragma once
// The throw that the goo copy and the plug copy share: up, a little to one side, spinning. Each
// copy's template sets how hard; the draws stay the same three whatever the speeds.
#include "core/Math.h"
#include "core/Random.h"
#include "core/Rigidbody2D.h"

namespace sq {

struct ThrowSpeeds {
    Vec2 minSpeed{-2, 10};
    Vec2 maxSpeed{2, 15};
    float spin = 120;  // degrees a second, either way at most
};

inline void ThrowUpSpinning(Rigidbody2D& body, Random& random, const ThrowSpeeds& speeds = {}) {
    float vx = random.Range(speeds.minSpeed.x, speeds.maxSpeed.x);
    float vy = random.Range(speeds.minSpeed.y, speeds.maxSpeed.y);
    body.SetVelocity({vx, vy});
    body.SetAngularVelocity(random.Range(-speeds.spin, speeds.spin));
}

}  // namespace sq
