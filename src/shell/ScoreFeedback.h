#pragma once
// What a point looks like besides its number: a "+1" that rises from the finished pore and fades,
// and a short bounce of the score texts. Both stay still while motion is reduced. Every piece is
// made with the interface, so a point only moves and shows them.
#include <array>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class UiElement;

class ScoreFeedback : public Component {
public:
    static constexpr float kRiseSeconds = 0.9f;
    static constexpr float kBounceSeconds = 0.3f;

    struct Rise {
        UiElement* element = nullptr;  // hidden while idle
        Vec3 world;                    // the pore it rises from; the camera may move meanwhile
        float age = kRiseSeconds;
    };
    // A few, so that quick points in a row each get their own.
    std::array<Rise, 4> rises;
    std::array<UiElement*, 2> bounced{};  // the score texts
    float bounceAge = kBounceSeconds;

    // A point was scored for the pore at this world position.
    void Play(Vec3 worldPoint);
    // Hides what is still showing: a new scene has no pore for it.
    void Stop();
    void Update(float dt) override;

private:
    size_t next_ = 0;
    void Place(Rise& r);
};

}  // namespace sq
