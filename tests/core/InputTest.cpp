/*
 * Feeds an Input finger, mouse and key events and checks what can be read from it after each
 * Sample call. The tests are mostly tables in which a callback supplies the events of one frame,
 * Sample turns them into that frame's state, and the touches, pointer or key flags are compared
 * with the row. One Input lives through a whole table, so a row's expectations build on the rows
 * before it and their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Input.h"

namespace sq {
namespace {

struct Seen {
    int id;
    TouchPhase phase;
    Vec2 pos;
    Vec2 delta;
};

using Feed = std::function<void(Input&)>;
// A null feed is a frame without events. It shows what Sample does by itself: Began settles to
// Stationary, and an Ended touch disappears.
struct Frame {
    Feed feed;
    std::vector<Seen> touches;
};

// Touches are matched by their place in the list, so the order of want is checked as well as its
// contents. A wrong count returns from here before the loop can ask for a touch that does not
// exist, but the caller still goes on to its next frame.
void ExpectTouches(const Input& in, const std::vector<Seen>& want, const std::string& where) {
    ASSERT_EQ(in.touchCount(), int(want.size())) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        const Touch& t = in.GetTouch(int(i));
        std::string at = where + " touch " + std::to_string(i);
        EXPECT_EQ(t.fingerId, want[i].id) << at;
        EXPECT_EQ(t.phase, want[i].phase) << at;
        EXPECT_NEAR(t.position.x, want[i].pos.x, 1e-3) << at;
        EXPECT_NEAR(t.position.y, want[i].pos.y, 1e-3) << at;
        EXPECT_NEAR(t.deltaPosition.x, want[i].delta.x, 1e-3) << at;
        EXPECT_NEAR(t.deltaPosition.y, want[i].delta.y, 1e-3) << at;
    }
}

void RunFrames(Input& in, const std::vector<Frame>& frames, const std::string& name) {
    for (size_t f = 0; f < frames.size(); ++f) {
        if (frames[f].feed) frames[f].feed(in);
        in.Sample();
        ExpectTouches(in, frames[f].touches, name + " frame " + std::to_string(f));
    }
}

constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary,
               E = TouchPhase::Ended, C = TouchPhase::Canceled;
const Vec2 a{10, 20}, b{30, 40}, c{50, 60}, d{70, 80};

TEST(InputTest, TouchPhasesOverFrames) {
    struct Case {
        std::string name;
        std::vector<Frame> frames;
    };
    std::vector<Case> cases = {
        {"life of a touch",
         {{[](Input& in) { in.FingerDown(7, a); }, {{0, B, a, {}}}},
          {nullptr, {{0, S, a, {}}}},
          {[](Input& in) {
               // The delta is measured from the position at the previous sample: 15 - 10 = 5
               // across and 20 - 20 = 0 down.
               in.FingerMove(7, {15, 20});
           },
           {{0, M, {15, 20}, {5, 0}}}},
          {[](Input& in) { in.FingerUp(7); }, {{0, E, {15, 20}, {}}}},
          {nullptr, {}}}},
        {"down, move and up within one frame",
         {{[](Input& in) {
               // Three events of one frame are reported over two. The first sample gives Began at
               // the landing point a, and the next gives Ended at (12, 20) with the held-back
               // delta 12 - 10 = 2. A tap shorter than a frame is therefore still seen.
               in.FingerDown(7, a);
               in.FingerMove(7, {12, 20});
               in.FingerUp(7);
           },
           {{0, B, a, {}}}},
          {nullptr, {{0, E, {12, 20}, {2, 0}}}},
          {nullptr, {}}}},
        {"cancel",
         {{[](Input& in) { in.FingerDown(3, a); }, {{0, B, a, {}}}},
          {[](Input& in) { in.FingerCancel(3); }, {{0, C, a, {}}}},
          {nullptr, {}}}},
        {"cancelling every touch, the mouse's too; the fingers left down are not touches",
         {{[](Input& in) {
               // Fingers and the left button draw on the same slots, so the finger gets id 0 and
               // the mouse id 1.
               in.FingerDown(3, a);
               in.MouseDown(1, b);
           },
           {{0, B, a, {}}, {1, B, b, {}}}},
          {[](Input& in) { in.CancelTouches(); }, {{0, C, a, {}}, {1, C, b, {}}}},
          {[](Input& in) {
               // The finger and button are still down, but their touches ended with the cancel, so
               // moving them brings nothing back.
               in.FingerMove(3, c);
               in.MouseMove(d);
           },
           {}},
          {[](Input& in) {
               // Late releases are ignored too. The new finger gets id 0, which shows that the
               // cancel freed the slots.
               in.FingerUp(3);
               in.MouseUp(1);
               in.FingerDown(4, c);
           },
           {{0, B, c, {}}}}}},
        {"ids are free slots, listed by start order",
         {{[](Input& in) {
               // The platform ids 100 and 200 are not exposed; fingerId is the lowest free slot,
               // here 0 and 1.
               in.FingerDown(100, a);
               in.FingerDown(200, b);
           },
           {{0, B, a, {}}, {1, B, b, {}}}},
          {[](Input& in) {
               // Finger 300 has to take slot 2 here. A frame later slot 0 is free for finger 400,
               // which is listed last because it started last.
               in.FingerUp(100);
               in.FingerDown(300, c);  // slot 0 still reports its end
           },
           {{0, E, a, {}}, {1, S, b, {}}, {2, B, c, {}}}},
          {[](Input& in) { in.FingerDown(400, d); },
           {{1, S, b, {}}, {2, S, c, {}}, {0, B, d, {}}}}}},
        {"the same platform id after a lift is a new touch",
         {{[](Input& in) { in.FingerDown(5, a); }, {{0, B, a, {}}}},
          {[](Input& in) {
               // The lift and the press must not merge into one touch that jumps from a to b, so
               // both are reported in the same frame under different ids.
               in.FingerUp(5);
               in.FingerDown(5, b);
           },
           {{0, E, a, {}}, {1, B, b, {}}}},
          {nullptr, {{1, S, b, {}}}}}},
        {"events for unknown fingers are ignored",
         {{[](Input& in) {
               in.FingerMove(9, a);
               in.FingerUp(9);
           },
           {}}}},
    };
    for (const Case& k : cases) {
        // A new Input for each case keeps held fingers and used slots from leaking into the next.
        Input in;
        RunFrames(in, k.frames, k.name);
    }
}

TEST(InputTest, MoreFingersThanSlotsAreIgnored) {
    Input in;
    // The bound is inclusive, so this puts down one finger more than there are slots.
    for (int i = 0; i <= Input::kMaxTouches; ++i) in.FingerDown(i, {float(i), 0});
    // Lifting the finger that got no slot must not end the touch of another.
    in.FingerUp(Input::kMaxTouches);
    in.Sample();
    ASSERT_EQ(in.touchCount(), Input::kMaxTouches);
    in.Sample();
    EXPECT_EQ(in.GetTouch(Input::kMaxTouches - 1).phase, S);
}

TEST(InputTest, PrimaryPointerIsTheOldestTouchDown) {
    // pressed is true only when the pointer goes from not held to held. When the oldest finger
    // lifts while another is down, the position passes to the other one without a new press. After
    // the last lift the position stays where it was.
    struct Step {
        Feed feed;
        bool held, pressed;
        Vec2 pos;
    };
    std::vector<Step> steps = {
        {[](Input& in) { in.FingerDown(1, a); }, true, true, a},
        {[](Input& in) { in.FingerDown(2, b); }, true, false, a},
        {[](Input& in) { in.FingerUp(1); }, true, false, b},
        {[](Input& in) { in.FingerUp(2); }, false, false, b},
        {[](Input& in) {
             // A tap within one frame counts as held and pressed for one sample, then is released
             // in the next without further events.
             in.FingerDown(3, c);
             in.FingerUp(3);
         },
         true, true, c},
        {nullptr, false, false, c},
    };
    Input in;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].feed) steps[i].feed(in);
        in.Sample();
        EXPECT_EQ(in.pointerHeld(), steps[i].held) << "step " << i;
        EXPECT_EQ(in.pointerPressed(), steps[i].pressed) << "step " << i;
        EXPECT_EQ(in.pointerPosition(), steps[i].pos) << "step " << i;
    }
}

TEST(InputTest, LeftMouseButtonIsOneFinger) {
    Input in;
    // Moves make a touch only while the button is down. The drag from a to b gives the delta 30 -
    // 10 = 20 and 40 - 20 = 20.
    RunFrames(in,
              {{[](Input& in) { in.MouseMove(a); }, {}},
               {[](Input& in) { in.MouseDown(1, a); }, {{0, B, a, {}}}},
               {[](Input& in) { in.MouseMove(b); }, {{0, M, b, {20, 20}}}},
               {[](Input& in) { in.MouseUp(1); }, {{0, E, b, {}}}},
               {[](Input& in) { in.MouseMove(c); }, {}}},
              "left button");
}

TEST(InputTest, RightMouseButtonPinchesAroundThePointer) {
    // Width 1000: the fingers start 56 px either side of the pointer.
    Input in;
    in.SetScreenSize(1000, 2000);
    RunFrames(in,
              {{[](Input& in) {
                    // One button puts down two touches, at 500 - 56 = 444 and 500 + 56 = 556.
                    in.MouseDown(3, {500, 800});
                },
                {{0, B, {444, 800}, {}}, {1, B, {556, 800}, {}}}},
               {[](Input& in) {
                    // The first finger stays 56 px left of the pointer, at 520 - 56 = 464. The
                    // second mirrors it about the x of the press, at 2 * 500 - 464 = 536. Both
                    // take the pointer's y.
                    in.MouseMove({520, 900});
                },
                {{0, M, {464, 900}, {20, 100}}, {1, M, {536, 900}, {-20, 100}}}},
               {[](Input& in) {
                    // Moving left spreads them: 480 - 56 = 424 and 2 * 500 - 424 = 576.
                    in.MouseMove({480, 900});
                },
                {{0, M, {424, 900}, {-40, 0}}, {1, M, {576, 900}, {40, 0}}}},
               {[](Input& in) { in.MouseUp(3); }, {{0, E, {424, 900}, {}}, {1, E, {576, 900}, {}}}},
               {nullptr, {}}},
              "pinch");
}

TEST(InputTest, KeysDownHeldUp) {
    struct Step {
        Feed feed;
        bool held, down, up;
    };
    std::vector<Step> steps = {
        {[](Input& in) { in.KeyDown("AC Back"); }, true, true, false},
        {[](Input& in) { in.KeyDown("AC Back"); }, true, false, false},  // repeat
        {nullptr, true, false, false},
        {[](Input& in) { in.KeyUp("AC Back"); }, false, false, true},
        {nullptr, false, false, false},
        {[](Input& in) {
             // The release waits for the next sample, so a quick tap shows down first and up one
             // frame later.
             in.KeyDown("AC Back");
             in.KeyUp("AC Back");
         },
         true, true, false},
        {nullptr, false, false, true},
        {[](Input& in) { in.KeyUp("AC Back"); }, false, false, false},
    };
    Input in;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].feed) steps[i].feed(in);
        in.Sample();
        // Each query spells the name in a different case from the events, so lookups must ignore
        // case.
        EXPECT_EQ(in.GetKey("ac back"), steps[i].held) << "step " << i;
        EXPECT_EQ(in.GetKeyDown("AC BACK"), steps[i].down) << "step " << i;
        EXPECT_EQ(in.GetKeyUp("Ac Back"), steps[i].up) << "step " << i;
        EXPECT_FALSE(in.GetKey("Escape")) << "step " << i;
    }
}

TEST(InputTest, ReleaseAndPressInOneFrameKeepsTheKeyHeld) {
    Input in;
    in.KeyDown("R");
    in.Sample();
    in.KeyUp("R");
    // Release then press is not spread over two samples as press then release is: down and up are
    // both true in the same frame, and the key stays held.
    in.KeyDown("r");
    in.Sample();
    EXPECT_TRUE(in.GetKey("R"));
    EXPECT_TRUE(in.GetKeyDown("R"));
    EXPECT_TRUE(in.GetKeyUp("R"));
    in.Sample();
    EXPECT_TRUE(in.GetKey("R"));
    EXPECT_FALSE(in.GetKeyDown("R") || in.GetKeyUp("R"));
}

}  // namespace
}  // namespace sq
