#pragma once
// Touches, the primary pointer and keys, sampled once per frame from the raw events the platform
// layer feeds in between frames. Screen positions are pixels, origin bottom-left, y up.
//
// Touches are listed in the order they began (oldest first), so GetTouch(0) is the finger that
// has been down longest. A touch's fingerId is the lowest slot free when it came down; it stays
// fixed for the touch's life and is reused once the touch is gone.
//
// The mouse plays fingers: the left button is one finger; the right button is a two-finger pinch
// around the pointer whose fingers close as the pointer moves right and open as it moves left.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace sq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame; zero in the frame it began
};

class Input {
public:
    // Also reachable as Input::TouchPhase and Input::Touch.
    using TouchPhase = sq::TouchPhase;
    using Touch = sq::Touch;

    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxKeys = 16;
    static constexpr int kMaxKeyName = 31;  // longer key names are ignored
    // Half the pinch's finger spread, as a fraction of the screen width.
    static constexpr float kPinchHalfSpread = 0.056f;

    Input();

    // Feeding side: raw events between frames, queued in order.
    void SetScreenSize(int widthPx, int heightPx);
    void FingerDown(int64_t fingerId, Vec2 px);
    void FingerMove(int64_t fingerId, Vec2 px);
    void FingerUp(int64_t fingerId);
    void FingerCancel(int64_t fingerId);
    // Ends every touch down at the next Sample as cancelled, the mouse's too; fingers that stay
    // on the glass are not touches any more until they are lifted and put down again.
    void CancelTouches();
    void MouseDown(int button, Vec2 px);  // 1 left, 3 right; others ignored
    void MouseMove(Vec2 px);
    void MouseUp(int button);
    void KeyDown(const std::string& name);  // key repeats (down while held) are ignored
    void KeyUp(const std::string& name);

    // Turns the queued events into this frame's state. gameTime is the run's time at this frame
    // (Engine::runTime, the value ScriptPlayer::Advance gets); only the recording reads it.
    void Sample(double gameTime = 0.0);

    // Reading side.
    int touchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const;
    // The primary pointer is the oldest touch still down (the left mouse button is a touch).
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }    // it came down this frame
    Vec2 pointerPosition() const { return pointerPosition_; }  // the last one while not held
    // Key names as the platform names them ("Escape", "R", "AC Back"), any case.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;  // pressed this frame
    bool GetKeyUp(std::string_view name) const;    // released this frame
    int screenHeight() const { return screenHeight_; }

    // Recording: from the next Sample on, every event it takes is written as input script lines
    // (fingers numbered by their fingerId, positions top-left), with waits between frames
    // counted from that first Sample. Playing the text back from the first frame with the same
    // frame times and screen size gives the same touches and keys frame for frame.
    void StartRecording();
    // Closes the recording with a wait up to the last sampled frame, so that a replay runs as
    // many frames as the recorded run did.
    void FinishRecording();
    const std::string& recording() const { return recording_; }

private:
    // Where a finger comes from; the mouse's fingers keep out of the platform's id space.
    enum class Source : uint8_t { Finger, MouseLeft, PinchLeft, PinchRight };
    enum class EventKind : uint8_t { Down, Move, Up, Cancel, CancelAll, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        Source source;
        int64_t id;
        Vec2 px;
        char key[kMaxKeyName + 1];
    };
    struct Slot {
        bool used = false;
        bool down = false;    // on the glass as far as the events go
        bool began = false;   // came down in the frame being sampled
        bool ending = false;  // lifted; reports endPhase in the next frame that is not its first
        Source source = Source::Finger;
        int64_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        TouchPhase endPhase = TouchPhase::Ended;
        Vec2 position, delta, latest;
    };
    struct KeySlot {
        bool used = false, held = false, down = false, up = false, pendingUp = false;
        char name[kMaxKeyName + 1] = {};
    };

    void Push(EventKind kind, Source source, int64_t id, Vec2 px = {});
    void PushKey(EventKind kind, const std::string& name);
    Vec2 PinchFinger(bool left, Vec2 pointer) const;
    int FindDown(Source source, int64_t id) const;
    const KeySlot* FindKey(std::string_view name) const;
    KeySlot* FindKey(std::string_view name);
    void Apply(const Event& e, double gameTime);
    // A touch down ends with `phase` at the next settling; others are left alone.
    void EndSlot(Slot& s, TouchPhase phase);
    void Record(double gameTime, const std::string& line);
    void RecordFinger(double gameTime, const char* verb, int slot, const Vec2* px);

    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<Event> queue_;
    std::array<Slot, kMaxTouches> slots_;
    std::array<int, kMaxTouches> order_{};  // used slots, oldest first
    int orderCount_ = 0;
    std::array<Touch, kMaxTouches> touches_;
    int touchCount_ = 0;
    std::array<KeySlot, kMaxKeys> keys_;
    bool pointerHeld_ = false, pointerPressed_ = false;
    Vec2 pointerPosition_;
    // Mouse state at feeding time.
    bool leftHeld_ = false, rightHeld_ = false;
    Vec2 pinchStart_;
    float pinchHalf_ = 0;

    bool recordingOn_ = false, recordStarted_ = false;
    double recordOrigin_ = 0;
    double lastSample_ = 0;
    int64_t recordedMicros_ = 0;
    std::string recording_;
};

}  // namespace sq
