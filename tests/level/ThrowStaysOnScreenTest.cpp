// What a pop or a pluck throws off (the goo, the plucked hair) stays on the skin's part of the
// screen: it never rises past the level bar nor leaves the screen at the side, at any window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "base/Names.h"
#include "camera/CameraFollow.h"
#include "core/Renderer.h"
#include "core/SpriteRenderer.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

struct Size {
    int w, h;
};

struct ThrowStaysOnScreenTest : LevelFixture, ::testing::WithParamInterface<std::tuple<int, Size>> {
    Size size;
    Vec3 framed;                                              // the camera's place on the first set
    float highest = -1e9f, lowestX = 1e9f, highestX = -1e9f;  // screen pixels, over every frame
    float rise = -1e9f;  // world units above the pore it came from

    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* key : {"THair", "TPimpleB", "TBlackheadB"}) engine.prefs().SetInt(key, 1);
        engine.prefs().SetInt("OneFingerMode", 1);
        size = std::get<1>(GetParam());
        engine.renderer().width = size.w;
        engine.renderer().height = size.h;
        engine.input().SetScreenSize(size.w, size.h);
        EnterLevel(std::get<0>(GetParam()));
        framed = Camera::main()->object->position();
    }
    // The pores of a kind in the set on screen (the level lays out the sets beside it too).
    std::vector<SceneObject*> SetPores(const char* tag) {
        float center = Camera::main()->object->position().x;
        std::vector<SceneObject*> out;
        for (SceneObject* o : Shown(tag))
            if (std::fabs(o->position().x - center) < 3) out.push_back(o);
        return out;
    }
    // Runs frames, noting the furthest any shown piece of a thrown goo or hair has got on the
    // screen as the set was framed (the glide to the next set carries the skin off with it).
    void Watch(const char* tag, float seconds, float fromY) {
        std::vector<SpriteRenderer*> sprites;
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            Frames(1);
            for (SceneObject* thrown : ObjectPooler::Instance->poolDictionary.at(tag).items) {
                sprites.clear();
                thrown->GetComponentsInChildren(sprites);
                for (SpriteRenderer* r : sprites) {
                    if (!r->object->activeInHierarchy() || !r->enabled || r->color.a <= 0) continue;
                    Vec3 p = r->object->position();
                    Vec2 at = ScreenOf(p - framed + Camera::main()->object->position());
                    highest = std::max(highest, at.y);
                    lowestX = std::min(lowestX, at.x);
                    highestX = std::max(highestX, at.x);
                    rise = std::max(rise, p.y - fromY);
                }
            }
        }
    }
};

TEST_P(ThrowStaysOnScreenTest, NothingThrownPassesTheBarOrTheScreensSides) {
    int thrown = 0;
    for (SceneObject* pore : SetPores(PoolTag::PimpleStatic)) {
        Play("down 0 " + World(pore) + "\n");
        Watch(PoolTag::EffectPopStatic, 2.5f, pore->position().y);
        Play("up 0\n");
        Watch(PoolTag::EffectPopStatic, 2, pore->position().y);
        ++thrown;
    }
    for (SceneObject* pore : SetPores(PoolTag::HairStatic)) {
        Vec3 p = pore->position();
        Play("down 0 " + World(pore) + "\nwait 0.1\nmove 0 world " + std::to_string(p.x + 0.3f) +
             " " + std::to_string(p.y + 1.6f) + "\n");
        Watch(PoolTag::EffectHairStatic, 0.6f, p.y);
        Play("up 0\n");
        Watch(PoolTag::EffectHairStatic, 2, p.y);
        ++thrown;
    }
    ASSERT_GT(thrown, 0);
    ASSERT_GT(highest, 0) << "nothing was thrown";
    float bar = CameraFollow::kTopBarUnits * engine.ui().scale();
    EXPECT_LE(highest, size.h - bar);
    EXPECT_GE(lowestX, 0);
    EXPECT_LE(highestX, size.w);
    // A short hop, not a fling: within about three pore heights of the pore it came from (the
    // swollen crest it leaves from is most of that).
    EXPECT_LE(rise, 2.5f);
}

// Pluck and Pop, on two phones and a landscape window.
INSTANTIATE_TEST_SUITE_P(Levels, ThrowStaysOnScreenTest,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(Size{1080, 1920}, Size{1440, 3200},
                                                              Size{1280, 720})),
                         [](const auto& info) {
                             Size s = std::get<1>(info.param);
                             return "Scene" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

}  // namespace
}  // namespace sq
