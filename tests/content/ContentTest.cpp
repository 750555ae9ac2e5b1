#include <gtest/gtest.h>

#include "content/Content.h"
#include "shell/GameControl.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

struct ContentTest : GameFixture {};

// The game opens with the settings' main scene, at the first frame like any load.
TEST_F(ContentTest, TheFirstSceneIsTheSettingsMainScene) {
    RegisterContent(engine, GameSettings{});
    EXPECT_EQ(engine.sceneName(), "");
    Frames(1);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_NE(GameControl::Instance, nullptr);  // the hub is up

    RegisterContent(engine, {.mainScene = "Gallery"});
    Frames(1);
    EXPECT_EQ(engine.sceneName(), "Gallery");
}

}  // namespace
}  // namespace sq
