// The flathead scene as a player works it from input scripts: in-process, the vacuum dragged onto
// a flathead, and the strip laid over a column of them and torn off; then the program itself.
#include <cmath>

#include "core/BoxCollider2D.h"
#include "core/Image.h"
#include "core/Log.h"
#include "core/PhysicsLayers.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueezeStatic.h"
#include "effects/FlatheadFixture.h"
#include "effects/ObjectExploder.h"
#include "support/RunGame.h"

namespace sq {
namespace {

// The scene as the game opens it, after the boot.
struct FlatheadsTest : FlatheadFixture {
    void Register() override { RegisterContent(engine, GameSettings{}); }
    // What the vacuum has put away: thrown plugs and dirt pieces that were out and are hidden.
    static const std::vector<SceneObject*>& Pieces(SceneObject* burst) {
        return burst->GetComponent<ObjectExploder>()->explodeObjects;
    }
    static int HiddenPieces(SceneObject* burst) {
        int n = 0;
        for (SceneObject* p : Pieces(burst)) n += !p->activeSelf();
        return n;
    }
};

TEST_F(FlatheadsTest, TheVacuumDocksSucksThePlugOutUndocksAndTakesWhatFlew) {
    FlatheadControl& f = At(2, 4);  // bottom right, y -4.7: its throw lands below the field
    // Round the right of the field, then in onto the flathead from the side.
    Play(
        "wait-ui btnVacuum\ntap-ui btnVacuum\nwait 0.1\n"
        "down 0 world 1.2 0.6\nwait 0.1\nmove 0 world 1.2 1.6\nwait 0.3\n"
        "move 0 world 3.3 1.6\nwait 0.3\n"
        "move 0 world 3.3 -1.5\nwait 0.2\nmove 0 world 3.3 -3.38\nwait 0.4\n"
        "move 0 world 2.2 -3.38\nwait 0.3\n");
    EXPECT_TRUE(vacuum->attached);
    EXPECT_EQ(vacuum->attachedObject.get(), f.object);
    for (int i = 0; i < 300 && !Log::Contains("PopEnded"); ++i) Frames(1);
    ASSERT_TRUE(Log::Contains("PopEnded"));
    EXPECT_FALSE(f.isActive);
    SceneObject* copy = ObjectPooler::Instance->poolDictionary.at("EffectSqueezeStatic").items[0];
    SceneObject* burst = ObjectPooler::Instance->poolDictionary.at("DirtPop").items[0];
    Frames(2);
    EXPECT_FALSE(vacuum->attached);          // the flathead's collider went off
    EXPECT_EQ(vacuum->redness->color.a, 0);  // clear, at once
    EXPECT_EQ(vacuum->redness->color.r, 0);
    // The thrown plug and, within a second, every piece of dirt went up the nozzle, the dirt by
    // way of the suction.
    EXPECT_FALSE(copy->activeSelf());
    const int pieces = static_cast<int>(Pieces(burst).size());
    for (int i = 0; i < 60 && HiddenPieces(burst) < pieces; ++i) Frames(1);
    EXPECT_EQ(HiddenPieces(burst), pieces);
    for (SceneObject* p : Pieces(burst))
        EXPECT_EQ(p->layer(), PhysicsLayers::NameToLayer("VacuumableBody"));
    // Free again, it follows the finger.
    Vec3 target = vacuum->targetPosition;
    Play("move 0 world 3.3 -3.38\nwait 0.2\nup 0\n");
    EXPECT_NE(vacuum->targetPosition, target);
    EXPECT_FALSE(vacuum->attached);
}

TEST_F(FlatheadsTest, TheStripLaidOverAColumnCatchesThreeAndIsTornOff) {
    std::string script = "wait-ui btnPoreStrip\ndown 0 world 0 0\nwait 0.8\n";
    for (int i = 1; i <= 15; ++i)
        script += "move 0 world 0 " + std::to_string(-0.2f * i) + "\nwait 0.05\n";
    Play(script);
    EXPECT_EQ(strip->stripPhase, 3);
    script = "up 0\nwait 0.2\ndown 0 world 0 -3\nwait 0.1\n";
    for (int i = 1; i <= 21; ++i)
        script += "move 0 world 0 " + std::to_string(-3 + 0.2f * i) + "\nwait 0.05\n";
    Play(script + "wait 0.5\nup 0\n");
    EXPECT_EQ(strip->stripPhase, 1);  // gone up and away, ready for the next
    FlatheadControl* caught[] = {&At(1, 1), &At(1, 2), &At(1, 3)};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(caught[k]->effectSqueeze->activeSelf());
        EXPECT_FALSE(caught[k]->GetComponent<BoxCollider2D>()->enabled);
        EXPECT_EQ(strip->pulledHeads[k]->parent(), caught[k]->object);
        EXPECT_TRUE(strip->pulledHeads[k]->activeInHierarchy());
    }
    int untouched = 0;
    for (SceneObject* o : scene->flatheads)
        untouched += o->GetComponent<FlatheadControl>()->effectSqueeze->activeSelf();
    EXPECT_EQ(untouched, 12);
    EXPECT_EQ(Shown("EffectSqueezeStatic"), 0);  // caught plugs are not thrown
}

// What a player sees: drawn headless, a finished flathead and the strip that took plugs no longer
// look as they did, once the tool is out of the way.
struct FlatheadsLookTest : FlatheadsTest {
    void SetUp() override {
        FlatheadsTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
    }
    Image Shot() {
        engine.Frame(kDt, true);
        Image image;
        EXPECT_TRUE(engine.renderer().ReadPixels(image));
        return image;
    }
    // Mean difference of the colour channels over a square of 17 pixels about a world point.
    float Change(const Image& a, const Image& b, Vec3 world) {
        Vec2 px = ScreenOf(world);
        int cx = static_cast<int>(px.x), cy = a.height - 1 - static_cast<int>(px.y);
        float sum = 0;
        int n = 0;
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = cx - 8; x <= cx + 8; ++x, n += 3)
                for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
        return sum / static_cast<float>(n);
    }
};

