/*
 * Turns one finger's drags into the strip's motion through phases that Update runs while a press
 * that began off the buttons is held. Each phase moves the strip or its parts and decides when the
 * next begins. rolloutStartY is shared: it is the height the roll-out is measured from, then the
 * one the pull is measured from. Flatheads are caught once per cycle, as the roll-out completes.
 * Start saves the rest positions that the roll-out, the pull and PutAway rely on.
 */
#include "effects/PorestripControl.h"

#include <algorithm>

#include "base/FlatheadTarget.h"
#include "core/Collider2D.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Physics.h"
#include "core/SpriteRenderer.h"
#include "core/Ui.h"
#include "effects/ToolReach.h"

namespace sq {

namespace {
constexpr Vec3 kUp{0, 1, 0};
}  // namespace

void PorestripControl::Start() {
    startPositions = {stripMask->localPosition, stripBottom->localPosition};
    stripPhase = Approach;
    for (SceneObject* head : pulledHeads) head->SetActive(false);
    ClearMarks();
    hits_.reserve(kMostCaught);
}

Vec2 PorestripControl::getTouchPosition(Vec3 touchPosition) const {
    return ToolReach::WorldAt(touchPosition);
}

Vec3 PorestripControl::Follow(Vec2 p, float drop, float dt) {
    targetPos = {p.x, p.y - drop, 0};
    // At 7.5 per second, a frame of 0.02 s covers 15% of the distance left.
    object->SetPosition(Lerp(object->position(), targetPos, dt * kRate));
    return object->position();
}

void PorestripControl::Update(float dt) {
    Input& input = engine().input();
    // A press on the tool buttons is not on the skin, all the way until it lifts; a drag that
    // began on the skin goes on over them.
    if (input.pointerPressed()) pressOnUi_ = engine().ui().pointerOverTarget();
    if (!input.pointerHeld() || pressOnUi_) return;
    auto p = [&] {
        return getTouchPosition({input.pointerPosition().x, input.pointerPosition().y, 0});
    };
    switch (stripPhase) {
        case Approach: {
            Vec3 at = Follow(p(), kApproachDrop, dt);
            if (at.y <= rolloutPosition.y) {
                // Laid on with the finger low, the roll-out starts part way, so that what is
                // left of it ends within the finger's reach.
                float lowest = ToolReach::OfMainCamera().min.y - kApproachDrop;
                // A full roll-out takes 1 / 0.34, about 2.94 units. With the screen's bottom at
                // -5, lowest is -8 and the start is never below -5.06, so a finger at the bottom
                // edge still completes it.
                rolloutStartY = std::max(targetPos.y, lowest + 1 / kRolloutGain);
                ClearMarks();
                object->SetPosition({at.x, rolloutPosition.y, at.z});
                stripPhase = Rollout;
            }
            break;
        }
        case Rollout:
            RollOut(p());
            break;
        case Stuck:
            puller->localPosition = pullStartPosition;
            // Only a fresh press starts the pull, so the drag that rolled the strip on cannot tear
            // it off again.
            if (input.pointerPressed()) {
                // Likewise a pull started high.
                float highest = ToolReach::OfMainCamera().max.y;
                // A pull needs 0.99 / 0.25 = 3.96 units. With the screen's top at 5, it starts at
                // 1.04 at the highest.
                rolloutStartY = std::min(p().y, highest - kPullDone / kPullGain);
                stripPhase = Pull;
            }
            break;
        case Pull:
            PullOff(p());
            break;
        case Leave:
            if (Follow(p(), kLeaveDrop, dt).y > rolloutPosition.y + kLeaveRise)
                stripPhase = Approach;
            break;
        default:
            break;
    }
}

void PorestripControl::RollOut(Vec2 p) {
    targetPos = {p.x, p.y - kApproachDrop, 0};
    float d = rolloutStartY - targetPos.y;
    // Moving back above the start counts as no travel. The capped 3 units give 1.02, just enough
    // to pass the test for 1 below.
    float s = d < 0 ? 0 : std::min(d, kRolloutTravel) * kRolloutGain;
    float b = std::clamp(s, 0.0f, 1.0f);
    stripBottom->localPosition = Lerp(startPositions[1], kUp * -kBottomDrop, b);
    stripMask->localPosition = Lerp(startPositions[0], Vec3{}, b);
    if (s >= 1) {
        stripPhase = Stuck;
        DetectFlatheads();
    }
}

void PorestripControl::PullOff(Vec2 p) {
    float d = p.y - rolloutStartY;
    float s = d < 0 ? 0 : std::min(d, kPullTravel) * kPullGain;
    float b = std::clamp(s, 0.0f, 1.0f);
    stripBottom->localPosition = Lerp(kUp * -kBottomDrop, startPositions[1], b);
    stripMask->localPosition = Lerp(Vec3{}, startPositions[0], b);
    puller->localPosition = Lerp(pullStartPosition, pullEndPosition, b);
    if (s >= kPullDone) stripPhase = Leave;
}

void PorestripControl::OnActiveChanged(bool active) {
    if (!active) PutAway();
}

void PorestripControl::PutAway() {
    object->SetPosition(parkPosition);
    stripMask->localPosition = startPositions[0];
    stripBottom->localPosition = startPositions[1];
    puller->localPosition = pullStartPosition;
    stripPhase = Approach;
    ClearMarks();
}

void PorestripControl::ClearMarks() {
    for (SceneObject* mark : caughtMarks) mark->SetActive(false);
}

void PorestripControl::DetectFlatheads() {
    Vec3 at = object->position();
    // The cast has zero length, so it finds what overlaps the box where the strip lies now.
    engine().physics().BoxCastAll(at.xy(), kCatchBox, 0, {0, -1}, 0, poreLayerMask, hits_);
    size_t k = 0;
    // Flatheads beyond the number of marks get no mark, but the loop below still catches them.
    for (size_t i = 0; i < hits_.size() && i < caughtMarks.size(); ++i) {
        SceneObject* mark = caughtMarks[i];
        Vec3 under = hits_[i]->object->position() - object->position();
        mark->localPosition = {under.x, under.y * kMarkSquash, 0};
        mark->SetActive(true);
    }
    for (Collider2D* hit : hits_) {
        hit->GetComponent<FlatheadTarget>()->SelectedByPoreStrip();
        SceneObject* head = pulledHeads[k];
        head->SetParent(hit->object);
        head->GetComponent<SpriteRenderer>()->maskInteraction = MaskInteraction::VisibleOutsideMask;
        head->localPosition = kHeadMount;
        head->SetActive(true);
        // Heads are handed out in turn, from the first at each catch. With 3 heads, a fourth
        // flathead takes over the one just given to the first.
        k = k + 1 == pulledHeads.size() ? 0 : k + 1;
    }
}

}  // namespace sq
