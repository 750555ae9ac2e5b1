// A blackhead's plug, drawn: while it sits in the pore nothing of it shows, and while it rises it
// shows from the opening up, never on the skin below or beside the opening.
#include <cmath>
#include <cstdlib>

#include "content/SqueezeTemplates.h"
#include "core/Camera.h"
#include "core/Image.h"
#include "core/MeshRenderer.h"
#include "core/Renderer.h"
#include "effects/EffectSqueezeBody.h"
#include "pores/SqueezeFixture.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

// In the "Squeeze" level, whose random draws give the plug it draws.
struct SqueezeMaskTest : LevelFixture {
    Image frame, bare;
    void SetUp() override {
        LevelFixture::SetUp();
        engine.prefs().SetInt("TBlackheadA", 1);  // a plain set, no tutorial
        EnterLevel(3);
        std::string error;
        ASSERT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
    }
    void Draw(Image& into) {
        engine.renderer().Render();
        ASSERT_TRUE(engine.renderer().ReadPixels(into));
    }
};

TEST_F(SqueezeMaskTest, ThePlugShowsOnlyFromTheOpeningUpWhileItRises) {
    // On screen, clear of the set.
    BlackheadControl& blackhead =
        *ObjectPooler::Instance->SpawnFromPool("Blackhead", {0.5f, 0.2f, 0}, 2, 0, 0)
             ->GetComponent<BlackheadControl>();
    blackhead.attachment->localRotation = -10;  // a leaning pore leans its skin too
    EffectSqueeze& plug = SqueezeFixture::Plug(blackhead);
    EffectSqueezeBody* body = nullptr;
    for (SceneObject* child : plug.object->children())
        if (!body) body = child->GetComponent<EffectSqueezeBody>();
    ASSERT_TRUE(body);
    MeshRenderer* mesh = body->object->GetComponent<MeshRenderer>();
    plug.moveSpeed = plug.currentMoveSpeed = 19;
    plug.StartBlackhead();

    const Vec2 r = kPlugOpening;
    const float tolerance = 0.02f;  // pore units: two pixels of antialiasing
    // Over the opening or above it: where a plug coming out may show.
    auto fromTheOpeningUp = [&](Vec2 local) {
        if (local.y > r.y) return true;
        if (std::fabs(local.x) > r.x + tolerance) return false;
        float u = std::fmin(std::fabs(local.x) / r.x, 1.0f);
        return local.y >= -r.y * std::sqrt(1 - u * u) - tolerance;
    };
    int frames = 0, seen = 0, strays = 0, shownAtFirst = -1;
    // The first sections' way out, before anything that is out can hang down beside the pore.
    while (plug.canMove && plug.partIndex < 2 && frames < 200) {
        body->Update(0);
        Draw(frame);
        bool drawn = mesh->enabled;
        mesh->enabled = false;  // the same frame without the plug: what differs is what it shows
        Draw(bare);
        mesh->enabled = drawn;
        int shown = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t *a = frame.At(x, y), *b = bare.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 6)
                    continue;
                Vec3 world = Camera::main()->ScreenToWorldPoint(
                    {x + 0.5f, static_cast<float>(frame.height - y) - 0.5f, 0});
                ++shown;
                if (!fromTheOpeningUp(plug.object->InverseTransformPoint(world).xy())) ++strays;
            }
        if (shownAtFirst < 0) shownAtFirst = shown;
        seen += shown;
        plug.Update(1 / 30.0f);
        ++frames;
    }
    EXPECT_EQ(plug.partIndex, 2);  // the first sections' whole way out was drawn
    EXPECT_EQ(shownAtFirst, 0);    // a seated plug lies wholly under the skin
    EXPECT_GT(seen, 0);            // and rises through the opening
    EXPECT_EQ(strays, 0);
}

}  // namespace
}  // namespace sq
