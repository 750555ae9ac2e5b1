// "Flatheads": a still patch of skin dotted with flatheads, the pore strip and the vacuum, one of
// them in hand at a time, chosen with two buttons under the hub's bar.
#include <string>
#include <vector>

#include "base/Names.h"
#include "camera/CameraFlatheads.h"
#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/Kit.h"
#include "content/MenuLook.h"
#include "content/PopTemplates.h"
#include "content/PoreTemplates.h"
#include "content/Scenes.h"
#include "content/Sprites.h"
#include "content/SqueezeTemplates.h"
#include "core/BoxCollider2D.h"
#include "core/Camera.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/PointField2D.h"
#include "core/SortingGroup.h"
#include "core/SpriteMask.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"
#include "effects/PorestripControl.h"
#include "effects/SceneFlatheads.h"
#include "effects/VacObjKiller.h"
#include "effects/VacuumControl.h"
#include "level/ObjectPooler.h"
#include "pores/FlatheadControl.h"

namespace sq {

namespace {

// The field: three columns, and five heights over the four rows; the second height lies exactly
// on the edge between the first two rows, and belongs to the first.
constexpr float kColumns[] = {-2.2f, 0, 2.2f};
constexpr float kHeights[] = {-1.1f, -2.0f, -2.9f, -3.8f, -4.7f};
// Where the strip waits, and the height at which it lies on the skin: over the middle three.
constexpr Vec3 kStripRest{0, 1.1f, 0};
constexpr float kStripOnSkinY = -2.9f;
constexpr Vec3 kVacuumRest{1.2f, 0.5f, 0};

// Drawing order inside a flathead, back to front: skin, the red of an emptied pore, opening, plug,
// pulled head.
constexpr int kFlushOrder = 1;
constexpr int kHoleOrder = 2;
constexpr int kPlugOrder = 3;
constexpr int kHeadOrder = 4;
constexpr Rgba kFlush{0.92f, 0.22f, 0.24f, 0.75f};
constexpr float kFlushSpread = 0.9f;
constexpr float kHeadScale = 1.4f;        // a pulled head reads from arm's length
constexpr int kFlatheadSections = 2;      // a flathead plug is one or two sections
constexpr Vec2 kFlatheadBox{0.7f, 0.5f};  // pore units: what the tools find

// The strip, world units: the body over its rest, the lower part tucked under it until it rolls
// out below, and the mask over the skin the rolled-out strip lies on.
constexpr Vec3 kStripBodyAt{0, 0.1f, 0};
constexpr Vec3 kStripBottomRest{0, 0.2f, 0};
constexpr Vec3 kStripBottomCloth{0, 0.35f, 0};  // its top tucks under the body's lower edge
constexpr Vec3 kStripMaskRest{0, 0.9f, 0};
constexpr Vec3 kPullStart{0, 0.95f, 0};
constexpr Vec3 kPullEnd{0, 1.5f, 0};
constexpr Vec2 kStripMaskSize{1.75f, 2.25f};
constexpr int kCaughtMarks = 6;  // more than the strip lays on at once
constexpr float kMarkScale = 1.1f;

// The vacuum, world units about its pivot, 1.32 above the nozzle's mouth.
constexpr float kVacuumSpeed = 9;
// Its reach about the pivot: the nozzle's rim and the reddened patch below, the handle above, and
// over the handle the bars at the top of the screen.
constexpr float kVacuumHalfWidth = 0.65f;
constexpr float kVacuumBelow = 1.5f;
constexpr float kVacuumAbove = 4.6f;
constexpr Rgba kRedness{0.95f, 0.18f, 0.2f, 0.9f};
constexpr float kRednessSpread = 1.5f;  // the reddened patch reaches out beyond the rim
constexpr Vec3 kMouth{0, -1.32f, 0};
constexpr float kMouthRadius = 0.32f;
constexpr Vec3 kSinkAt{0, -0.6f, 0};  // at the top of the clear cup: a plug is seen going up
constexpr float kSinkRadius = 0.22f;
constexpr float kSuction = 60;  // pulls harder than gravity from anywhere in the radius
constexpr float kSuctionRadius = 3.2f;
constexpr float kSuctionDrag = 3;

// Tools draw over the pores, the redness under the vacuum.
constexpr int kRednessOrder = 0;
constexpr int kToolOrder = 1;
constexpr int kTabOrder = 2;

// Thrown plugs and bursts in flight at once: a pop every second or so with either tool.
std::vector<ObjectPooler::Pool> FlatheadPools() {
    return {
        {PoolTag::EffectSqueezeStatic, BuildEffectSqueezeStatic, 4},
        {PoolTag::DirtPop, BuildDirtPop, 6},
    };
}

SceneObject* BuildFlathead(Engine& engine, Vec3 at, int index) {
    SceneObject* root = engine.CreateObject("Flathead" + std::to_string(index));
    root->tag = Tag::Flathead;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Flathead));
    root->SetPosition(at);
    root->localScale = {kPoreScale, kPoreScale, 1};
    root->AddComponent<SortingGroup>();
    auto* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = kFlatheadBox;
    auto* flathead = root->AddComponent<FlatheadControl>();
    MakeSprite(engine, "Skin", art::kFlatheadPore, root);
    flathead->flush = MakeSprite(engine, "Flush", art::kVacuumRedness, root, {},
                                 SortingLayer::Default, kFlushOrder);
    flathead->flush->localScale = {kFlushSpread, kFlushSpread, 1};
    flathead->flush->SetActive(false);
    flathead->flushColor = kFlush;
    flathead->hole =
        MakeSprite(engine, "Hole", art::kFlatheadHole, root, {}, SortingLayer::Default, kHoleOrder);

