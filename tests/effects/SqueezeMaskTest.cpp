// The skin around a blackhead's opening, drawn: a section still inside the pore shows nowhere but
// through the opening, at every frame of a plug's way out.
#include <cmath>
#include <cstdlib>

#include "content/SqueezeTemplates.h"
#include "core/Camera.h"
#include "core/Image.h"
#include "core/Renderer.h"
#include "core/SpriteRenderer.h"
#include "pores/SqueezeFixture.h"

namespace sq {
namespace {

struct SqueezeMaskTest : SqueezeFixture {
    Image frame, bare;
    void SetUp() override {
        SqueezeFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
    }
    void Draw(Image& into) {
        engine.renderer().Render();
        ASSERT_TRUE(engine.renderer().ReadPixels(into));
    }
    static bool UnderSkin(SceneObject* part) {
        return part->activeInHierarchy() &&
               SpriteOf(part)->maskInteraction == MaskInteraction::VisibleOutsideMask;
    }
};

TEST_F(SqueezeMaskTest, ASectionUnderTheSkinShowsOnlyThroughTheOpening) {
    BlackheadControl& blackhead = SpawnBlackhead({0.5f, 1.5f, 0});
    blackhead.attachment->localRotation = -10;  // a leaning pore leans its skin too
    EffectSqueeze& plug = Plug(blackhead);
    plug.moveSpeed = plug.currentMoveSpeed = 19;
    plug.StartBlackhead();

    const Vec2 r = kPlugOpening;
    const float tolerance = 0.02f;  // pore units: two pixels of antialiasing
    auto throughOpening = [&](Vec2 local) {
        if (std::fabs(local.x) > r.x + tolerance) return false;
        float u = std::fmin(std::fabs(local.x) / r.x, 1.0f);
        return local.y >= -r.y * std::sqrt(1 - u * u) - tolerance;
    };
    int frames = 0, seen = 0, strays = 0, shownAtFirst = -1;
    while (plug.canMove && frames < 200) {
        Draw(frame);
        // The same frame without the sections under the skin: what differs is what they show.
        for (SceneObject* part : plug.parts)
            if (UnderSkin(part)) SpriteOf(part)->enabled = false;
        Draw(bare);
        for (SceneObject* part : plug.parts) SpriteOf(part)->enabled = true;
        int shown = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t *a = frame.At(x, y), *b = bare.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 6)
                    continue;
                Vec3 world = Camera::main()->ScreenToWorldPoint(
                    {x + 0.5f, static_cast<float>(frame.height - y) - 0.5f, 0});
                ++shown;
                if (!throughOpening(plug.object->InverseTransformPoint(world).xy())) ++strays;
            }
        if (shownAtFirst < 0) shownAtFirst = shown;
        seen += shown;
        plug.Update(1 / 30.0f);
        ++frames;
    }
    EXPECT_FALSE(plug.canMove);  // the whole way out was drawn
    EXPECT_EQ(shownAtFirst, 0);  // a seated plug lies wholly under the skin
    EXPECT_GT(seen, 0);          // and rises through the opening
    EXPECT_EQ(strays, 0);
}

}  // namespace
}  // namespace sq
