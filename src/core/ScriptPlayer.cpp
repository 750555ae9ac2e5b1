/*
 * Steps through a list of input commands in game time and turns them into finger and key events on
 * Input. Advance is the loop: it hands the command at next_ to Run, which acts on it or passes it
 * to Point or WaitForUi. Run answers false only on failure; to pause the loop it sets waiting_ or
 * tapHeld_ instead. Fail stores its message in error_, which later Advance calls return at once.
 * Screenshots are only queued here, for SaveScreenshot to take after the frame is drawn.
 */
#include "core/ScriptPlayer.h"

#include <cstdio>

#include "core/Quote.h"

namespace sq {

namespace {
bool IsTap(const InputScript::Command& c) {
    return c.kind == InputScript::Kind::Tap || c.kind == InputScript::Kind::TapUi;
}
}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<InputScript::Command> commands, Input& input)
    : commands_(std::move(commands)), input_(input) {
    shots_.reserve(4);
}

bool ScriptPlayer::Fail(const InputScript::Command& c, const std::string& what) {
    error_ = "script line " + std::to_string(c.line) + ": " + what;
    return false;
}

// Script y counts down from the top, Input's up from the bottom: at a height of 1920, y 100
// becomes 1820.
bool ScriptPlayer::Point(const InputScript::Command& c, Vec2& out) {
    if (!c.isWorld) {
        out = Vec2{float(c.x), float(double(input_.screenHeight()) - c.y)};
        return true;
    }
    if (!worldToScreen) return Fail(c, "world positions are not available");
    out = worldToScreen(Vec2{float(c.x), float(c.y)});
    return true;
}

std::string ScriptPlayer::Advance(double gameTime) {
    if (!error_.empty()) return error_;
    if (!started_) {
        started_ = true;
        deadline_ = gameTime;
    }
    if (tapHeld_) {
        tapHeld_ = false;
        input_.FingerUp(kTapFinger);
        // A tap right after a tap waits a frame: a lift and a press in one frame would be one
        // touch to the UI, and its second button would never see a press of its own.
        if (next_ < commands_.size() && IsTap(commands_[next_])) return "";
    }
    while (true) {
        // Worked out afresh on each pass, which also clears the flag a wait-ui set in the frame
        // before. Checked before the end of the list, so that a closing wait still has to elapse
        // before finished() holds.
        waiting_ = gameTime + kTimeSlack < deadline_;
        if (waiting_ || next_ == commands_.size()) return "";
        if (!Run(commands_[next_], gameTime)) return error_;
        // next_ stays on the wait-ui, so the next Advance asks again.
        if (waiting_) return "";  // on a wait-ui
        ++next_;
        if (tapHeld_) return "";
    }
}

bool ScriptPlayer::WaitForUi(const InputScript::Command& c, double gameTime) {
    if (uiReady && uiReady(c.name)) {
        deadline_ = gameTime;
        return true;
    }
    // The timeline stands at the moment the wait-ui was reached until it ends.
    if (gameTime + kTimeSlack < deadline_ + c.seconds) {
        waiting_ = true;
        return true;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
    return Fail(c, Quote(c.name) + " was not ready to tap within " + seconds + " s");
}

bool ScriptPlayer::Run(const InputScript::Command& c, double gameTime) {
    using Kind = InputScript::Kind;
    Vec2 p;
    switch (c.kind) {
        case Kind::Wait:
            // Added to the deadline, not to gameTime, so late frames do not add up: a 0.5 s wait
            // after a deadline of 1.0 ends at 1.5 even if reached at 1.01.
            deadline_ += c.seconds;
            return true;
        case Kind::Down:
        case Kind::Move:
            if (!Point(c, p)) return false;
            if (c.kind == Kind::Down) {
                input_.FingerDown(c.finger, p);
            } else {
                input_.FingerMove(c.finger, p);
            }
            return true;
        case Kind::Up:
            input_.FingerUp(c.finger);
            return true;
        case Kind::Cancel:
            input_.FingerCancel(c.finger);
            return true;
        case Kind::Tap:
            if (!Point(c, p)) return false;
            input_.FingerDown(kTapFinger, p);
            tapHeld_ = true;
            return true;
        case Kind::TapUi: {
            std::optional<Vec2> centre = findUi ? findUi(c.name) : std::nullopt;
            if (!centre) return Fail(c, "no shown UI element " + Quote(c.name));
            input_.FingerDown(kTapFinger, *centre);
            tapHeld_ = true;
            return true;
        }
        case Kind::WaitUi:
            return WaitForUi(c, gameTime);
        case Kind::KeyDown:
            input_.KeyDown(c.name);
            return true;
        case Kind::KeyUp:
            input_.KeyUp(c.name);
            return true;
        case Kind::Screenshot:
            // The index comes from the address, so c must be an element of commands_, not a copy.
            shots_.push_back(size_t(&c - commands_.data()));
            return true;
    }
    return true;
}

bool ScriptPlayer::SaveScreenshot() {
    for (size_t i : shots_) {
        const InputScript::Command& c = commands_[i];
        if (!screenshot || !screenshot(c.name)) {
            shots_.clear();
            return Fail(c, "cannot save screenshot " + Quote(c.name));
        }
    }
    shots_.clear();
    return true;
}

}  // namespace sq