    SceneObject* plug = engine.CreateObject("EffectSqueeze", root);
    auto* effect = plug->AddComponent<EffectSqueeze>();
    effect->pore = root;
    // The flathead's tables are stored with its template: the blackhead's serve.
    effect->InitializeSqueezeEffect();
    for (int t = 0; t < art::kSectionTypes; ++t) {
        effect->topSprites.push_back(GetSprite(ArtName(art::kFlatTip, t)));
        effect->bodySprites.push_back(GetSprite(ArtName(art::kFlatBody, t)));
    }
    for (int i = 0; i < kFlatheadSections; ++i) {
        SceneObject* section =
            MakeSprite(engine, "Section" + std::to_string(i), ArtName(art::kFlatTip, 0), plug, {},
                       SortingLayer::Default, kPlugOrder);
        section->ReserveChildren(1);
        effect->parts.push_back(section);
    }
    // The skin in front of the buried plug goes with the plug, so that a head pulled out below the
    // opening shows once the plug is gone.
    AddSkinMask(engine.CreateObject("SkinMask", plug));
    flathead->effectSqueeze = plug;
    // Room for a pulled-out head, handed over by the strip during play.
    root->ReserveChildren(root->children().size() + 1);
    return root;
}

PorestripControl* BuildStrip(Engine& engine) {
    SceneObject* root = engine.CreateObject("PoreStrip");
    root->SetPosition(kStripRest);
    auto* strip = root->AddComponent<PorestripControl>();
    strip->rolloutPosition = {0, kStripOnSkinY, 0};
    strip->poreLayerMask = PhysicsLayers::GetMask({Layer::Flathead});
    strip->pullStartPosition = kPullStart;
    strip->pullEndPosition = kPullEnd;
    strip->parkPosition = kStripRest;
    strip->stripBottom = engine.CreateObject("StripBottom", root);
    strip->stripBottom->localPosition = kStripBottomRest;
    MakeSprite(engine, "StripBottomCloth", art::kStripBottom, strip->stripBottom, kStripBottomCloth,
               SortingLayer::Tools, kToolOrder);
    MakeSprite(engine, "StripBody", art::kStripBody, root, kStripBodyAt, SortingLayer::Tools,
               kToolOrder);
    strip->puller = MakeSprite(engine, "Puller", art::kStripTab, root, kPullStart,
                               SortingLayer::Tools, kTabOrder);
    strip->stripMask = engine.CreateObject("StripMask", root);
    strip->stripMask->localPosition = kStripMaskRest;
    strip->stripMask->AddComponent<SpriteMask>()->SetBox(kStripMaskSize);
    // What a catch leaves under the strip: the plugs, pulled out with it.
    for (int i = 0; i < kCaughtMarks; ++i) {
        SceneObject* mark = MakeSprite(engine, "Caught" + std::to_string(i),
                                       ArtName(art::kFlatTip, i % art::kSectionTypes), root, {},
                                       SortingLayer::Tools, kTabOrder);
        mark->localScale = {kMarkScale, kMarkScale, 1};
        strip->caughtMarks.push_back(mark);
    }
    for (int i = 0; i < art::kPulledHeadCount; ++i) {
        SceneObject* head =
            MakeSprite(engine, "PulledHead" + std::to_string(i), ArtName(art::kPulledHead, i),
                       nullptr, {}, SortingLayer::Default, kHeadOrder);
        head->localScale = {kPoreScale * kHeadScale, kPoreScale * kHeadScale, 1};
        strip->pulledHeads.push_back(head);
    }
    return strip;
}

