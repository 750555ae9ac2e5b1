// Pores of a kind differ from spot to spot, and the live pore that takes a static one's place
// looks like it, without a draw from the game's random source.
#include <gtest/gtest.h>

#include <set>

#include "content/PopTemplates.h"
#include "content/PoreTemplates.h"
#include "content/SqueezeTemplates.h"
#include "core/MeshRenderer.h"
#include "core/SpriteRenderer.h"
#include "pores/PoreVariety.h"
#include "support/PoreFixture.h"

namespace sq {
namespace {

// Every kind, static and live, as a jumble has them.
struct PoreVarietyTest : PoreFixture {
    void SetUp() override {
        PoreFixture::SetUp();
        Build({{"PimpleStatic", BuildPimpleStatic, 3},
               {"BlackheadStatic", BuildBlackheadStatic, 3},
               {"HairStatic", BuildHairStatic, 3},
               {"Pimple", BuildPimple, 3},
               {"Blackhead", BuildBlackhead, 3},
               {"Hair", BuildHair, 3}});
    }
    static PoreVariety& Of(SceneObject* o) { return *o->GetComponent<PoreVariety>(); }
};

TEST_F(PoreVarietyTest, TheLivePoreLooksLikeTheStaticOneItReplacesAndSpotsDiffer) {
    struct Kind {
        const char* stat;
        const char* live;
    } kinds[] = {
        {"PimpleStatic", "Pimple"}, {"BlackheadStatic", "Blackhead"}, {"HairStatic", "Hair"}};
    for (Kind k : kinds) {
        SCOPED_TRACE(k.live);
        std::set<float> sizes;
        for (Vec3 at : {Vec3{0.3f, -9, 0}, Vec3{2.6f, -9.7f, 0}, Vec3{-1.4f, -11, 0}}) {
            SceneObject* stat = Spawn(k.stat, at);
            SceneObject* live = Spawn(k.live, at);
            PoreVariety& a = Of(stat);
            PoreVariety& b = Of(live);
            EXPECT_EQ(stat->localScale, live->localScale);
            EXPECT_EQ(stat->rotation(), live->rotation());
            EXPECT_EQ(a.skinTint, b.skinTint);
            ASSERT_EQ(!a.head, !b.head);
            if (a.head) {
                EXPECT_EQ(a.head->localScale, b.head->localScale);
                EXPECT_EQ(a.head->GetComponent<SpriteRenderer>()->color,
                          b.head->GetComponent<SpriteRenderer>()->color);
            }
            float s = stat->localScale.x / 0.8f;  // of the template's scale
            EXPECT_GE(s, 1 - a.size);
            EXPECT_LE(s, 1 + a.size);
            sizes.insert(s);
            // Looking again takes nothing from the game's random source and changes nothing.
            Random probe = engine.random;
            Vec3 scale = stat->localScale;
            a.Apply();
            EXPECT_EQ(stat->localScale, scale);
            EXPECT_EQ(engine.random.NextU32(), probe.NextU32());
        }
        EXPECT_EQ(sizes.size(), 3u);  // three spots, three sizes
    }
}

}  // namespace
}  // namespace sq
