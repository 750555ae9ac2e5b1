/*
 * Turns raw finger, mouse and key events into a per-frame snapshot. The feeding methods only
 * append to a queue; Sample drains it in order through Apply, which updates the touch and key
 * slots, and then fills the fields that the touch and pointer getters read. Touches sit in a fixed
 * slot array, and order_ lists the used slots from oldest to newest. While recording, Apply also
 * writes script lines, timed against the first Sample. Set the screen size before a right-button
 * press or StartRecording, since both read it.
 */
#include "core/Input.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/CharConv.h"

namespace sq {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Compares ASCII letters without regard to case, so "AC Back" matches "ac back". The length test
// comes first and keeps b[i] in range; a must be zero-terminated, b need not be.
bool SameName(const char* a, std::string_view b) {
    size_t n = std::strlen(a);
    if (n != b.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Shortest text that reads back as exactly the same double, so recordings replay bit for bit.
void AppendNumber(std::string& out, double v) {
    char buf[32];
    // The text ends at r.ptr, so no terminator is looked for.
    auto r = ToChars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

Input::Input() {
    // Sample empties the queue with clear, which keeps this capacity, so frames of up to 64 events
    // need no allocation.
    queue_.reserve(64);
}

void Input::SetScreenSize(int widthPx, int heightPx) {
    screenWidth_ = widthPx;
    screenHeight_ = heightPx;
}

void Input::Push(EventKind kind, Source source, int64_t id, Vec2 px) {
    Event e{kind, source, id, px, {}};
    queue_.push_back(e);
}

// An empty or overlong name is dropped here, so it never reaches Apply. The event's key array
// starts zero-filled and the name is at most 31 of its 32 bytes, which leaves a terminator for the
// string functions that read it later.
void Input::PushKey(EventKind kind, const std::string& name) {
    if (name.empty() || name.size() > size_t(kMaxKeyName)) return;
    Event e{kind, Source::Finger, 0, {}, {}};
    std::memcpy(e.key, name.data(), name.size());
    queue_.push_back(e);
}

void Input::FingerDown(int64_t fingerId, Vec2 px) {
    Push(EventKind::Down, Source::Finger, fingerId, px);
}
void Input::FingerMove(int64_t fingerId, Vec2 px) {
    Push(EventKind::Move, Source::Finger, fingerId, px);
}
void Input::FingerUp(int64_t fingerId) {
    Push(EventKind::Up, Source::Finger, fingerId);
}
void Input::FingerCancel(int64_t fingerId) {
    Push(EventKind::Cancel, Source::Finger, fingerId);
}

void Input::CancelTouches() {
    Push(EventKind::CancelAll, Source::Finger, 0);
}

// The finger's place comes from the press point, not from the last move, so rounding doesn't build
// up. With a 1000 pixel wide screen the half spread is 56: a press at x 500 puts the fingers at
// 444 and 556, and moving the pointer to 520 brings them to 464 and 536. Past 56 pixels to the
// right they cross. Both take the pointer's y.
Vec2 Input::PinchFinger(bool left, Vec2 pointer) const {
    float moved = pointer.x - pinchStart_.x;
    float x = left ? pinchStart_.x - pinchHalf_ + moved : pinchStart_.x + pinchHalf_ - moved;
    return {x, pointer.y};
}

// The held flags let a repeated press of the same button through only once. Every mouse finger has
// id 0 because its Source already tells it apart from the others.
void Input::MouseDown(int button, Vec2 px) {
    if (button == 1 && !leftHeld_) {
        leftHeld_ = true;
        Push(EventKind::Down, Source::MouseLeft, 0, px);
    } else if (button == 3 && !rightHeld_) {
        rightHeld_ = true;
        pinchStart_ = px;
        // Fixed at the press, so a screen resize during the pinch doesn't move the fingers.
        pinchHalf_ = float(screenWidth_) * kPinchHalfSpread;
        Push(EventKind::Down, Source::PinchLeft, 0, PinchFinger(true, px));
        Push(EventKind::Down, Source::PinchRight, 0, PinchFinger(false, px));
    }
}

// Both buttons may be held at once, which gives three touches; with neither held, a move queues
// nothing.
void Input::MouseMove(Vec2 px) {
    if (leftHeld_) Push(EventKind::Move, Source::MouseLeft, 0, px);
    if (rightHeld_) {
        Push(EventKind::Move, Source::PinchLeft, 0, PinchFinger(true, px));
        Push(EventKind::Move, Source::PinchRight, 0, PinchFinger(false, px));
    }
}

void Input::MouseUp(int button) {
    if (button == 1 && leftHeld_) {
        leftHeld_ = false;
        Push(EventKind::Up, Source::MouseLeft, 0);
    } else if (button == 3 && rightHeld_) {
        rightHeld_ = false;
        Push(EventKind::Up, Source::PinchLeft, 0);
        Push(EventKind::Up, Source::PinchRight, 0);
    }
}

void Input::KeyDown(const std::string& name) {
    PushKey(EventKind::KeyDown, name);
}
void Input::KeyUp(const std::string& name) {
    PushKey(EventKind::KeyUp, name);
}

// Skips touches that are lifted but still have to report their end, so a finger put down again in
// the same frame gets a fresh slot instead of reviving the old touch.
int Input::FindDown(Source source, int64_t id) const {
    for (int i = 0; i < kMaxTouches; ++i) {
        const Slot& s = slots_[i];
        if (s.used && s.down && s.source == source && s.id == id) return i;
    }
    return -1;
}

const Input::KeySlot* Input::FindKey(std::string_view name) const {
    for (const KeySlot& k : keys_)
        if (k.used && SameName(k.name, name)) return &k;
    return nullptr;
}

Input::KeySlot* Input::FindKey(std::string_view name) {
    // The cast is allowed because this overload runs on a non-const object; the const overload
    // holds the one search loop.
    return const_cast<KeySlot*>(std::as_const(*this).FindKey(name));
}

// The order matters: slots that reported their end are freed first so new touches can use them,
// one-frame flags are cleared before events set them again, and phases settle only after the whole
// queue is applied.
void Input::Sample(double gameTime) {
    if (recordingOn_ && !recordStarted_) {
        recordStarted_ = true;
        recordOrigin_ = gameTime;
    }
    lastSample_ = gameTime;

    // Touches that reported their end last frame are gone; the rest start a new frame.
    int kept = 0;
    for (int i = 0; i < orderCount_; ++i) {
        Slot& s = slots_[order_[i]];
        // An ended touch stays listed for the one frame that reports its end, and its slot is
        // released here at the next Sample.
        if (IsEnd(s.phase)) {
            s.used = false;
        } else {
            s.began = false;
            // Packing the survivors to the front keeps them in the order they began.
            order_[kept++] = order_[i];
        }
    }
    orderCount_ = kept;

    for (KeySlot& k : keys_) {
        if (!k.used) continue;
        k.down = false;
        k.up = false;
        // A key pressed and released within the last frame was shown as held then; its release is
        // reported now.
        if (k.pendingUp) {
            k.pendingUp = false;
            k.held = false;
            k.up = true;
        }
        // The slot outlives the release by one frame so that GetKeyUp can still find it.
        if (!k.held && !k.up) k.used = false;
    }

    for (const Event& e : queue_) Apply(e, gameTime);
    queue_.clear();

    // Touches that were already down settle their phase for this frame.
    for (int i = 0; i < orderCount_; ++i) {
        Slot& s = slots_[order_[i]];
        // A new touch keeps Began, its first position and a zero delta for its whole first frame.
        // Down at (10,10), a move to (15,10) and up, all in one frame, show as Began at (10,10),
        // then in the next frame as Ended at (15,10) with delta (5,0).
        if (s.began) continue;
        // Several moves in a frame add up to one delta, as only the last position is kept in
        // latest.
        s.delta = s.latest - s.position;
        s.position = s.latest;
        if (s.ending) {
            s.ending = false;
            s.phase = s.endPhase;
        } else {
            s.phase = s.delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }

    touchCount_ = orderCount_;
    pointerHeld_ = pointerPressed_ = false;
    for (int i = 0; i < orderCount_; ++i) {
        int slot = order_[i];
        const Slot& s = slots_[slot];
        touches_[i] = Touch{slot, s.phase, s.position, s.delta};
        // The first listed touch that isn't ending becomes the pointer. When there is none,
        // pointerPosition_ isn't written and keeps its old value.
        if (!pointerHeld_ && !IsEnd(s.phase)) {
            pointerHeld_ = true;
            pointerPressed_ = s.phase == TouchPhase::Began;
            pointerPosition_ = s.position;
        }
    }
}

void Input::EndSlot(Slot& s, TouchPhase phase) {
    // A touch already lifted keeps its first end phase, so a cancel of everything doesn't turn a
    // pending Ended into Canceled.
    if (!s.used || !s.down) return;
    s.down = false;
    s.ending = true;
    s.endPhase = phase;
}

void Input::Apply(const Event& e, double gameTime) {
    switch (e.kind) {
        case EventKind::Down: {
            int i = FindDown(e.source, e.id);
            if (i >= 0) {  // a second down for a finger already down is a move
                slots_[i].latest = e.px;
                // Recorded under the slot number, which is what GetTouch reports as fingerId, not
                // under the platform's id.
                RecordFinger(gameTime, "move", i, &e.px);
                return;
            }
            i = 0;
            while (i < kMaxTouches && slots_[i].used) ++i;
            if (i == kMaxTouches) return;  // more fingers than slots: ignored
            Slot& s = slots_[i];
            // Clears what the slot's last touch left behind, such as its delta and end phase.
            s = Slot{};
            s.used = s.down = s.began = true;
            s.source = e.source;
            s.id = e.id;
            s.phase = TouchPhase::Began;
            s.position = s.latest = e.px;
            order_[orderCount_++] = i;
            RecordFinger(gameTime, "down", i, &e.px);
            return;
        }
        case EventKind::Move: {
            int i = FindDown(e.source, e.id);
            if (i < 0) return;
            slots_[i].latest = e.px;
            RecordFinger(gameTime, "move", i, &e.px);
            return;
        }
        case EventKind::Up:
        case EventKind::Cancel: {
            int i = FindDown(e.source, e.id);
            if (i < 0) return;
            EndSlot(slots_[i], e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled);
            RecordFinger(gameTime, e.kind == EventKind::Up ? "up" : "cancel", i, nullptr);
            return;
        }
        case EventKind::CancelAll:
            for (Slot& s : slots_) EndSlot(s, TouchPhase::Canceled);
            return;
        case EventKind::KeyDown: {
            KeySlot* k = FindKey(e.key);
            if (!k) {
                for (KeySlot& free : keys_) {
                    if (!free.used) {
                        k = &free;
                        break;
                    }
                }
                // With all 16 key slots taken the press is dropped.
                if (!k) return;
                *k = KeySlot{};
                k->used = true;
                // Both arrays have the same size, so this copies the terminator too.
                std::memcpy(k->name, e.key, sizeof k->name);
            }
            if (k->held && !k->pendingUp) return;  // repeat
            if (k->held) {
                // Down, up, down in one frame therefore counts as a single press that is still
                // held.
                k->pendingUp = false;  // pressed again before its release was reported
            } else {
                // A key released earlier in this same frame keeps its up flag, so both GetKeyUp
                // and GetKeyDown are true for it.
                k->held = k->down = true;
            }
            break;
        }
        case EventKind::KeyUp: {
            KeySlot* k = FindKey(e.key);
            // Ignores a release of a key that isn't held or whose release is already waiting.
            if (!k || !k->held || k->pendingUp) return;
            // Released in the frame it was pressed: the release shows next frame.
            if (k->down) {
                k->pendingUp = true;
            } else {
                k->held = false;
                k->up = true;
            }
            break;
        }
    }
    // Only keys that changed state get here.
    if (recordingOn_)
        Record(gameTime,
               (e.kind == EventKind::KeyDown ? "key down " : "key up ") + std::string(e.key));
}

// An index out of range gives a shared default Touch, whose phase is Began, so check touchCount()
// first. A reference to a real entry shows new contents after the next Sample.
const Touch& Input::GetTouch(int index) const {
    static const Touch none{};
    if (index < 0 || index >= touchCount_) return none;
    return touches_[index];
}

// A key pressed and released within one frame still reads as held for that frame.
bool Input::GetKey(std::string_view name) const {
    const KeySlot* k = FindKey(name);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) const {
    const KeySlot* k = FindKey(name);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) const {
    const KeySlot* k = FindKey(name);
    return k && k->up;
}

// Drops any earlier recording. The time origin is left to the next Sample, and the heading starts
// with '#', so a script parser skips it as a comment.
void Input::StartRecording() {
    recordingOn_ = true;
    recordStarted_ = false;
    recordedMicros_ = 0;
    recording_ = "# recorded input, screen " + std::to_string(screenWidth_) + "x" +
                 std::to_string(screenHeight_) + "\n";
}

// Appends a line, after a wait when time has passed since the last recorded one. Waits are
// whole microseconds of the running total, so their sum stays within half a microsecond of
// the frame's time.
void Input::Record(double gameTime, const std::string& line) {
    int64_t micros = std::llround((gameTime - recordOrigin_) * 1e6);
    if (micros > recordedMicros_) {
        int64_t d = micros - recordedMicros_;
        recordedMicros_ = micros;
        // Adding a million and cutting off the leading 1 keeps the zeros in front: 16667
        // microseconds become "016667" and the line "wait 0.016667". 1500000 gives "wait 1.5" and
        // 2000000 gives "wait 2".
        std::string frac = std::to_string(1000000 + d % 1000000).substr(1);
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        recording_ += "wait " + std::to_string(d / 1000000);
        if (!frac.empty()) recording_ += "." + frac;
        recording_ += '\n';
    }
    recording_ += line;
    recording_ += '\n';
}

void Input::FinishRecording() {
    // Record puts the wait ahead of its line, so a comment line is enough to bring it out. Without
    // any Sample since StartRecording there is no origin to count from, and nothing is added.
    if (recordingOn_ && recordStarted_) Record(lastSample_, "# end of the recorded run");
}

// px is null for "up" and "cancel", whose lines carry no position. On a screen 1080 high, a y of
// 100 is written as 980.
void Input::RecordFinger(double gameTime, const char* verb, int slot, const Vec2* px) {
    if (!recordingOn_) return;
    std::string line = std::string(verb) + " " + std::to_string(slot);
    if (px) {
        // Scripts speak top-left pixels; the subtraction is exact in double.
        line += ' ';
        AppendNumber(line, double(px->x));
        line += ' ';
        AppendNumber(line, double(screenHeight_) - double(px->y));
    }
    Record(gameTime, line);
}

}  // namespace sq
