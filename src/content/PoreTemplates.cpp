#include "content/PoreTemplates.h"

#include <string>
#include <vector>

#include "base/Names.h"
#include "content/Art.h"
#include "content/Kit.h"
#include "content/Sprites.h"
#include "core/BoxCollider2D.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SortingGroup.h"
#include "effects/EffectHair.h"
#include "effects/EffectHairStatic.h"
#include "effects/Splatter.h"
#include "level/StaticObject.h"
#include "pores/HairControl.h"
#include "pores/PoreVariety.h"

namespace sq {

namespace {

constexpr int kHairSegments = 4;
// Drawing order inside a hair pore, back to front: skin, strand, the opening's lip over its foot.
constexpr int kHairOrder = 2;
constexpr int kOpeningOrder = 3;
// The hair's root on the skin at rest.
constexpr Vec3 kHairRootAt{0, 0.28f, 0};
// A pulled strand grows longer and thinner.
constexpr Vec3 kHairGrowSize{0.8f, 1.35f, 1};
// The flying hair's body: light, slowed by the air, so it sails up a little and drifts down.
constexpr float kFlyingHairMass = 0.01f;
// A plucked hair hops up about a pore's height toward its lean, tumbling over, and drops back
// onto the skin: it stays on screen below the bar at every window shape.
constexpr float kFlyingHairDrag = 2.5f;
constexpr float kFlyingHairGravity = 2.5f;
constexpr ThrowSpeeds kFlyingHairThrow{{3, 5}, {6, 8}, 300};
constexpr float kHairPartRadius = 0.03f;  // pore units, at the middle of each part

// A pore's root: tag, touch collider on "Pore", the pore scale.
SceneObject* PoreRoot(Engine& engine, const char* tag, std::string_view look) {
    SceneObject* root = MakeSprite(engine, tag, look, nullptr);
    root->tag = tag;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Pore));
    root->localScale = {kPoreScale, kPoreScale, 1};
    auto* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1.6f, 1.0f};
    return root;
}

// A strand of root, segments and tip, each part one joint above the last; `parts` receives them
// root first.
SceneObject* HairStrand(Engine& engine, SceneObject* parent, std::vector<SceneObject*>& parts) {
    SceneObject* strand = engine.CreateObject("HairStrand", parent);
    SceneObject* part =
        MakeSprite(engine, "Root", art::kHairRoot, strand, {}, SortingLayer::Default, kHairOrder);
    parts.push_back(part);
    for (int i = 0; i < kHairSegments; ++i) {
        part = MakeSprite(engine, "Segment" + std::to_string(i), art::kHairSegment, part,
                          {0, art::kHairPartLength, 0}, SortingLayer::Default, kHairOrder);
        parts.push_back(part);
    }
    parts.push_back(MakeSprite(engine, "Tip", art::kHairTip, part, {0, art::kHairPartLength, 0},
                               SortingLayer::Default, kHairOrder));
    return strand;
}

SceneObject* StaticPore(SceneObject* root, const char* objType, SceneObject* filling,
                        SceneObject* second) {
    // The filling of a pimple or blackhead is its head; a hair's is its strand.
    AddPoreVariety(root, objType == Kind::Hair ? nullptr : filling, objType == Kind::Hair);
    auto* so = root->AddComponent<StaticObject>();
    so->objType = objType;
    so->effectAttachments = {filling, second};
    return root;
}

}  // namespace

void AddPoreVariety(SceneObject* root, SceneObject* head, bool turns) {
    auto* variety = root->AddComponent<PoreVariety>();
    variety->head = head;
    // A live blackhead's opening and a live pimple's goo stay upright, so their static twins do
    // too; only hairs lean.
    if (!turns) variety->turn = 0;
}

SceneObject* BuildPimpleStatic(Engine& engine) {
    SceneObject* root = PoreRoot(engine, PoolTag::PimpleStatic, art::kPimpleStatic);
    // The head sits down into the crest of the bump, as on the live pimple at rest.
    SceneObject* head =
        MakeSprite(engine, "Head", art::kPimpleHead, root, {0, 0.42f, 0}, SortingLayer::Default, 1);
    SceneObject* emptied = MakeSprite(engine, "Emptied", art::kPimpleEmptied, root, {0, 0.44f, 0},
                                      SortingLayer::Default, 1);
    return StaticPore(root, Kind::Pimple, head, emptied);
}

SceneObject* BuildBlackheadStatic(Engine& engine) {
    SceneObject* root = PoreRoot(engine, PoolTag::BlackheadStatic, art::kBlackheadStatic);
    SceneObject* filling =
        MakeSprite(engine, "Filling", art::kBlackheadFilling, root, {}, SortingLayer::Default, 1);
    SceneObject* emptied =
        MakeSprite(engine, "Emptied", art::kBlackheadEmptied, root, {}, SortingLayer::Default, 1);
    return StaticPore(root, Kind::Blackhead, filling, emptied);
}

SceneObject* BuildHairStatic(Engine& engine) {
    SceneObject* root = PoreRoot(engine, PoolTag::HairStatic, art::kHairPoreStatic);
    auto* hair = engine.CreateObject("Hair", root)->AddComponent<EffectHairStatic>();
    hair->object->localPosition = kHairRootAt;
    HairStrand(engine, hair->object, hair->parts);
    SceneObject* opening = MakeSprite(engine, "Opening", art::kHairOpening, root, kHairRootAt,
                                      SortingLayer::Default, kOpeningOrder);
    return StaticPore(root, Kind::Hair, hair->object, opening);
}

SceneObject* BuildHair(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::Hair);
    root->tag = PoolTag::Hair;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Pore));
    root->localScale = {kPoreScale, kPoreScale, 1};
    root->AddComponent<MeshRenderer>()->texture = GetSprite(art::kPoreSkinHair)->texture;
    root->AddComponent<SortingGroup>();
    auto* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1.6f, 1.0f};

    AddPoreVariety(root, nullptr, true);
    auto* pore = root->AddComponent<HairControl>();
    // The strand and the opening ride the crest together, so the hair stays in its pore.
    pore->attachment = engine.CreateObject("Attachment", root);
    pore->attachment->localPosition = kHairRootAt;
    auto* strand = engine.CreateObject("Hair", pore->attachment)->AddComponent<EffectHair>();
    strand->growSize = kHairGrowSize;
    HairStrand(engine, strand->object, strand->parts);
    pore->effectHair = strand->object;
    pore->hole = MakeSprite(engine, "Opening", art::kHairOpening, pore->attachment, {},
                            SortingLayer::Default, kOpeningOrder);
    return root;
}

SceneObject* BuildEffectHairStatic(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::EffectHairStatic);
    root->tag = PoolTag::EffectHairStatic;
    auto* body = root->AddComponent<Rigidbody2D>();
    body->mass = kFlyingHairMass;
    body->drag = kFlyingHairDrag;
    body->gravityScale = kFlyingHairGravity;
    auto* hair = root->AddComponent<EffectHairStatic>();
    hair->speeds = kFlyingHairThrow;
    auto* splat = root->AddComponent<Splatter>();
    // Placing scales the root by the hair's length; the strand under it keeps the pore scale, so
    // the copy matches the plucked strand.
    SceneObject* strand = HairStrand(engine, root, hair->parts);
    strand->localScale = {kPoreScale, kPoreScale, 1};
    for (SceneObject* part : hair->parts) {
        auto* c = part->AddComponent<CircleCollider2D>();
        c->radius = kHairPartRadius;
        c->offset = {0, art::kHairPartLength * 0.5f};
        splat->sprites.push_back(SpriteOf(part));
    }
    return root;
}

}  // namespace sq
