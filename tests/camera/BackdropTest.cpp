#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "camera/BackgroundMover.h"
#include "camera/CameraFollow.h"
#include "content/Backdrop.h"
#include "content/Content.h"
#include "core/BoxCollider2D.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/PhysicsLayers.h"
#include "core/Renderer.h"
#include "core/Rigidbody2D.h"
#include "core/SortingLayers.h"
#include "core/SpriteRenderer.h"

namespace sq {
namespace {

struct Span {
    float from, to;
};

// The world x ranges the layer's visible sprites cover, merged where they touch.
std::vector<Span> Covered(const SceneObject& layer) {
    std::vector<SpriteRenderer*> sprites;
    layer.GetComponentsInChildren(sprites);
    std::vector<Span> spans;
    for (SpriteRenderer* s : sprites) {
        Vec2 q[4], uv[4];
        // Disabled sprites are left out because they draw nothing, such as those on the ground
        // tiles' collider lines. Corners 0 and 1 are taken as the left and right ends.
        if (s->enabled && s->WorldQuad(q, uv)) spans.push_back({q[0].x, q[1].x});
    }
    // The merge below compares a span with the last merged one alone, so it needs them ordered by
    // their left ends.
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.from < b.from; });
    std::vector<Span> merged;
    for (Span s : spans) {
        // The small tolerance closes seams left by float rounding: 0 to 5 and 5.00005 to 10 become
        // 0 to 10.
        if (!merged.empty() && s.from <= merged.back().to + 1e-4f)
            merged.back().to = std::max(merged.back().to, s.to);
        else
            merged.push_back(s);
    }
    return merged;
}

// Walks from the left end and extends the reach while the next span starts within it. For 0 to 7,
// the spans -1 to 3 and 3 to 8 reach 8 and pass; if the second began at 4, the reach would stay at
// 3 and the answer be false. Without spans nothing is covered.
bool Covers(const std::vector<SceneObject*>& layers, float from, float to) {
    std::vector<Span> all;
    for (SceneObject* l : layers)
        for (Span s : Covered(*l)) all.push_back(s);
    std::sort(all.begin(), all.end(), [](Span a, Span b) { return a.from < b.from; });
    float reached = from;
    for (Span s : all)
        if (s.from <= reached + 1e-4f) reached = std::max(reached, s.to);
    return reached >= to;
}

// A level's camera and backdrop on a phone screen, with the project's layers, started.
struct BackdropTest : ::testing::Test {
    Engine engine{5};
    SceneObject* cam = nullptr;
    CameraFollow* follow = nullptr;
    BackgroundMover* mover = nullptr;

    void SetUp() override { Start(1080, 1920); }
    void Start(int w, int h) {
        engine.renderer().width = w;
        engine.renderer().height = h;
        SetProjectTables();
        cam = BuildLevelCamera(engine);
        follow = cam->GetComponent<CameraFollow>();
        mover = follow->background->GetComponent<BackgroundMover>();
        engine.Frame(1 / 60.0f, false);
    }
    std::vector<SceneObject*> GroundTiles() const { return {mover->ground[0], mover->ground[1]}; }
};

TEST_F(BackdropTest, GroundTilesCarryHiddenCollidersOnTheRowLayers) {
    EXPECT_EQ(Camera::main()->object, cam);
    EXPECT_EQ(mover->cam, cam);
    for (SceneObject* tile : GroundTiles()) {
        ASSERT_NE(tile, nullptr);
        std::vector<BoxCollider2D*> colliders;
        tile->GetComponentsInChildren(colliders);
        ASSERT_EQ(colliders.size(), 4u);
        for (int row = 0; row < 4; ++row) {
            SceneObject* line = colliders[row]->object;
            EXPECT_TRUE(colliders[row]->enabled);
            EXPECT_FALSE(line->GetComponent<SpriteRenderer>()->enabled);
            // The order of the colliders matters too: the first must be on Ground01, the fourth on
            // Ground04.
            EXPECT_EQ(PhysicsLayers::LayerToName(line->layer()),
                      "Ground0" + std::to_string(row + 1));
        }
    }
}

// Every window shape up to 21:9, portrait and landscape.
struct BackdropShapeTest : BackdropTest, ::testing::WithParamInterface<std::pair<int, int>> {
    void SetUp() override { Start(GetParam().first, GetParam().second); }
};

