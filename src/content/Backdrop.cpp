#include "content/Backdrop.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Names.h"
#include "camera/BackgroundMover.h"
#include "camera/BannerSim.h"
#include "camera/CameraFollow.h"
#include "camera/CameraTitle.h"
#include "camera/GroundColliderCtrl.h"
#include "content/Art.h"
#include "content/Sprites.h"
#include "core/BoxCollider2D.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/SpriteRenderer.h"

namespace sq {

namespace {

constexpr Vec3 kCameraStart{0, 0, -10};

// The backdrop hangs from its top edge; its 8 units reach below the bottom of the tallest phone
// screens. In a level its top sits higher, so the top row's longest hair stays on the skin, and
// it stretches to reach as far down as ever.
constexpr float kLevelBackdropTopY = 1.3f;
constexpr float kBackdropHeight = 8;
// The skin's horizon rolls up to 0.34 below the backdrop's top, where the sky must already show.
// It starts lower still, hidden behind the skin, so a shake that nudges it upward during a glide
// opens no gap.
constexpr float kSkyDrop = 0.7f;
constexpr float kBackdropStep = 8;  // the backdrop art repeats every 8 units
constexpr float kGroundTile = 16;   // one tile holds both 8-unit ground halves, A then B
constexpr float kGroundBottomY = -7.1f;
// Half speed reads as distance; catching up just short of one 8-unit sky period lands the jump
// within a hair of a whole period, where the tiled sky looks the same.
constexpr float kSkySpeed = 0.5f;
constexpr float kSkyCatchUp = 7.99f;
// Pore rows step down from y -0.95 by 1.15; the ground line of a row lies just below its pores.
constexpr float kRow0Y = -0.95f;
constexpr float kRowStep = 1.15f;
constexpr float kGroundLineDrop = 0.45f;
constexpr float kGroundLineThickness = 0.2f;

constexpr Rgba kColliderTint{0.3f, 0.9f, 0.4f, 0.6f};  // only seen where sprites are not hidden
constexpr Rgba kBannerTint{0.56f, 0.53f, 0.66f, 1};    // a darker shade of the sky's top

// Sorting orders inside "Background", back to front.
constexpr int kSkyOrder = 0;
constexpr int kBackdropOrder = 1;
constexpr int kGroundOrder = 2;

// A plain white square one unit across, for shapes sized by their object's scale.
std::shared_ptr<Sprite> WhiteUnit(float pivotY) {
    static const auto texture = [] {
        Image img(4, 4);
        std::fill(img.rgba.begin(), img.rgba.end(), 255);
        return std::make_shared<Texture>(std::move(img), "WhiteUnit");
    }();
    return Sprite::FromTexture(texture, 0.5f, pivotY, 4);
}

SpriteRenderer* AddSprite(SceneObject* o, std::shared_ptr<Sprite> sprite, std::string layer,
                          int order, Rgba color = {}) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = std::move(layer);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

// One 8-unit tile of a layer art, centred at (x, y) under parent.
void AddTile(Engine& engine, SceneObject* parent, std::string_view art, float x, float y,
             int order) {
    SceneObject* o = engine.CreateObject(std::string(art), parent);
    o->localPosition = {x, y, 0};
    AddSprite(o, GetSprite(art), SortingLayer::Background, order);
}

// Five tiles side by side, so the layer covers the screen wherever the camera stands within
// one step of the layer's position, up to a 16:9 landscape view about 16 units wide (three cover
// only portrait ones).
void AddTiles(Engine& engine, SceneObject* layer, std::string_view art, int order) {
    for (int i = -2; i <= 2; ++i) AddTile(engine, layer, art, i * kBackdropStep, 0, order);
}

SceneObject* BuildBackdrop(Engine& engine) {
    SceneObject* sky = nullptr;
    SceneObject* backdrop = BuildSkin(engine, sky, kLevelBackdropTopY);
    auto* mover = backdrop->AddComponent<BackgroundMover>();
    mover->backgroundSize = kBackdropStep;
    mover->groundTemplate = MakeGroundTile;
    mover->groundSize = kGroundTile;
    mover->skySpeed = kSkySpeed;
    mover->sky = sky;
    mover->skySize = kSkyCatchUp;
    return backdrop;
}

SceneObject* BuildBannerSim(Engine& engine) {
    SceneObject* o = engine.CreateObject("BannerSim");
    // Pivot on the bottom edge: the strip rises from just above the screen's bottom edge.
    AddSprite(o, WhiteUnit(0), SortingLayer::Banner, 0, kBannerTint);
    o->AddComponent<BannerSim>();
    return o;
}

}  // namespace

SceneObject* BuildSkin(Engine& engine, SceneObject*& sky, float topY) {
    sky = engine.CreateObject("Sky");
    sky->SetPosition({0, topY - kSkyDrop, 0});
    AddTiles(engine, sky, art::kSky, kSkyOrder);

    SceneObject* backdrop = engine.CreateObject("Backdrop");
    backdrop->SetPosition({0, topY, 0});
    backdrop->localScale.y = (topY - (kBackdropTopY - kBackdropHeight)) / kBackdropHeight;
    AddTiles(engine, backdrop, art::kBackdrop, kBackdropOrder);
    return backdrop;
}

SceneObject* MakeGroundTile(Engine& engine) {
    SceneObject* tile = engine.CreateObject("Ground");
    for (int half = 0; half < 2; ++half) {
        std::string_view art = half == 0 ? art::kGroundA : art::kGroundB;
        AddTile(engine, tile, art, half * kBackdropStep, kGroundBottomY, kGroundOrder);
    }
    auto* ctrl = tile->AddComponent<GroundColliderCtrl>();
    for (int row = 0; row < 4; ++row) {
        SceneObject* line = engine.CreateObject("GroundCollider" + std::to_string(row + 1), tile);
        float top = kRow0Y - kRowStep * row - kGroundLineDrop;
        // Centred under the tile's 16 units, which run from -4 to 12.
        line->localPosition = {kGroundTile / 2 - kBackdropStep / 2, top - kGroundLineThickness / 2,
                               0};
        line->localScale = {kGroundTile, kGroundLineThickness, 1};
        line->SetLayer(PhysicsLayers::NameToLayer(Layer::GroundRows[row]));
        line->AddComponent<BoxCollider2D>();
        AddSprite(line, WhiteUnit(0.5f), SortingLayer::Background, kGroundOrder, kColliderTint);
        ctrl->groundColliderObjects.push_back(line);
    }
    return tile;
}

SceneObject* BuildLevelCamera(Engine& engine) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition(kCameraStart);
    o->AddComponent<Camera>();
    auto* follow = o->AddComponent<CameraFollow>();
    follow->background = BuildBackdrop(engine);
    BuildBannerSim(engine);
    return o;
}

SceneObject* BuildTitleCamera(Engine& engine) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition(kCameraStart);
    o->AddComponent<Camera>();
    o->AddComponent<CameraTitle>();
    // The menu floats over the same skin the levels play on.
    SceneObject* sky = nullptr;
    BuildSkin(engine, sky);
    return o;
}

}  // namespace sq