TEST_F(FlatheadsLookTest, AVacuumedFlatheadAndAStripsCatchShow) {
    FlatheadControl& sucked = At(2, 4);
    FlatheadControl& caught = At(1, 2);
    Image before = Shot();
    UseVacuum();
    vacuum->OnTriggerEnter(*sucked.object);
    vacuum->object->SetPosition(vacuum->targetPosition);
    for (int i = 0; i < 300 && sucked.isActive; ++i) Frames(1);
    ASSERT_FALSE(sucked.isActive);
    Click("btnPoreStrip");  // the vacuum put away, out of the picture
    Frames(1);
    EXPECT_GT(Change(before, Shot(), sucked.object->position()), 20);

    Vec3 park = strip->object->position();
    strip->object->SetPosition({0, -2.9f, 0});
    strip->DetectFlatheads();
    strip->object->SetPosition(park);  // torn off and away, with what it took
    Frames(1);
    Image after = Shot();
    EXPECT_GT(Change(before, after, caught.object->position()), 20);
    EXPECT_GT(Change(before, after, strip->object->position()), 10);
}

// The program itself, opened on the tool scene, from a script file.
TEST(FlatheadsRun, TheProgramOpensTheSceneAndTheVacuumPopsAFlathead) {
    TempDir run{"flatheads-run"};
    run.Write("vac.play",
              "wait-ui btnVacuum\ntap-ui btnVacuum\nwait 0.1\n"
              "down 0 world 1.2 0.6\nwait 0.1\nmove 0 world 1.2 1.6\nwait 0.3\n"
              "move 0 world 3.3 1.6\nwait 0.3\nmove 0 world 3.3 -3.38\nwait 0.4\n"
              "move 0 world 2.2 -3.38\nwait 2\nup 0\n");
    RunResult r = RunGame("--headless --scene Flatheads --seed 3 --data-dir " + run / "data" +
                          " --play " + run / "vac.play");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("PopEnded"), std::string::npos) << r.output;
}

// Opened by the boot, the tool scene is entered through the menu as a level is, so the hub's back
// button leads to the menu.
TEST(FlatheadsRun, TheBackButtonLeadsToTheMenu) {
    TempDir run{"flatheads-menu"};
    std::filesystem::create_directories(run.path / "data");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(run / "data/prefs.db"));
        prefs.SetInt("TouchTypeSelected", 1);
    }
    run.Write("menu.play",
              "wait-ui btnVacuum\ntap-ui btnVacuum\nwait-ui btnBack\ntap-ui btnBack\n"
              "wait-ui btnLevelSelect\n");
    RunResult r = RunGame("--headless --scene Flatheads --data-dir " + run / "data" + " --play " +
                          run / "menu.play");
    ASSERT_EQ(r.code, 0) << r.output;
}

}  // namespace
}  // namespace sq
