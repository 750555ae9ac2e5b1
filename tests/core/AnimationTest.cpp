/*
 * Checks state playback, keyed tracks, timed events and bool transitions, mostly by running whole
 * engine frames over one controller. States are added to a numbered layer, Play picks one and
 * applies its tracks at once, and later frames advance its time and fire the events they cross.
 * Callbacks write to a shared journal, so a test can compare both what fired and in what order.
 * The frame right after Play shows the start time without advancing, which is why many frame
 * counts below are one higher than the duration suggests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Animation.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace sq {
namespace {

constexpr float kDt = 1 / 60.0f;

// Members initialise in declaration order, so the engine must stay above the object, and the
// object above the controller made from it. The name "ui" reappears in the expected log messages.
// alpha begins at -1, outside the fade's 0 to 1, so a track that was never applied shows up.
struct AnimationTest : ::testing::Test {
    Engine engine{1};
    SceneObject* object = engine.CreateObject("ui");
    AnimatorController* anim = object->AddComponent<AnimatorController>();
    std::vector<std::string> journal;
    float alpha = -1;

    // The closure holds its own copy of the text but points to the fixture, so it may run only
    // while the fixture lives.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what); };
    }
    // A cover that fades in over 0.5 s and reports its start and end.
    void AddFade(int layer) {
        // The event at 0.5 s is added before the one at 0, so firing has to follow event time
        // rather than the order of the On calls.
        anim->AddState(layer, "UIFadeOut", 0.5f)
            .Track(AnimationTrack::Float({{0, 0}, {0.5f, 1}}, [this](float a) { alpha = a; }))
            .On(0.5f, Note("end"))
            .On(0, Note("start"));
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine.Frame(dt, false);
    }
};

TEST(AnimationTrackTest, SamplesClampAtTheEndsAndInterpolateBetween) {
    // Between keys the value is linear: 0.75 is halfway from 0.5 to 1, giving 3, and 1.5 is
    // halfway from 4 down to 0, giving 2. Times before the first key or after the last take that
    // key's value.
    const AnimationTrack::Keys<float> keys{{0.5f, 2}, {1, 4}, {2, 0}};
    struct Case {
        float time, expected;
    } cases[] = {{0, 2}, {0.5f, 2}, {0.75f, 3}, {1, 4}, {1.5f, 2}, {2, 0}, {9, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AnimationTrack::Sample(keys, c.time), c.expected) << "t=" << c.time;

    // Bools step instead of blending: the old value holds until the next key's time is reached,
    // and that time itself already has the new value.
    const AnimationTrack::Keys<bool> active{{0, false}, {0.5f, true}};
    EXPECT_FALSE(AnimationTrack::Sample(active, 0.49f));
    EXPECT_TRUE(AnimationTrack::Sample(active, 0.5f));
    // A quarter of the way, each component blends separately: 1080 * 0.25 = 270 and -40 * 0.25 =
    // -10.
    EXPECT_EQ(AnimationTrack::Sample<Vec2>({{0, {0, 0}}, {1, {1080, -40}}}, 0.25f), Vec2(270, -10));
    Rgba mid = AnimationTrack::Sample<Rgba>({{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}}, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

TEST_F(AnimationTest, PlayAppliesTheStartAtOnceAndEventsFireOncePerCrossing) {
    AddFade(2);
    alpha = 0.8f;  // left over from an earlier fade
    anim->Play("UIFadeOut", 2);
    EXPECT_EQ(alpha, 0);
    EXPECT_TRUE(journal.empty());  // events wait for the frame's animation step

    Frames(1);  // the frame it was played on shows its start
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    EXPECT_EQ(alpha, 0);

    // One start frame plus 29 steps puts the time at 29/60 s, just short of the end event at 0.5
    // s.
    Frames(29);
    EXPECT_EQ(journal.size(), 1u);
    Frames(1);  // 30 frames of 1/60 s reach 0.5 s
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end"}));
    EXPECT_FLOAT_EQ(alpha, 1);

    Frames(10);  // holds its last frame without firing again
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(anim->currentState(2), "UIFadeOut");
    EXPECT_FLOAT_EQ(anim->normalizedTime(2), 1);

    anim->Play("UIFadeOut", 2);  // played again from the start, everything fires again
    // One frame for the start and 30 steps of 1/60 s to reach the end event.
    Frames(31);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(AnimationTest, PlayFromANormalisedTimeSkipsEarlierEvents) {
    AddFade(0);
    anim->AddState(0, "Half", 1).On(0.5f, Note("half"));
    // The third argument is a fraction of the state's length: 0.5 of 0.5 s starts at 0.25 s, where
    // alpha is 0.5. After the start frame, 15 steps cover the remaining 0.25 s, and the event at 0
    // stays behind the start.
    anim->Play("UIFadeOut", 0, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Frames(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));

    journal.clear();
    anim->Play("Half", 0, 0.5f);  // an event right on the start time counts as crossed
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"half"}));
}

TEST_F(AnimationTest, ALargeStepFiresEveryCrossedEventInOrder) {
    anim->AddState(0, "Once", 1).On(0.6f, Note("b")).On(0.2f, Note("a")).On(1, Note("c"));
    anim->AddState(1, "Loop", 1, true).On(0.25f, Note("x")).On(0.75f, Note("y"));
    anim->Play("Once", 0);
    anim->Play("Loop", 1);
    // Uses up the start frame, so that the 2.1 s step below counts in full.
    Frames(1);
    Frames(1, 2.1f);
    // Layer 0 finishes its events before layer 1 begins. The loop crosses 0.25, 0.75, 1.25 and
    // 1.75 but not 2.25, so x and y fire twice and 0.1 of a round is left over, while the state
    // that does not loop stops at 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "x", "y", "x", "y"}));
    EXPECT_NEAR(anim->normalizedTime(1), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 1);
}

TEST_F(AnimationTest, AnEventThatPlaysOnItsLayerEndsTheOldStatesEvents) {
    float scale = 0;
    anim->AddState(0, "A", 1)
        .Track(AnimationTrack::Float({{0, 1}, {1, 2}}, [&](float s) { scale = s; }))
        .On(0.1f, [this] { anim->Play("B"); })
        .On(0.2f, Note("a late"));
    anim->AddState(0, "B", 1)
        .Track(AnimationTrack::Float({{0, 5}}, [&](float s) { scale = s; }))
        .On(0, Note("b start"));
    anim->Play("A");
    Frames(1);
    // The step crosses both of A's events, but the first one switches to B, so "a late" is
    // dropped. A's track applied at 0.5 s would have left scale at 1.5.
    Frames(1, 0.5f);
    EXPECT_EQ(anim->currentState(0), "B");
    EXPECT_EQ(scale, 5);  // A's tracks do not overwrite B's first frame
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b start"}));
}

TEST_F(AnimationTest, BoolTransitionsAreCheckedEveryFrame) {
    anim->AddState(1, "Idle", 0.2f);
    anim->AddState(1, "LevelSelectIn", 0.3f).On(0, Note("in"));
    anim->AddState(1, "LevelSelectOut", 0.3f).On(0, Note("out"));
    anim->AddBool("LevelSelect");
    anim->AddTransition(1, "Idle", "LevelSelectIn", "LevelSelect", true);
    anim->AddTransition(1, "LevelSelectOut", "LevelSelectIn", "LevelSelect", true);
    anim->AddTransition(1, "LevelSelectIn", "LevelSelectOut", "LevelSelect", false);
    anim->Play("Idle", 1);
    Frames(5);
    EXPECT_EQ(anim->currentState(1), "Idle");

    // A bool nobody has set reads false, so the toggle makes it true.
    anim->SetBool("LevelSelect", !anim->GetBool("LevelSelect"));
    EXPECT_TRUE(anim->GetBool("LevelSelect"));
    Frames(1);
    EXPECT_EQ(anim->currentState(1), "LevelSelectIn");
    // Half a second outlasts the 0.3 s state, which stays current at its end; re-entering it would
    // add another "in".
    Frames(30);  // the condition still holds, but the state is not re-entered
    EXPECT_EQ(journal, (std::vector<std::string>{"in"}));

    anim->SetBool("LevelSelect", false);
    Frames(2);
    EXPECT_EQ(anim->currentState(1), "LevelSelectOut");
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "out"}));
}

TEST_F(AnimationTest, AnyStateTransitionLeavesEveryOtherStateButDoesNotRestartItsTarget) {
    anim->AddState(0, "Idle", 1);
    anim->AddState(0, "Busy", 1);
    anim->AddState(0, "Hidden", 1).On(0, Note("hidden"));
    anim->AddTransition(0, AnimatorController::kAnyState, "Hidden", "Hide", true);
    anim->Play("Busy");
    Frames(1);
    anim->SetBool("Hide", true);  // made by the transition
    Frames(30);
    EXPECT_EQ(anim->currentState(0), "Hidden");
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    // 30 frames are about half of the 1 s state. Restarting on each frame while the bool holds
    // would keep the time near 0 and repeat "hidden".
    EXPECT_GT(anim->normalizedTime(0), 0.4f);
}

TEST_F(AnimationTest, UnknownNamesAreLoggedAndChangeNothing) {
    AddFade(0);
    anim->Play("UIFadeOut");
    Log::Clear();
    anim->Play("UIFadeIn");
    anim->Play("UIFadeOut", 3);
    anim->SetBool("Missing", true);
    EXPECT_FALSE(anim->GetBool("Missing"));
    // Stays after the SetBool and GetBool checks, since an accepted transition creates its bool
    // and "Missing" would then exist.
    anim->AddTransition(0, "UIFadeOut", "Nowhere", "Missing", true);
    EXPECT_TRUE(Log::Contains("animation: \"ui\" has no state \"UIFadeIn\" on layer 0"));
    EXPECT_TRUE(Log::Contains("animation: \"ui\" has no state \"UIFadeOut\" on layer 3"));
    EXPECT_TRUE(Log::Contains("animation: \"ui\" has no bool \"Missing\""));
    EXPECT_TRUE(Log::Contains("cannot add a transition from \"UIFadeOut\" to \"Nowhere\""));
    EXPECT_EQ(anim->currentState(0), "UIFadeOut");
    EXPECT_EQ(anim->currentState(3), "");
}

TEST_F(AnimationTest, InactiveObjectsStandStillAndRemovedOnesLeaveTheRegistry) {
    AddFade(0);
    anim->Play("UIFadeOut");
    Frames(1);
    object->SetActive(false);
    Frames(60);
    EXPECT_EQ(anim->normalizedTime(0), 0);
    object->SetActive(true);
    // The start frame was spent before hiding, so 30 steps reach 0.5 s. Playback resumes where it
    // stood, and "start" does not fire again.
    Frames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end"}));

    // An event that hides its own object stops the frame's remaining work.
    anim->AddState(1, "Boot", 0.1f)
        .On(0.1f, [this] { object->SetActive(false); })
        .On(0.1f, Note("after hide"));
    anim->Play("Boot", 1);
    // Enough frames to pass 0.1 s, where both events lie. They run in the order added, so the
    // hiding one comes first and cuts off the other.
    Frames(10);
    EXPECT_EQ(journal.back(), "end");

    // A hidden object's controller is still registered; it leaves once the object is removed and a
    // frame has run.
    EXPECT_EQ(engine.animation().controllerCount(), 1u);
    engine.Remove(object);
    Frames(1);
    EXPECT_EQ(engine.animation().controllerCount(), 0u);
}

}  // namespace
}  // namespace sq
