/*
 * Checks how the backdrop, the two ground tiles and the sky react to a camera that is put at
 * chosen positions. The fixture builds the scene, runs one short engine frame so that the
 * components start, then switches the mover on. After that the tests call the mover's update by
 * hand, so one camera placement is exactly one update, and the layers' state carries over from
 * each placement to the next within a test. The last two tests build their own engines and check
 * ground collider sprites and banner placement instead.
 */
#include <gtest/gtest.h>

#include "camera/BackgroundMover.h"
#include "camera/BannerSim.h"
#include "camera/CameraFollow.h"
#include "camera/GroundColliderCtrl.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"

namespace sq {
namespace {

// A mover with backdrop steps of 8, ground tiles of 5 and a sky that catches up after 3, under a
// bare camera the test puts where it likes.
struct BackgroundMoverTest : ::testing::Test {
    Engine engine;
    SceneObject* cam = nullptr;
    SceneObject* sky = nullptr;
    BackgroundMover* mover = nullptr;

    void SetUp() override {
        cam = engine.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        sky = engine.CreateObject("Sky");
        sky->SetPosition({0, 1, 0});
        SceneObject* backdrop = engine.CreateObject("Backdrop");
        backdrop->SetPosition({0, 2, 0});
        mover = backdrop->AddComponent<BackgroundMover>();
        // The sizes, the tile factory and the sky are set before the frame below, because the
        // tiles already exist once that frame has started the mover.
        mover->backgroundSize = 8;
        mover->groundTemplate = [](Engine& e) { return e.CreateObject("Ground"); };
        mover->groundSize = 5;
        mover->skySpeed = 0.5f;
        mover->sky = sky;
        mover->skySize = 3;
        engine.Frame(0.001f, false);
        // Update moves nothing while the mover is off, so without this call the position tests
        // would see every layer stand still.
        mover->BackgroundStart();
    }
    // The camera stands at x this frame.
    void CameraAt(float x) {
        // Keeps y and z, so the sky, which copies motion on all axes, gets only the x part.
        Vec3 p = cam->position();
        cam->SetPosition({x, p.y, p.z});
        mover->Update(0);
    }
    float BackdropX() const { return mover->object->position().x; }
    float TileX(int i) const { return mover->ground[i]->position().x; }
};

TEST_F(BackgroundMoverTest, StartMakesTwoTilesOneWidthApart) {
    ASSERT_NE(mover->ground[0], nullptr);
    ASSERT_NE(mover->ground[1], nullptr);
    EXPECT_EQ(mover->ground[0]->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(mover->ground[1]->position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(mover->cam, cam);
    EXPECT_EQ(mover->startPos, (Vec3{0, 2, 0}));
    EXPECT_EQ(mover->skyOrigin, (Vec3{0, 1, 0}));
}

TEST_F(BackgroundMoverTest, BackdropJumpsAWholeStepAtExactlyOneStepAway) {
    // A still sky that never catches up leaves the backdrop as the only layer under test.
    mover->skySpeed = 0;
    mover->skySize = 1000;
    // camera x, backdrop x after that frame
    struct Case {
        float camX, backdropX;
    } cases[] = {{7.99f, 0},  {8, 8}, {15.99f, 8}, {100, 16},  // at most one jump a frame
                 {8.01f, 16}, {8, 8}, {0.01f, 8},  {0, 0},    {-8, -8}};
    // The rows run in order and each starts from the last one's result. With the backdrop at 16, a
    // camera at 8.01 is 7.99 behind and changes nothing, while 8 is a full step behind and brings
    // it back to 8.
    for (const Case& c : cases) {
        CameraAt(c.camX);
        EXPECT_EQ(BackdropX(), c.backdropX) << "camera at " << c.camX;
        EXPECT_EQ(mover->object->position().y, 2);
        // The counter is signed and counts whole steps from the start, so it ends at -1 when the
        // backdrop stands at -8.
        EXPECT_EQ(mover->xPosCounter * 8.0f, c.backdropX);
    }
}

TEST_F(BackgroundMoverTest, GroundTilesLeapfrogForwardOnly) {
    mover->skySize = 1000;
    // camera x, tile 0 x, tile 1 x
    struct Case {
        float camX, tile0, tile1;
    } cases[] = {{4.99f, 0, 5}, {5, 10, 5},    {9.99f, 10, 5}, {10, 10, 15},
                 {100, 20, 15}, {100, 20, 25}, {-50, 20, 25}};  // one tile a frame; never back
    // A jump carries the rear tile two widths on, past the other one. At camera x 5, tile 0 goes
    // from 0 to 10 while tile 1 stays at 5, and at 10 tile 1 goes from 5 to 15. The camera at 100
    // needs two updates to move both tiles.
    for (const Case& c : cases) {
        CameraAt(c.camX);
        EXPECT_EQ(TileX(0), c.tile0) << "camera at " << c.camX;
        EXPECT_EQ(TileX(1), c.tile1) << "camera at " << c.camX;
    }
}

TEST_F(BackgroundMoverTest, SkyFollowsAtItsSpeedAndCatchesUpWhenStrictlyTooFarBehind) {
    cam->SetPosition({2, 1, -10});
    mover->Update(0);
    EXPECT_EQ(sky->position(), (Vec3{1, 1.5f, -5}));  // half of the camera's motion, all axes
    // With its own motion off, the sky stays at x 1 and only the catch-up rule can move it: a lead
    // of 4 - 1 = 3 is allowed, 3.01 is not.
    mover->skySpeed = 0;
    CameraAt(4);  // exactly skySize ahead: stays
    EXPECT_EQ(sky->position().x, 1);
    CameraAt(4.01f);
    EXPECT_EQ(sky->position(), (Vec3{4.01f, 1.5f, -5}));  // only x jumps
}

TEST_F(BackgroundMoverTest, NothingMovesWhileIdleNorJumpsForIt) {
    mover->moveBG = false;
    cam->SetPosition({30, 4, -10});
    mover->Update(0);
    EXPECT_EQ(BackdropX(), 0);
    EXPECT_EQ(TileX(0), 0);
    EXPECT_EQ(sky->position(), (Vec3{0, 1, 0}));
    // The camera is 30 units ahead by now, so the default limit of 3 would trigger a catch-up and
    // hide the half unit expected from the move from 30 to 31.
    mover->skySize = 1000;
    mover->BackgroundStart();  // motion made while off is not copied
    CameraAt(31);
    EXPECT_EQ(sky->position(), (Vec3{0.5f, 1, 0}));
    mover->BackgroundStop();
    CameraAt(60);
    EXPECT_EQ(sky->position(), (Vec3{0.5f, 1, 0}));
}

TEST_F(BackgroundMoverTest, ResetPutsEveryLayerBack) {
    // Three placements take the backdrop to 24 and the tiles to 20 and 15, so each of them has
    // something to undo.
    for (float x : {8.0f, 16.0f, 24.0f}) CameraAt(x);
    ASSERT_NE(BackdropX(), 0);
    mover->ResetGroundIndex();
    EXPECT_EQ(mover->object->position(), (Vec3{0, 2, 0}));
    EXPECT_EQ(mover->ground[0]->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(mover->ground[1]->position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(sky->position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(mover->xPosCounter, 0);
    EXPECT_EQ(mover->groundIndex, 0);
    EXPECT_EQ(mover->groundCounter, 1);
    CameraAt(24);  // and leapfrogs from the start again
    EXPECT_EQ(TileX(0), 10);
}

TEST(GroundColliderCtrlTest, HidesTheSpritesWhenTheSceneStarts) {
    Engine engine;
    SceneObject* holder = engine.CreateObject("Ground");
    auto* ctrl = holder->AddComponent<GroundColliderCtrl>();
    SpriteRenderer* sprites[2];
    for (SpriteRenderer*& s : sprites) {
        SceneObject* o = engine.CreateObject("GroundCollider", holder);
        s = o->AddComponent<SpriteRenderer>();
        ctrl->groundColliderObjects.push_back(o);
    }
    EXPECT_TRUE(sprites[0]->enabled);
    engine.Frame(0.001f, false);
    for (SpriteRenderer* s : sprites) {
        EXPECT_FALSE(s->enabled);
        // The object itself stays active; only its sprite is switched off, so other components on
        // it can go on working.
        EXPECT_TRUE(s->object->activeSelf());
    }
}

TEST(BannerSimTest, PlacedOnceOverTheBannerStrip) {
    Engine engine;
    SceneObject* camObject = engine.CreateObject("Main Camera");
    camObject->SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    auto* follow = camObject->AddComponent<CameraFollow>();
    follow->background = engine.CreateObject("Backdrop");
    auto* mover = follow->background->AddComponent<BackgroundMover>();
    mover->groundTemplate = [](Engine& e) { return e.CreateObject("Ground"); };
    mover->sky = engine.CreateObject("Sky");
    SceneObject* o = engine.CreateObject("BannerSim");
    auto* banner = o->AddComponent<BannerSim>();
    engine.Frame(0.001f, false);
    EXPECT_FALSE(banner->setO);
    EXPECT_EQ(banner->cam, camObject);
    // This is 0.375 units, which makes the banner 3 units wide and 0.375 high.
    float a = 90 * 4.5f / 1080;  // 90 pixels in world units, at a level's framing
    EXPECT_NEAR(o->localScale.x, 8 * a, 1e-5f);
    EXPECT_NEAR(o->localScale.y, a, 1e-5f);
    EXPECT_EQ(o->localScale.z, 1);
    // 0.007 of the view height above the bottom edge.
    float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    EXPECT_NEAR(o->position().y - bottom, 0.007f * 2 * camera->orthographicSize, 1e-4f);
    EXPECT_EQ(o->position().x, 0);
    const Vec3 placed = o->position();
    follow->StartMove(8);
    // Eighty fixed steps outlast a move of 8 units, which takes 56, so the banner is compared
    // after the camera has arrived.
    for (int i = 0; i < 80; ++i) engine.Frame(Engine::kFixedStep, false);
    EXPECT_EQ(o->position(), placed);
}

}  // namespace
}  // namespace sq
