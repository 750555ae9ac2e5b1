/*
 * Checks how a flathead pore builds up a squeeze from the sum of its two pressures, drives its
 * plug with it, and looks emptied until it is refilled. The pressures feed lerpTarget, which
 * climbs frame by frame; once it is high enough the pore starts its plug, and when the pop ends
 * the pore is done. Some tests run frames of the whole scene to carry a pop to its end, while
 * others update the one flathead by hand to follow its numbers. The flathead comes from the scene,
 * so the base setup has to run first.
 */
#include <cmath>

#include "core/BoxCollider2D.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "effects/FlatheadFixture.h"

namespace sq {
namespace {

struct FlatheadControlTest : FlatheadFixture {
    FlatheadControl* f = nullptr;
    void SetUp() override {
        FlatheadFixture::SetUp();
        f = &At(0, 0);
    }
    // Frames of the whole scene until the flathead starts squeezing; -1 if it never does.
    int FramesToStart(float left, float right, int limit = 120) {
        f->leftPressure = left;
        f->rightPressure = right;
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (f->isPopped) return n;
        }
        return -1;
    }
};

TEST_F(FlatheadControlTest, PlacedActiveWithAOneOrTwoSectionFlatheadPlugInTheFirstRowsLayer) {
    for (SceneObject* o : scene->flatheads) {
        auto* each = o->GetComponent<FlatheadControl>();
        EffectSqueeze& plug = Plug(*each);
        EXPECT_TRUE(each->isActive);
        EXPECT_FALSE(each->isPopped);
        // The attachment is the plug object itself, so raising the one raises the other.
        EXPECT_EQ(each->attachment, each->effectSqueeze);
        EXPECT_EQ(each->sLayerName, "Pore01");
        EXPECT_EQ(plug.squeezeType, "Flathead");
        EXPECT_LE(plug.partMax, 1);
        EXPECT_EQ(plug.startPos.size(), 16u);  // the template's tables
        EXPECT_GE(plug.moveSpeed, 7.5f);
        EXPECT_LE(plug.moveSpeed, 20.0f);
    }
}

TEST_F(FlatheadControlTest, TheSumOfThePressuresStartsTheSqueeze) {
    // Each frame closes a sixth of the gap to the sum. A sum of 2 gives 0.843 after three frames
    // and 1.035 after four; a sum of 1 gives 0.946 after 16 and 0.955 after 17. Both fit a start
    // near 0.95, which a sum of 0.9 can never reach.
    struct Case {
        float left, right;
        int frame;  // -1: never
    } cases[] = {{1, 1, 4}, {1, 0, 17}, {0, 1, 17}, {0.5f, 0.4f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " + " << c.right);
        f->lerpTarget = 0;
        // Clears isPopped left by the case before; with lerpTarget back at 0, each case counts its
        // frames from the same start.
        f->PopPause();
        EXPECT_EQ(FramesToStart(c.left, c.right), c.frame);
    }
}

TEST_F(FlatheadControlTest, LerpTargetFollowsTheSumAndThePlugRisesAtMostATenth) {
    f->leftPressure = f->rightPressure = 1;
    f->Update(1 / 60.0f);
    f->Update(1 / 60.0f);
    f->Update(1 / 60.0f);
    EXPECT_NEAR(f->lerpTarget, 2 * (1 - std::pow(5 / 6.0f, 3)), 1e-5f);  // 0.843
    EXPECT_FALSE(f->isPopped);
    EXPECT_NEAR(f->attachment->localPosition.y, 0.1f * f->lerpTarget, 1e-6f);
    f->Update(1 / 60.0f);
    EXPECT_TRUE(f->isPopped);
    EXPECT_EQ(f->attachment->localPosition, Vec3(0, 0.1f, 0));  // 1.035 is capped
    // A sixth per 1/60 s is a rate of 10 per second. Unlimited, a step of a whole second would
    // overshoot to about 10.7; it has to land on the sum, exactly 2.
    f->Update(1.0f);
    EXPECT_EQ(f->lerpTarget, 2.0f);
    EXPECT_EQ(f->attachment->localPosition, Vec3(0, 0.1f, 0));
}

TEST_F(FlatheadControlTest, StartAndPauseDriveThePlugAndRepeatsChangeNothing) {
    EffectSqueeze& plug = Plug(*f);
    f->PopStart();
    EXPECT_TRUE(plug.canMove);
    EXPECT_EQ(plug.lerpTarget, 1);
    plug.lerpTarget = 0.5f;  // a second start would put it back to 1
    f->PopStart();
    EXPECT_EQ(plug.lerpTarget, 0.5f);
    f->PopPause();
    EXPECT_FALSE(f->isPopped);
    EXPECT_EQ(plug.lerpTarget, 0);
    EXPECT_TRUE(plug.canMove);  // it coasts
    plug.lerpTarget = 0.5f;
    f->PopPause();
    EXPECT_EQ(plug.lerpTarget, 0.5f);
}

TEST_F(FlatheadControlTest, AddTouchForceClampsWithoutGainAndOnlyWhileActive) {
    f->AddTouchForce(0.5f, 2);
    EXPECT_EQ(f->leftPressure, 0.5f);
    EXPECT_EQ(f->rightPressure, 1);
    // The second call replaces the first: the right side goes from 1 to 0.25 instead of adding up,
    // and -1 is raised to 0.
    f->AddTouchForce(-1, 0.25f);
    EXPECT_EQ(f->leftPressure, 0);
    EXPECT_EQ(f->rightPressure, 0.25f);
    f->isActive = false;
    f->AddTouchForce(0.5f, 2);
    EXPECT_EQ(f->leftPressure, 0);
    EXPECT_EQ(f->rightPressure, 0.25f);
}

TEST_F(FlatheadControlTest, FullPressurePopsThePlugOnceAndThePoreIsDone) {
    ASSERT_GE(FramesToStart(1, 1), 1);
    Frames(180);
    EXPECT_TRUE(Log::Contains("PopEnded"));
    EXPECT_FALSE(f->isActive);
    EXPECT_FALSE(f->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_EQ(f->leftPressure, 0);
    EXPECT_FALSE(f->effectSqueeze->activeSelf());
    EXPECT_EQ(Shown("EffectSqueezeStatic"), 1);
    EXPECT_EQ(Shown("DirtPop"), 1);
    // Done: pressure written again starts nothing.
    f->leftPressure = f->rightPressure = 1;
    // Cleared by hand, so that a true afterwards could only come from a new start.
    f->isPopped = false;
    Frames(30);
    EXPECT_FALSE(f->isPopped);
    EXPECT_EQ(Shown("EffectSqueezeStatic"), 1);
}

TEST_F(FlatheadControlTest, ACaughtPoreSqueezedShowsAndSpawnsNothing) {
    f->SelectedByPoreStrip();
    EXPECT_FALSE(f->effectSqueeze->activeSelf());
    EXPECT_FALSE(f->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_TRUE(f->isActive);
    // Catching the plug does not stop the pore: it starts on the same fourth frame as a plugged
    // one under full pressure, but nothing comes out.
    EXPECT_EQ(FramesToStart(1, 1), 4);
    Frames(180);
    EXPECT_EQ(Shown("EffectSqueezeStatic"), 0);
    EXPECT_EQ(Shown("DirtPop"), 0);
    EXPECT_FALSE(Log::Contains("PopEnded"));
}

// Emptied either way, the pore shows it: wide and dark, red round it at first, then settling; a
// refill brings it back as it was, plugged anew.
TEST_F(FlatheadControlTest, AnEmptiedPoreShowsOpenAndRedThenSettlesUntilRefilled) {
    auto* hole = f->hole->GetComponent<SpriteRenderer>();
    const Rgba plugged = hole->color;
    // Both ways run on the same pore, so the second pass also checks that the refill after the
    // first left nothing behind.
    for (bool popped : {true, false}) {
        SCOPED_TRACE(popped ? "popped" : "caught");
        EXPECT_FALSE(f->flush->activeSelf());
        if (popped) {
            f->leftPressure = f->rightPressure = 1;
            // One frame at a time, to stop as soon as the pore is done; frames run on past that
            // would already fade the red checked below.
            for (int i = 0; i < 300 && f->isActive; ++i) Frames(1);
            ASSERT_FALSE(f->isActive);
        } else {
            f->SelectedByPoreStrip();
        }
        Frames(1);
        auto* red = f->flush->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(f->flush->activeInHierarchy());
        EXPECT_GT(red->color.a, 0.9f * f->flushColor.a);
        EXPECT_GT(f->hole->localScale.x, 1);
        EXPECT_LT(hole->color.r, plugged.r);
        // finished() has to cover both ways, since a caught pore keeps isActive true.
        EXPECT_TRUE(f->finished());
        Frames(static_cast<int>(FlatheadControl::kSettle * 60) + 5);
        EXPECT_NEAR(red->color.a, f->flushColor.a * FlatheadControl::kSettled, 1e-4f);
        f->Refill();
        EXPECT_FALSE(f->finished());
        EXPECT_TRUE(f->isActive);
        EXPECT_TRUE(f->effectSqueeze->activeSelf());
        EXPECT_TRUE(f->GetComponent<BoxCollider2D>()->enabled);
        EXPECT_FALSE(f->flush->activeSelf());
        EXPECT_EQ(f->hole->localScale.x, 1);
        EXPECT_EQ(hole->color.r, plugged.r);
        EXPECT_EQ(f->leftPressure + f->rightPressure + f->lerpTarget, 0);
    }
}

TEST_F(FlatheadControlTest, KeyXLetsGoKeyZPressesAndZWins) {
    struct Case {
        bool x, z;
        float pressure;
    } cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "X " << c.x << " Z " << c.z);
        f->leftPressure = f->rightPressure = 0.5f;
        if (c.x) engine.input().KeyDown("X");
        if (c.z) engine.input().KeyDown("Z");
        Frames(1);
        EXPECT_EQ(f->leftPressure, c.pressure);
        EXPECT_EQ(f->rightPressure, c.pressure);
        engine.input().KeyUp("X");
        engine.input().KeyUp("Z");
        // Runs a frame with both keys up, so that no press carries over into the next case.
        Frames(1);
    }
    // A done pore no longer answers the keys.
    f->isActive = false;
    f->leftPressure = f->rightPressure = 0.5f;
    engine.input().KeyDown("Z");
    Frames(1);
    EXPECT_EQ(f->leftPressure, 0.5f);
}

}  // namespace
}  // namespace sq
