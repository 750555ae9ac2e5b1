#pragma once
// Plays an input script into Input. Each frame: Advance before the frame (so before its
// Input::Sample), then, when screenshotPending(), draw the frame and SaveScreenshot().
//
// Timing: the waits add up on one timeline that starts at the first Advance, so "wait 0.5" at
// 60 frames a second lets exactly 30 frames pass however the commands before it fell on frames.
// Each Advance runs commands in order until it reaches a wait that has not yet elapsed.
// A tap puts its finger down in this frame and lifts it in the next one; the commands after a
// tap run from that next frame on, so two taps in a row are two separate touches. A wait-ui holds
// back the commands after it until its element can be tapped; the waits after it count from then.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Math.h"

namespace sq {

class ScriptPlayer {
public:
    // The finger a tap uses; script fingers are 0 or more and never meet it.
    static constexpr int64_t kTapFinger = -1;
    // Slack for comparing the game time to the waits' deadline (summed frame times round).
    static constexpr double kTimeSlack = 1e-4;

    ScriptPlayer(std::vector<InputScript::Command> commands, Input& input);

    // Hooks set by the engine. Positions they return are bottom-left pixels.
    std::function<std::optional<Vec2>(const std::string&)> findUi;  // nullopt: not shown
    std::function<bool(const std::string&)> uiReady;  // shown, and a tap on it would reach it
    std::function<Vec2(Vec2)> worldToScreen;
    std::function<bool(const std::string&)> screenshot;  // saves the drawn frame; false: failed

    // Feeds the input with the commands due at gameTime, the run's time at this frame
    // (Engine::runTime: it goes on while the game is paused). Returns "" or
    // "script line N: ..."; after a failure the player does nothing more.
    std::string Advance(double gameTime);
    // This frame's commands asked for screenshots; save them once the frame is drawn.
    bool screenshotPending() const { return !shots_.empty(); }
    bool SaveScreenshot();  // false: see lastError()
    const std::string& lastError() const { return error_; }
    // Every command ran without failing, the last wait elapsed, a tap's finger is up and no
    // screenshot waits.
    bool finished() const {
        return next_ == commands_.size() && !tapHeld_ && !waiting_ && shots_.empty() &&
               error_.empty();
    }

private:
    bool Fail(const InputScript::Command& c, const std::string& what);
    // The command's point in bottom-left pixels; false when it cannot be had.
    bool Point(const InputScript::Command& c, Vec2& out);
    bool Run(const InputScript::Command& c, double gameTime);
    // Ends the wait-ui c when its element is ready, else keeps waiting_ until it gives up.
    bool WaitForUi(const InputScript::Command& c, double gameTime);

    std::vector<InputScript::Command> commands_;
    Input& input_;
    std::string error_;
    std::vector<size_t> shots_;  // indices of screenshot commands waiting for the drawn frame
    size_t next_ = 0;
    bool started_ = false, waiting_ = false, tapHeld_ = false;
    double deadline_ = 0;
};

}  // namespace sq
