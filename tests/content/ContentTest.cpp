#include <gtest/gtest.h>

#include "content/Content.h"
#include "shell/GameControl.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

struct ContentTest : GameFixture {};

// The game opens with the boot, at the first frame like any load, and the boot ends in the
// settings' main scene.
TEST_F(ContentTest, TheBootComesFirstAndEndsInTheSettingsMainScene) {
    for (const char* scene : {"Main", "Gallery"}) {
        RegisterContent(engine, {.mainScene = scene, .dataFolder = dir.string()});
        EXPECT_NE(engine.sceneName(), "Boot");
        Frames(1);
        EXPECT_EQ(engine.sceneName(), "Boot");
        Frames(4 * 60);
        EXPECT_EQ(engine.sceneName(), scene);
    }
    EXPECT_NE(GameControl::Instance, nullptr);  // the hub came up with "Main" and stays
}

}  // namespace
}  // namespace sq
