// The art's sprites as the renderers get them.
#include <gtest/gtest.h>

#include "content/Art.h"
#include "content/Sprites.h"

namespace sq {
namespace {

// Every sprite is held once on the CPU: its texture draws from the art list's own pixels.
TEST(SpritesTest, ASpriteDrawsFromTheArtListsPixelsWithoutACopy) {
    const std::string names[] = {std::string(art::kSky), std::string(art::kBackdrop),
                                 std::string(art::kUiPanel), ArtName(art::kGoo, 3)};
    for (const std::string& full : names) {
        std::shared_ptr<Sprite> sprite = GetSprite(full);
        EXPECT_EQ(sprite->texture->image.get(), &FindArt(full).image) << full;
        EXPECT_EQ(sprite->w, FindArt(full).image.width) << full;
        EXPECT_EQ(GetSprite(full), sprite) << full;  // one texture per name
    }
}

}  // namespace
}  // namespace sq
