#pragma once
// Thrown goo and dirt land on the skin the way splatter does: each piece comes to rest at a height
// of its own around the spot it was thrown from, skids to a stop, runs down a little and fades,
// then hides until its pool throws it again.
#include <vector>

#include "core/Component.h"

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
    float stay = 1.6f;    // seconds at rest before it fades, at the least
    float fade = 0.8f;    // seconds the fade lasts
    std::vector<SpriteRenderer*> sprites;  // set on the template: what fades

    State state = State::Flying;
    float landY = -1e30f;  // none until a throw is seen
    float timer = 0;

    void Awake() override;
    void FixedUpdate(float dt) override;

private:
    void Launch();
    void SetAlpha(float a);

    Rigidbody2D* body_ = nullptr;
    float gravityScale_ = 1;
    float stayExtra_ = 0;
    int vacuumable_ = 0;
};

}  // namespace sq
