#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/MeshRenderer.h"
#include "core/Png.h"
#include "core/Renderer.h"
#include "core/SortingGroup.h"
#include "core/SortingLayers.h"
#include "core/SpriteMask.h"
#include "core/SpriteRenderer.h"

namespace sq {
namespace {

constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kGreen{0, 1, 0, 1};
constexpr Rgba kBlue{0, 0, 1, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}
constexpr Pixel kBlack{0, 0, 0};

// Image of w x h pixels, each row filled top to bottom with the given colours.
std::shared_ptr<Texture> Stripes(int w, std::initializer_list<Rgba> rows) {
    Image img(w, static_cast<int>(rows.size()));
    int y = 0;
    for (const Rgba& c : rows) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
        ++y;
    }
    return std::make_shared<Texture>(std::move(img));
}

// A 100 x 100 headless frame looking at the origin, 10 pixels per world unit, black background.
struct RenderTest : ::testing::Test {
    Engine engine{1};
    Renderer& renderer = engine.renderer();
    Camera* camera = nullptr;
    std::shared_ptr<Sprite> unit;  // white, one world unit square, pivot in the centre
    Image frame;

    void SetUp() override {
        SortingLayers::Set({"Back", "Default", "Pore01", "Pore02", "Pore03", "Pore04", "Front"});
        std::string error;
        ASSERT_TRUE(renderer.InitHeadless(100, 100, error)) << error;
        camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
        unit = Sprite::FromTexture(Stripes(4, {kWhite, kWhite, kWhite, kWhite}), 0.5f, 0.5f, 4);
    }
    void TearDown() override { SortingLayers::Set({"Default"}); }

    SpriteRenderer* Box(Vec2 pos, Vec2 size, Rgba color, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject("box", parent);
        o->SetPosition(pos);
        o->localScale = {size.x, size.y, 1};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = unit;
        r->color = color;
        return r;
    }
    void Draw() {
        renderer.Render();
        ASSERT_TRUE(renderer.ReadPixels(frame));
    }
    // The pixel around a world point, read from the last drawn frame.
    Pixel At(Vec2 world) const {
        Vec3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = frame.height - 1 - static_cast<int>(s.y);
        const uint8_t* p = frame.At(x, y);
        return {p[0], p[1], p[2]};
    }
};

TEST(CameraTest, ScreenAndWorldRoundTrip) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Main Camera");
    auto* cam = o->AddComponent<Camera>();
    struct Case {
        int w, h;
        float size;
        Vec3 at;
        Vec3 screen;
    } cases[] = {
        {1080, 1920, 6.29778f, {0, -0.33006f, -10}, {0, 0, 0}},
        {1080, 1920, 6.29778f, {0, -0.33006f, -10}, {1080, 1920, 0}},
        {800, 600, 3, {12.5f, -4, -10}, {123.25f, 456.5f, 0}},
        {600, 800, 0.5f, {-3, 7, 0}, {599, 1, 0}},
    };
    for (const Case& c : cases) {
        engine.renderer().width = c.w;
        engine.renderer().height = c.h;
        cam->orthographicSize = c.size;
        o->localPosition = c.at;
        Vec3 world = cam->ScreenToWorldPoint(c.screen);
        Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f) << c.w << "x" << c.h;
    }
    // A tall phone screen: the view is 2 x 6.29778 high around the camera and 7.085 wide.
    engine.renderer().width = 1080;
    engine.renderer().height = 1920;
    cam->orthographicSize = 6.29778f;
    o->localPosition = {0, -0.33006f, -10};
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).y, -6.628f, 1e-3f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 1920, 0}).y, 5.968f, 1e-3f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({1080, 0, 0}).x - cam->ScreenToWorldPoint({0, 0, 0}).x,
                7.085f, 1e-3f);
    // The skin line at y -4.4 sits 339.6 pixels above the bottom.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, -4.4f, 0}).y, 339.6f, 0.05f);
    EXPECT_EQ(Camera::main(), cam);
}

