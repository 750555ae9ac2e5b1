/*
 * Loads the gallery scene in its own engine, runs one frame, and looks up each sprite of the art
 * list by name to see that the object found shows that sprite.
 */
#include <gtest/gtest.h>

#include "content/Art.h"
#include "content/Content.h"
#include "core/Engine.h"
#include "core/UiImage.h"

namespace sq {
namespace {

TEST(GalleryTest, ShowsEverySpriteUnderItsName) {
    Engine engine(1);
    RegisterContent(engine, GameSettings{});
    engine.LoadScene("Gallery");  // in place of the boot
    engine.Frame(1 / 60.0f, false);
    for (const SpriteArt& art : GameArt()) {
        SceneObject* shown = engine.Find(art.name);
        ASSERT_NE(shown, nullptr) << art.name;
        EXPECT_EQ(shown->GetComponent<UiImage>()->sprite->name, art.name);
    }
}

}  // namespace
}  // namespace sq
