#include "base/Names.h"
#include "content/Art.h"
#include "content/Kit.h"
#include "content/Scenes.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"

namespace sq {

namespace {

constexpr float kLoop = 1.6f;        // seconds a gesture takes before it starts over
constexpr float kHandScale = 0.75f;  // a level's close framing would make a full-size hand huge
constexpr float kPinchReach = 0.9f;  // where the pinching fingertips start, left and right

AnimationTrack Shown(SceneObject* hand, const float* shown, AnimationTrack::Keys<float> alpha) {
    return AnimationTrack::Float(std::move(alpha), [hand, shown](float a) {
        SpriteRenderer* r = SpriteOf(hand);
        r->color.a = a * *shown;
        r->enabled = r->color.a > 0;
    });
}

AnimationTrack Moves(SceneObject* hand, AnimationTrack::Keys<Vec3> path) {
    return AnimationTrack::Vector3(std::move(path), [hand](Vec3 p) { hand->localPosition = p; });
}

AnimationTrack Presses(SceneObject* hand, AnimationTrack::Keys<float> scale) {
    return AnimationTrack::Float(std::move(scale), [hand](float s) {
        hand->localScale = {s, s, 1};
    });
}

}  // namespace

SceneObject* BuildTutorial(Engine& engine, const float* shown) {
    SceneObject* root = engine.CreateObject("Tutorial");
    root->tag = Tag::Tutorial;
    root->localScale = {kHandScale, kHandScale, 1};
    // The hand's pivot is its fingertip; the right hand is the mirror of the left.
    SceneObject* hand =
        MakeSprite(engine, "Hand", art::kTutorialHand, root, {}, SortingLayer::Tutorial);
    SceneObject* other =
        MakeSprite(engine, "HandLeft", art::kTutorialHand, root, {}, SortingLayer::Tutorial);
    SpriteOf(other)->flipX = true;

    auto* anim = root->AddComponent<AnimatorController>();
    // A finger comes down on the pore, holds and squeezes, and lifts.
    anim->AddState(0, AnimState::TutorialPress, kLoop, true)
        .Track(Shown(hand, shown, {{0, 0}, {0.2f, 1}, {1.3f, 1}, {1.5f, 0}}))
        .Track(Shown(other, shown, {{0, 0}}))
        .Track(Moves(hand, {{0, {0.25f, -0.35f, 0}}, {0.3f, {0, 0, 0}}}))
        .Track(Presses(hand, {{0, 1.15f}, {0.3f, 1}, {0.6f, 0.9f}, {0.9f, 1}, {1.2f, 0.9f}}));
    // Two fingers land left and right of the pore and pinch toward it.
    anim->AddState(0, AnimState::TutorialPimple, kLoop, true)
        .Track(Shown(hand, shown, {{0, 0}, {0.2f, 1}, {1.3f, 1}, {1.5f, 0}}))
        .Track(Shown(other, shown, {{0, 0}, {0.2f, 1}, {1.3f, 1}, {1.5f, 0}}))
        .Track(Moves(
            hand, {{0, {kPinchReach, 0, 0}}, {0.3f, {kPinchReach, 0, 0}}, {1.1f, {0.35f, 0, 0}}}))
        .Track(Moves(
            other,
            {{0, {-kPinchReach, 0, 0}}, {0.3f, {-kPinchReach, 0, 0}}, {1.1f, {-0.35f, 0, 0}}}))
        .Track(Presses(hand, {{0, 1}}))
        .Track(Presses(other, {{0, 1}}));
    // A finger takes the hair and drags it up and away, as far as a pluck takes.
    anim->AddState(0, AnimState::TutorialHair, kLoop, true)
        .Track(Shown(hand, shown, {{0, 0}, {0.2f, 1}, {1.2f, 1}, {1.5f, 0}}))
        .Track(Shown(other, shown, {{0, 0}}))
        .Track(Moves(hand, {{0, {0, 0.4f, 0}}, {0.35f, {0, 0.4f, 0}}, {1.2f, {0.4f, 2.1f, 0}}}))
        .Track(Presses(hand, {{0, 1.1f}, {0.3f, 1}}));
    return root;
}

}  // namespace sq