TEST(SortingLayersTest, IndexOfKnownUnknownAndEmptyNames) {
    SortingLayers::Set({"Back", "Default", "Pore01", "Pore02", "Pore03", "Pore04"});
    EXPECT_EQ(SortingLayers::IndexOf("Back"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("Pore01"), 2);
    EXPECT_EQ(SortingLayers::IndexOf("Pore04"), 5);
    EXPECT_EQ(SortingLayers::IndexOf(""), 1);  // unknown names draw with "Default"
    EXPECT_EQ(SortingLayers::IndexOf("pore01"), 1);
    SortingLayers::Set({"A", "B"});
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("B"), 1);
    SortingLayers::Set({"Default"});
}

TEST_F(RenderTest, NoCameraClearsToBlackAndDrawsNoWorld) {
    camera->backgroundColor = {0.7529412f, 0.7176471f, 0.85490197f, 1};
    Box({0, 0}, {4, 4}, kRed);
    Draw();
    EXPECT_EQ(At({3, 3}), (Pixel{192, 183, 218}));
    EXPECT_EQ(At({0, 0}), (Pixel{255, 0, 0}));

    camera->object->SetActive(false);
    Draw();
    EXPECT_EQ(At({0, 0}), kBlack);
}

TEST_F(RenderTest, PlacementFollowsPivotRotationScaleAndCamera) {
    // Pivot at the bottom-left: the sprite grows up and to the right of its object.
    auto* r = Box({0, 0}, {2, 2}, kWhite);
    r->sprite = Sprite::FromTexture(r->sprite->texture, 0, 0, 4);
    Draw();
    EXPECT_EQ(At({1, 1}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At({-1, 1}), kBlack);
    EXPECT_EQ(At({1, -1}), kBlack);

    // A quarter turn counter-clockwise swings it to the upper left.
    r->object->localRotation = 90;
    Draw();
    EXPECT_EQ(At({-1, 1}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At({1, 1}), kBlack);

    // Moving the camera moves the picture the other way.
    camera->object->localPosition = {-1, 0, -10};
    Draw();
    EXPECT_EQ(At({-0.1f, 1}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At({0.1f, 1}), kBlack);
}

TEST_F(RenderTest, TextureOrientationFlipXAndMeshUvs) {
    // Top row red, bottom row blue; left column red, right column green.
    auto vertical = Sprite::FromTexture(Stripes(2, {kRed, kRed, kBlue, kBlue}), 0.5f, 0.5f, 1);
    Image lr(4, 1);
    for (int x = 0; x < 4; ++x) {
        uint8_t* p = lr.At(x, 0);
        p[0] = x < 2 ? 255 : 0;
        p[1] = x < 2 ? 0 : 255;
        p[3] = 255;
    }
    auto horizontal = Sprite::FromTexture(std::make_shared<Texture>(std::move(lr)), 0.5f, 0.5f, 1);

    auto* up = Box({-2.5f, 0}, {1, 1}, kWhite);  // 2 x 4 world units
    up->sprite = vertical;
    auto* flipped = Box({2.5f, 2.5f}, {1, 1}, kWhite);  // 4 x 1 world units
    flipped->sprite = horizontal;
    flipped->flipX = true;

    SceneObject* m = engine.CreateObject("mesh");
    m->SetPosition({2.5f, -2.5f});
    auto* mesh = m->AddComponent<MeshRenderer>();
    mesh->texture = vertical->texture;
    mesh->mesh.vertices = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    mesh->mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};
    Draw();

    EXPECT_EQ(At({-2.5f, 1.5f}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({-2.5f, -1.5f}), (Pixel{0, 0, 255}));
    EXPECT_EQ(At({1, 2.5f}), (Pixel{0, 255, 0}));
    EXPECT_EQ(At({4, 2.5f}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({2.5f, -1.75f}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({2.5f, -3.25f}), (Pixel{0, 0, 255}));
}

TEST_F(RenderTest, SortingLayerThenOrderThenCreation) {
    struct Place {
        const char* layer;
        int order;
    };
    struct Case {
        Place a, b;  // a is created first
        bool aOnTop;
    } cases[] = {
        {{"Default", 1}, {"Default", 0}, true},  {{"Default", 0}, {"Default", 1}, false},
        {{"Pore02", -5}, {"Pore01", 50}, true},  {{"Pore04", 0}, {"Front", -100}, false},
        {{"Default", 3}, {"Default", 3}, false}, {{"Front", 0}, {"no such layer", 9}, true},
    };
    for (const Case& c : cases) {
        auto* a = Box({0, 0}, {2, 2}, kRed);
        auto* b = Box({0, 0}, {2, 2}, kGreen);
        a->sortingLayerName = c.a.layer;
        a->sortingOrder = c.a.order;
        b->sortingLayerName = c.b.layer;
        b->sortingOrder = c.b.order;
        Draw();
        EXPECT_EQ(At({0, 0}), c.aOnTop ? (Pixel{255, 0, 0}) : (Pixel{0, 255, 0}))
            << c.a.layer << " " << c.a.order << " vs " << c.b.layer << " " << c.b.order;
        engine.Remove(a->object);
        engine.Remove(b->object);
        engine.Frame(1 / 60.0f, false);
    }
}

TEST_F(RenderTest, SortingGroupDrawsItsChildrenTogetherAtItsOwnPlace) {
    // The group sits at Pore01; its children carry their own layers but stay inside it.
    SceneObject* pore = engine.CreateObject("pore");
    auto* group = pore->AddComponent<SortingGroup>();
    group->sortingLayerName = "Pore01";
    auto* skin = Box({0, 0}, {4, 4}, kRed, pore);
    skin->sortingLayerName = "Front";
    skin->sortingOrder = 10;
    auto* head = Box({0, 0}, {2, 2}, kBlue, pore);
    head->sortingLayerName = "Back";  // under the skin, inside the group
    auto* above = Box({1.5f, 0}, {1, 6}, kGreen);
    above->sortingLayerName = "Pore02";
    auto* below = Box({-1.5f, 0}, {1, 6}, kWhite);
    below->sortingLayerName = "Default";
    below->sortingOrder = 1000;
    Draw();
    EXPECT_EQ(At({0, 0}), (Pixel{255, 0, 0}));      // skin over head
    EXPECT_EQ(At({1.5f, 0}), (Pixel{0, 255, 0}));   // Pore02 over the whole group
    EXPECT_EQ(At({-1.5f, 0}), (Pixel{255, 0, 0}));  // Default under it, despite the order
    EXPECT_EQ(At({-1.5f, 2.5f}), (Pixel{255, 255, 255}));

    // Groups nest: the outer one decides where the whole family goes.
    SceneObject* outer = engine.CreateObject("outer");
    outer->AddComponent<SortingGroup>()->sortingLayerName = "Back";
    pore->SetParent(outer);
    Draw();
    EXPECT_EQ(At({-1.5f, 0}), (Pixel{255, 255, 255}));

    // A disabled group no longer holds its children.
    outer->GetComponent<SortingGroup>()->enabled = false;
    group->enabled = false;
    Draw();
    EXPECT_EQ(At({1.5f, 0}), (Pixel{255, 0, 0}));  // skin is in Front now
}

TEST_F(RenderTest, HiddenDisabledAndRemovedRenderersAreNotDrawn) {
    SceneObject* parent = engine.CreateObject("parent");
    auto* child = Box({-2, 0}, {2, 2}, kRed, parent);
    auto* disabled = Box({2, 0}, {2, 2}, kGreen);
    auto* removed = Box({0, 3}, {2, 2}, kBlue);
    Draw();
    EXPECT_EQ(At({-2, 0}), (Pixel{255, 0, 0}));
    parent->SetActive(false);
    disabled->enabled = false;
    engine.Remove(removed->object);
    engine.Frame(1 / 60.0f, true);  // drawn while the removal is still pending
    ASSERT_TRUE(renderer.ReadPixels(frame));
    EXPECT_EQ(At({-2, 0}), kBlack);
    EXPECT_EQ(At({2, 0}), kBlack);
    EXPECT_EQ(At({0, 3}), kBlack);
    parent->SetActive(true);
    Draw();  // the removed renderer has left the registry
    EXPECT_EQ(At({-2, 0}), (Pixel{255, 0, 0}));
    (void)child;
}

TEST_F(RenderTest, MaskHidesOnlySpritesVisibleOutsideIt) {
    auto* plug = Box({-2, 0}, {3, 6}, kRed);
    plug->maskInteraction = MaskInteraction::VisibleOutsideMask;
    Box({2, 0}, {3, 6}, kGreen);
    SceneObject* m = engine.CreateObject("mask");
    auto* mask = m->AddComponent<SpriteMask>();
    mask->SetBox({10, 2});
    Draw();
    EXPECT_EQ(At({-2, 0}), kBlack);  // masked
    EXPECT_EQ(At({-2, 2}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({-2, -2}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({2, 0}), (Pixel{0, 255, 0}));  // not affected by masks
    EXPECT_EQ(At({4, 0}), kBlack);              // the mask itself is not drawn

    // Two masks cut two holes; a disabled or inactive mask cuts none.
    SceneObject* m2 = engine.CreateObject("mask2");
    m2->SetPosition({-2, 2});
    m2->AddComponent<SpriteMask>()->SetBox({1, 1});
    Draw();
    EXPECT_EQ(At({-2, 2}), kBlack);
    EXPECT_EQ(At({-2, -2}), (Pixel{255, 0, 0}));
    mask->enabled = false;
    m2->SetActive(false);
    Draw();
    EXPECT_EQ(At({-2, 0}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({-2, 2}), (Pixel{255, 0, 0}));

    // Switching the interaction off shows the sprite under the mask again.
    mask->enabled = true;
    plug->maskInteraction = MaskInteraction::None;
    Draw();
    EXPECT_EQ(At({-2, 0}), (Pixel{255, 0, 0}));
}

// Signed distance from p to the boundary of a convex polygon, positive inside.
float Inside(const std::vector<Vec2>& poly, Vec2 p) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float d = 1e9f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        Vec2 e = b - a;
        float s = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / e.Length();
        d = std::min(d, area > 0 ? s : -s);
    }
    return d;
}

TEST_F(RenderTest, MaskClipCoversEveryPixelOnceWithoutSeams) {
    // Half-transparent white on black: a pixel drawn twice comes out brighter, a gap black.
    struct Mask {
        Vec2 at;
        float turn;
        std::vector<Vec2> shape;
    };
    const std::vector<Vec2> square{{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}};
    struct Case {
        float spriteTurn;
        std::vector<Mask> masks;
    } cases[] = {
        {0, {{{0.3f, -0.2f}, 30, square}}},
        {0, {{{0.33f, 0.47f}, 0, square}}},  // square on square: fragments are rectangles
        {20, {{{3, 1}, 0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}}}},    // over an edge and a corner
        {-35, {{{-1, 0}, 10, {{0, 3}, {-2.5f, -2}, {2.5f, -2}}}}},    // a triangle, clockwise
        {12, {{{-1, -1}, 45, square}, {{0.5f, 0.8f}, -20, square}}},  // two overlapping masks
    };
    int index = 0;
    for (const Case& c : cases) {
        auto* sprite = Box({0, 0}, {7, 7}, {1, 1, 1, 0.5f});
        sprite->object->localRotation = c.spriteTurn;
        sprite->maskInteraction = MaskInteraction::VisibleOutsideMask;
        std::vector<SceneObject*> maskObjects;
        std::vector<std::vector<Vec2>> holes;
        for (const Mask& m : c.masks) {
            SceneObject* o = engine.CreateObject("mask");
            o->SetPosition(m.at);
            o->localRotation = m.turn;
            o->AddComponent<SpriteMask>()->points = m.shape;
            maskObjects.push_back(o);
            holes.emplace_back();
            for (Vec2 q : m.shape) holes.back().push_back((Rotate(q, m.turn) + m.at) * 10);
        }
        std::vector<Vec2> quad;
        for (Vec2 q : std::vector<Vec2>{{-3.5f, -3.5f}, {3.5f, -3.5f}, {3.5f, 3.5f}, {-3.5f, 3.5f}})
            quad.push_back(Rotate(q, c.spriteTurn) * 10);
        Draw();

        // Pixels within 1.5 of an outline may go either way; all others must be exact.
        int twice = 0, wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                Vec2 p{x + 0.5f - 50, 50 - (y + 0.5f)};
                int v = frame.At(x, y)[0];
                if (v > 129) ++twice;
                float inQuad = Inside(quad, p), inHole = -1e9f;
                for (const auto& h : holes) inHole = std::max(inHole, Inside(h, p));
                bool shouldDraw = inQuad > 1.5f && inHole < -1.5f;
                bool shouldNot = inQuad < -1.5f || inHole > 1.5f;
                if ((shouldDraw && v < 126) || (shouldNot && v != 0)) ++wrong;
            }
        }
        EXPECT_EQ(twice, 0) << "case " << index;
        EXPECT_EQ(wrong, 0) << "case " << index;
        engine.Remove(sprite->object);
        for (SceneObject* o : maskObjects) engine.Remove(o);
        engine.Frame(1 / 60.0f, false);
        ++index;
    }
}

TEST_F(RenderTest, MeshIsRedrawnFromTheSameArraysEachFrame) {
    SceneObject* o = engine.CreateObject("pore");
    o->SetPosition({0, 2});
    auto* r = o->AddComponent<MeshRenderer>();
    r->color = kGreen;
    r->mesh.vertices = {{-1, -1}, {1, -1}, {0, 1}};
    r->mesh.triangles = {0, 1, 2};
    Draw();
    EXPECT_EQ(At({0, 2}), (Pixel{0, 255, 0}));
    EXPECT_EQ(At({0, -2}), kBlack);

    // Deformed in place: the crest pulled down below the base.
    r->mesh.vertices[2] = {0, -4};
    Draw();
    EXPECT_EQ(At({0, 2.5f}), kBlack);
    EXPECT_EQ(At({0, -1}), (Pixel{0, 255, 0}));

    // A bad index draws nothing rather than reading past the vertices.
    r->mesh.triangles = {0, 1, 7};
    Draw();
    EXPECT_EQ(At({0, -1}), kBlack);
}

// A still frame is kept and copied once it has stayed the same for some frames; whatever changes
// under it must still show at once and after: a colour, pixels uploaded again into a texture, a
// sprite moved over it.
TEST_F(RenderTest, RepeatedFramesShowEveryChange) {
    SpriteRenderer* back = Box({0, 0}, {10, 10}, kWhite);  // stretched over the whole frame
    SpriteRenderer* front = Box({-2, 0}, {2, 2}, kBlue);
    for (int i = 0; i < 12; ++i) Draw();
    EXPECT_EQ(At({3, 3}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At({-2, 0}), (Pixel{0, 0, 255}));

    back->color = kGreen;
    for (int i = 0; i < 12; ++i) {
        Draw();
        EXPECT_EQ(At({3, 3}), (Pixel{0, 255, 0})) << i;
    }

    Texture& white = *unit->texture;
    Image noGreen = *white.image;
    for (size_t i = 0; i < noGreen.rgba.size(); i += 4) noGreen.rgba[i + 1] = 0;
    white.image = std::make_shared<const Image>(std::move(noGreen));
    white.Release();  // the next draw uploads the changed pixels
    for (int i = 0; i < 12; ++i) {
        Draw();
        EXPECT_EQ(At({3, 3}), kBlack) << i;  // green times no green
        EXPECT_EQ(At({-2, 0}), (Pixel{0, 0, 255})) << i;
    }

    front->object->SetPosition({2, 0});
    for (int i = 0; i < 12; ++i) {
        Draw();
        EXPECT_EQ(At({-2, 0}), kBlack) << i;
        EXPECT_EQ(At({2, 0}), (Pixel{0, 0, 255})) << i;
    }
}

// Switching the shortcuts off once a kept frame exists draws the whole frame, not only what
// follows the kept part.
TEST_F(RenderTest, ShortcutsOffDrawTheWholeFrame) {
    Box({0, 0}, {10, 10}, kWhite);
    for (int i = 0; i < 12; ++i) Box({-4.0f + i * 0.5f, -4}, {0.4f, 0.4f}, kRed);
    SpriteRenderer* moving = Box({0, 2}, {1, 1}, kBlue);
    for (int i = 0; i < 12; ++i) Draw();
    renderer.shortcuts = false;
    moving->object->SetPosition({3, 2});
    Draw();
    EXPECT_EQ(At({0, 0}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At({-4, -4}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At({3, 2}), (Pixel{0, 0, 255}));
    EXPECT_EQ(At({0, 2}), (Pixel{255, 255, 255}));
}

// What lies under an opaque cover of the whole frame is not drawn; what lies over it is, and a
// cover that lets anything through hides nothing.
TEST_F(RenderTest, AnOpaqueCoverHidesOnlyWhatIsUnderIt) {
    Box({-2, 0}, {2, 2}, kRed);
    SpriteRenderer* cover = Box({0, 0}, {10.2f, 10.2f}, kGreen);
    Box({2, 0}, {2, 2}, kBlue);
    for (int i = 0; i < 4; ++i) {
        Draw();
        EXPECT_EQ(At({-2, 0}), (Pixel{0, 255, 0})) << i;
        EXPECT_EQ(At({2, 0}), (Pixel{0, 0, 255})) << i;
    }
    cover->color = {0, 1, 0, 0.5f};
    Draw();
    EXPECT_EQ(At({-2, 0}), (Pixel{127, 128, 0}));
}

// The file reads back as the frame, pixel for pixel, transparency included.
TEST_F(RenderTest, ScreenshotWritesPng) {
    Box({0, 0}, {4, 4}, kRed);
    Box({1, 1}, {4, 4}, {0, 0.5f, 1, 0.5f});
    Image drawn;
    renderer.Render();
    ASSERT_TRUE(renderer.ReadPixels(drawn));
    drawn.At(3, 5)[3] = 17;  // a frame is opaque; an image need not be
    auto path = std::filesystem::temp_directory_path() / "squish-render-test.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(SavePng(drawn, path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    Image back(drawn.width, drawn.height);
    ASSERT_EQ(
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                          loaded->pitch, SDL_PIXELFORMAT_RGBA32, back.rgba.data(), back.width * 4),
        0);
    EXPECT_EQ(loaded->w, drawn.width);
    EXPECT_EQ(loaded->h, drawn.height);
    SDL_FreeSurface(loaded);
    EXPECT_TRUE(back.rgba == drawn.rgba);

    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-dir/x.png"));
}

// SDL's offscreen video driver gives windows whose OpenGL is Mesa's llvmpipe, drawn by the CPU:
// left to itself the game takes the software renderer there, without loading that driver (tens
// of megabytes) to find out, and either choice can be forced.
// Run in a child process that leaves without the leak check: Mesa keeps some memory to the end.
TEST(RendererChoiceTest, AGpuInterfaceDrawnByTheCpuGetsTheSoftwareRenderer) {
    auto check = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const std::pair<RendererChoice, const char*> cases[] = {
            {RendererChoice::Automatic, "renderer: software"},
            {RendererChoice::Software, "renderer: software"},
            {RendererChoice::Accelerated, "renderer: opengl"},
        };
        bool ok = true;
        for (const auto& [choice, says] : cases) {
            Log::Clear();
            Engine engine{1};
            Renderer& renderer = engine.renderer();
            std::string error;
            bool made = renderer.InitWindow("test", 60, 40, choice, error);
            Camera* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
            camera->backgroundColor = {0, 0, 1, 1};
            Image frame;
            for (int i = 0; i < 3; ++i) renderer.Render();
            bool blue = renderer.ReadPixels(frame) && frame.At(30, 20)[2] == 255;
            std::ifstream maps("/proc/self/maps");
            std::string mapped((std::istreambuf_iterator<char>(maps)), {});
            bool driverHere = mapped.find("swrast_dri") != std::string::npos ||
                              mapped.find("libLLVM") != std::string::npos;
            bool right = made && Log::Contains(says) && blue &&
                         (choice != RendererChoice::Automatic || !driverHere);
            std::fprintf(stderr, "%s: %s %s\n", says, right ? "yes" : "NO", error.c_str());
            ok = ok && right;
            renderer.Shutdown();
        }
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST(RendererInitTest, BadHeadlessSizeIsAnErrorAndNoRendererDrawsNothing) {
    Engine engine;
    std::string error;
    EXPECT_FALSE(engine.renderer().InitHeadless(0, 100, error));
    EXPECT_NE(error.find("bad headless size"), std::string::npos);
    Image img;
    EXPECT_FALSE(engine.renderer().ReadPixels(img));
    engine.renderer().Render();  // harmless without a target
}

}  // namespace
}  // namespace sq