VacuumControl* BuildVacuum(Engine& engine) {
    SceneObject* root = engine.CreateObject("Vacuum");
    root->tag = Tag::Vacuum;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Vacuum));
    root->SetPosition(kVacuumRest);
    auto* vacuum = root->AddComponent<VacuumControl>();
    vacuum->moveSpeed = kVacuumSpeed;
    vacuum->rednessColor = kRedness;
    vacuum->parkPosition = kVacuumRest;
    vacuum->halfWidth = kVacuumHalfWidth;
    vacuum->reachBelow = kVacuumBelow;
    vacuum->reachAbove = kVacuumAbove;
    auto* mouth = root->AddComponent<CircleCollider2D>();
    mouth->isTrigger = true;
    mouth->radius = kMouthRadius;
    mouth->offset = kMouth.xy();
    SceneObject* redness = MakeSprite(engine, "Redness", art::kVacuumRedness, root, kMouth,
                                      SortingLayer::Tools, kRednessOrder);
    redness->localScale = {kRednessSpread, kRednessSpread, 1};
    vacuum->redness = SpriteOf(redness);
    MakeSprite(engine, "VacuumBody", art::kVacuum, root, {}, SortingLayer::Tools, kToolOrder);

    SceneObject* sink = engine.CreateObject("Sink", root);
    sink->SetLayer(PhysicsLayers::NameToLayer(Layer::Vacuum));
    sink->localPosition = kSinkAt;
    sink->AddComponent<CircleCollider2D>()->radius = kSinkRadius;
    sink->AddComponent<VacObjKiller>();

    // The field is its own object at the top level, kept at the vacuum by the vacuum itself.
    vacuum->vacuumForce = engine.CreateObject("VacuumForce");
    vacuum->vacuumForce->SetPosition(kVacuumRest);
    auto* field = vacuum->vacuumForce->AddComponent<PointField2D>();
    field->force = kSuction;
    field->radius = kSuctionRadius;
    field->drag = kSuctionDrag;
    field->layerMask = PhysicsLayers::GetMask({Layer::VacuumableBody});
    return vacuum;
}

SceneObject* BuildCamera(Engine& engine) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition({0, 0, -10});
    o->AddComponent<Camera>();
    o->AddComponent<CameraFlatheads>();
    SceneObject* sky = nullptr;
    BuildSkin(engine, sky);
    // The near skin with a line of ground under each row, for what the flatheads throw off.
    MakeGroundTile(engine);
    return o;
}

// The tool buttons under the hub's bar, a hint line under them, and the cover of a refill.
void BuildToolBar(Engine& engine, SceneFlatheads* scene) {
    using namespace menu;
    Builder b(engine);
    SceneObject* root = b.Stretched("FlatheadUi", nullptr)->object;
    UiImage* cover = b.Stretched("refillCover", root)->object->AddComponent<UiImage>();
    cover->sprite = GetSprite(art::kUiFade);
    cover->object->SetActive(false);
    scene->refillCover = cover;
    SceneObject* bar = b.Element("toolBar", root, {0, -300}, {1080, 140}, {0.5f, 1})->object;
    scene->btnPoreStrip =
        b.Button("btnPoreStrip", bar, art::kUiButton, {-170, 0}, 310, "Strip", 52, [scene] {
             scene->TakeTool(true);
         })->GetComponent<UiImage>();
    scene->btnVacuum =
        b.Button("btnVacuum", bar, art::kUiButton, {170, 0}, 310, "Vacuum", 52, [scene] {
             scene->TakeTool(false);
         })->GetComponent<UiImage>();
    scene->toolPicked = GetSprite(art::kUiButton);
    scene->toolOther = GetSprite(art::kUiButtonAlt);
    // One line each, on a band that reads over the sky and the skin alike.
    auto hint = [&](const char* name, const char* text) {
        UiImage* band = b.Image(name, bar, art::kUiProgressBack, {0, -125}, 1.35f);
        band->raycastTarget = false;
        b.Text(std::string("txt") + name, band->object, text, {0, 0}, {900, 80}, 36, kWhite, true);
        band->object->SetActive(false);
        return band->object;
    };
    scene->stripHint = hint("stripHint", "Drag the strip down, then pull it up");
    scene->vacuumHint = hint("vacuumHint", "Drag the vacuum over a flathead");
}

}  // namespace

void BuildFlatheadScene(Engine& engine) {
    BuildCamera(engine);
    engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>()->pools = FlatheadPools();
    auto* scene = engine.CreateObject("SceneFlatheads")->AddComponent<SceneFlatheads>();
    int index = 0;
    for (float y : kHeights)
        for (float x : kColumns)
            scene->flatheads.push_back(BuildFlathead(engine, {x, y, 0}, index++));
    scene->strip = BuildStrip(engine);
    scene->vacuum = BuildVacuum(engine);
    scene->vacuum->object->SetActive(false);
    BuildToolBar(engine, scene);
}

}  // namespace sq
