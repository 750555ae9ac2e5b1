#pragma once
// The game in-process: an engine with a fresh preference store in a folder of its own, a phone
// screen for the touches, a pinned local date, and a clean log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"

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
};

}  // namespace sq
