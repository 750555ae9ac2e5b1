#pragma once
// A level played by the real program as a player finds it: a data folder of a player who has
// chosen a finger mode, a script from the start menu into the level, the store read afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {

struct LevelRun : ::testing::Test {
    explicit LevelRun(std::string button) : levelButton(std::move(button)) {}

    std::string levelButton;  // the level select's button, e.g. "btnPop"
    TempDir run{levelButton + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()};

    void Seed(int oneFingerMode) {
        SeedStore(run.path / "data", {{"TouchTypeSelected", 1}, {"OneFingerMode", oneFingerMode}});
    }
    // After the boot, from the start menu into the level, the touches, and a moment for the
    // score to be stored.
    RunResult Play(const std::string& touches) {
        run.Write("level.play", EnterLevelScript(levelButton) + touches + "wait 0.5\n");
        return RunGame("--headless --seed 4 --data-dir " + run / "data" + " --play " +
                       run / "level.play");
    }
    int Int(const std::string& key) { return StoredInt(run / "data/prefs.db", key, 0); }
};

}  // namespace sq
