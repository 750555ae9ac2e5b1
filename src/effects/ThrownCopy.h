#pragma once
// The throw that the goo copy and the plug copy share: up, a little to one side, spinning.
#include "core/Random.h"
#include "core/Rigidbody2D.h"

namespace sq {

inline void ThrowUpSpinning(Rigidbody2D& body, Random& random) {
    float vx = random.Range(-2.0f, 2.0f);
    float vy = random.Range(10.0f, 15.0f);
    body.SetVelocity({vx, vy});
    body.SetAngularVelocity(random.Range(-120.0f, 120.0f));
}

}  // namespace sq
