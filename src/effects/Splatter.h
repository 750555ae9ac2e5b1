#pragma once
// What a pore throws off lands on the skin the way splatter does: each piece comes to rest at a
// height of its own around the spot it was thrown from, skids to a stop, runs down a little and
// fades, then hides until its pool throws it again. It is gone a fixed time after its throw,
// landed or not, so nothing a set threw still lies about when the next set has glided in.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class Rigidbody2D;
class SpriteRenderer;

class Splatter : public Component {
public:
    enum class State { Flying, Landed, Gone };

    // Where it lands, relative to where it was thrown from (world units), picked per throw.
    float lowest = -0.5f, highest = 0.3f;
    float slide = 0.05f;  // how fast it runs down the skin once landed, units per second
    float grip = 6;       // how fast its skid dies away, per second
    float lifetime = 2;   // seconds from the throw until it is gone, at the most
    float fade = 0.5f;    // seconds the fade lasts, the end of the lifetime
    // How much flatter and wider a landed piece spreads while it lies (0: it keeps its shape).
    float smear = 0;
    std::vector<SpriteRenderer*> sprites;  // set on the template: what fades

    // Below any skin: no throw seen yet, so it lands nowhere.
    static constexpr float kNoLanding = -1e30f;

    State state = State::Flying;
    float landY = kNoLanding;
    float timer = 0;  // seconds since the throw

    void Awake() override;
    void FixedUpdate(float dt) override;

private:
    void Launch();
    void SetAlpha(float a);

    Rigidbody2D* body_ = nullptr;
    float gravityScale_ = 1;
    float end_ = 0;       // this throw's lifetime
    float landedAt_ = 0;  // seconds after the throw it touched down
    float landTurn_ = 0;  // its turn then, degrees
    Vec3 scale_;          // its shape when thrown, before any smear
    int vacuumable_ = 0;
};

}  // namespace sq