TEST_P(BackdropShapeTest, LayersCoverTheViewThroughEveryGlideAndStandStillBetween) {
    Camera& view = *Camera::main();
    const float half = (view.ScreenToWorldPoint({float(view.pixelWidth()), 0, 0}).x -
                        view.ScreenToWorldPoint({0, 0, 0}).x) /
                       2;
    for (int glide = 0; glide < 7; ++glide) {
        follow->StartMove(cam->position().x + 8);
        int frames = 0;
        while (follow->moveCam) {
            engine.Frame(1 / 60.0f, false);
            ++frames;
            float x = cam->position().x;
            ASSERT_TRUE(Covers({follow->background}, x - half, x + half)) << "backdrop at " << x;
            ASSERT_TRUE(Covers(GroundTiles(), x - half, x + half)) << "ground at " << x;
            ASSERT_TRUE(Covers({mover->sky}, x - half, x + half)) << "sky at " << x;
        }
        EXPECT_NEAR(frames, 67, 1);  // 1.12 s
        // At rest, shakes included, nothing of the backdrop moves.
        Vec3 backdrop = follow->background->position(), sky = mover->sky->position();
        Vec3 tile0 = mover->ground[0]->position();
        follow->AddShake(1);
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f, false);
        EXPECT_EQ(follow->background->position(), backdrop);
        EXPECT_EQ(mover->sky->position(), sky);
        EXPECT_EQ(mover->ground[0]->position(), tile0);
    }
    EXPECT_EQ(cam->position().x, 56);
}

INSTANTIATE_TEST_SUITE_P(Windows, BackdropShapeTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1440, 3200},
                                           std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2560, 1080}));

// Drawn in a landscape window, the skin along the bottom edge is the near ground all the way
// across: no tone step where the ground's first tile began (world x -4, screen x 354), which
// showed the paler far skin to its left.
TEST_F(BackdropTest, LandscapeGroundHasNoToneStepAtTheBottomLeft) {
    std::string error;
    ASSERT_TRUE(engine.renderer().InitHeadless(1280, 720, error)) << error;
    engine.Frame(1 / 60.0f, true);
    Image frame;
    ASSERT_TRUE(engine.renderer().ReadPixels(frame));
    // Mean red of a 20-pixel column of the bottom rows (where the ground is opaque).
    auto red = [&](int x0) {
        float sum = 0;
        for (int y = 640; y < 720; ++y)
            for (int x = x0; x < x0 + 20; ++x) sum += frame.At(x, y)[0];
        return sum / (80 * 20);
    };
    const int edge = static_cast<int>(Camera::main()->WorldToScreenPoint({-4, 0, 0}).x);
    ASSERT_GT(edge, 100);  // the step would be on screen
    EXPECT_NEAR(red(edge - 20), red(edge), 2);
    EXPECT_NEAR(red(20), red(600), 4);
}

TEST_F(BackdropTest, ThrownPiecesLandOnTheirOwnRowsLine) {
    // A piece thrown up from each row's pore rises through the lines of the rows above and comes
    // to rest on its own row's line, a little above the next row.
    const float rowY[] = {-0.95f, -2.1f, -3.25f, -4.4f};
    std::vector<SceneObject*> pieces;
    float highest[4];
    for (int row = 0; row < 4; ++row) {
        SceneObject* p = engine.CreateObject("piece");
        p->SetPosition({row - 1.5f, rowY[row], 0});
        p->SetLayer(PhysicsLayers::NameToLayer("Effect0" + std::to_string(row + 1)));
        p->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        p->AddComponent<Rigidbody2D>()->SetVelocity({0, 12});
        pieces.push_back(p);
        highest[row] = rowY[row];
    }
    for (int i = 0; i < 300; ++i) {
        engine.Frame(Engine::kFixedStep, false);
        for (int row = 0; row < 4; ++row)
            highest[row] = std::max(highest[row], pieces[row]->position().y);
    }
    for (int row = 0; row < 4; ++row) {
        EXPECT_GT(highest[row], rowY[0] + 3) << row;  // nothing above stopped it
        EXPECT_NEAR(pieces[row]->position().y, rowY[row] - 1.0f + 0.1f, 0.02f) << row;
    }
}

}  // namespace
}  // namespace sq
