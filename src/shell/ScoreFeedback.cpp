#include "shell/ScoreFeedback.h"

#include <cmath>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Ui.h"
#include "core/UiElement.h"
#include "shell/GameControl.h"

namespace sq {

namespace {
// The "+1" starts a little above the pore's centre and rises this many canvas units.
constexpr float kLiftUnits = 0.55f;
constexpr float kRiseHeight = 170;
// It comes in a little large and settles; the score texts swell by this much at the peak.
constexpr float kRisePop = 0.35f;
constexpr float kBounceSwell = 0.22f;

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

void ScoreFeedback::Play(Vec3 worldPoint) {
    if (GameControl::Instance && GameControl::Instance->reducedMotion) return;
    Rise& r = rises[next_];
    next_ = (next_ + 1) % rises.size();
    r.world = worldPoint + Vec3{0, kLiftUnits, 0};
    r.age = 0;
    r.element->object->SetActive(true);
    Place(r);
    bounceAge = 0;
}

void ScoreFeedback::Stop() {
    for (Rise& r : rises) {
        r.age = kRiseSeconds;
        r.element->object->SetActive(false);
    }
    bounceAge = kBounceSeconds;
    for (UiElement* e : bounced) e->object->localScale = {1, 1, 1};
}

void ScoreFeedback::Place(Rise& r) {
    float t = r.age / kRiseSeconds;
    Camera* cam = Camera::main();
    Vec2 screen = cam ? cam->WorldToScreenPoint(r.world).xy() : Vec2{};
    r.element->anchoredPosition =
        screen / engine().ui().scale() + Vec2{0, kRiseHeight * EaseOut(t)};
    // Fully seen for the first half, then fading out.
    r.element->alpha = t < 0.5f ? 1 : 2 * (1 - t);
    float s = 1 + kRisePop * (1 - EaseOut(std::min(1.0f, 4 * t)));
    r.element->object->localScale = {s, s, 1};
}

void ScoreFeedback::Update(float dt) {
    for (Rise& r : rises) {
        if (r.age >= kRiseSeconds) continue;
        r.age += dt;
        if (r.age >= kRiseSeconds)
            r.element->object->SetActive(false);
        else
            Place(r);
    }
    if (bounceAge < kBounceSeconds) {
        bounceAge += dt;
        float t = std::min(1.0f, bounceAge / kBounceSeconds);
        float s = 1 + kBounceSwell * std::sin(kPi * t);
        for (UiElement* e : bounced) e->object->localScale = {s, s, 1};
    }
}

}  // namespace sq
