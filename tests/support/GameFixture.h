#pragma once
// The game in-process: an engine with a fresh preference store in a folder of its own, a phone
// screen for the touches, a pinned local date, and a clean log; and input scripts played into it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Camera.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SceneObject.h"
#include "core/ScriptPlayer.h"
#include "core/Ui.h"

namespace sq {

class GameFixture : public ::testing::Test {
public:
    static constexpr float kDt = 1 / 60.0f;

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-test-" + std::to_string(::getpid()) + "-" + TestName());
    Engine engine{11};

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.prefs().Open((dir / "prefs.db").string());
        engine.input().SetScreenSize(1080, 1920);
        Clock::pinnedToday = LocalDate{2024, 3, 7};
        Log::Clear();
    }
    void TearDown() override {
        Clock::pinnedToday.reset();
        std::filesystem::remove_all(dir);
    }

    // One folder name: a parameterised test's name has a '/' in it.
    static std::string TestName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt, false);
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    Vec2 ScreenOf(SceneObject* o) { return ScreenOf(o->position()); }
    // Plays an input script into the running game frame by frame, as --play does.
    void Play(const std::string& text) {
        InputScript script;
        ASSERT_EQ(script.Parse(text), "");
        ScriptPlayer player(script.commands, engine.input());
        player.worldToScreen = [](Vec2 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        player.findUi = [this](const std::string& name) { return engine.ui().CenterOf(name); };
        player.uiReady = [this](const std::string& name) { return engine.ui().CanTap(name); };
        while (!player.finished()) {
            ASSERT_EQ(player.Advance(engine.timeExact()), "");
            engine.Frame(kDt, false);
        }
    }
};

}  // namespace sq
