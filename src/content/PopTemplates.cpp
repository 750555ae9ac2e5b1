#include "content/PopTemplates.h"

#include <string>
#include <vector>

#include "base/Names.h"
#include "content/Art.h"
#include "content/Kit.h"
#include "content/PoreTemplates.h"
#include "content/Sprites.h"
#include "core/BoxCollider2D.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SortingGroup.h"
#include "effects/EffectPop.h"
#include "effects/EffectPopStatic.h"
#include "effects/EffectPopWeb.h"
#include "effects/ObjectExploder.h"
#include "effects/Splatter.h"
#include "pores/PimpleControl.h"
#include "pores/PimpleFlush.h"

namespace sq {

namespace {

// Drawing order inside a pimple, back to front: skin, burst head, head, the goo's strands, goo.
// Thrown goo and dirt draw over the pores of their row.
constexpr int kHoleOrder = 1;
constexpr int kHeadOrder = 2;
constexpr int kRopeOrder = 3;
constexpr int kGooOrder = 4;
constexpr int kDirtOrder = 5;

// Everything of the head rides the crest: the head itself (the closed opening, so it vanishes
// when the pimple bursts), the burst head left in its place and the goo, which wells out of it.
// The head sits a little down into the crest so its foot meets the dome.
constexpr Vec3 kCrestRest{0, 0.5f, 0};
constexpr Vec3 kHeadMount{0, -0.08f, 0};
// The pimple places the burst head 0.12 below its parent; lifting the parent by as much puts
// it on the crest.
constexpr Vec3 kBurstMount{0, 0.12f - 0.06f, 0};
constexpr Vec3 kGooMount{0, -0.03f, 0};
// Each new blob shoves the last one out by about half a blob, so the goo wells up as one
// crowded mass (its strands joining the blobs) rather than a string of beads.
constexpr float kGooSize = 0.55f;

// A burst that rises a pore's height or two and spreads about two pores wide.
constexpr Vec2 kDirtMinSpeed{-3.0f, 2.0f};
constexpr Vec2 kDirtMaxSpeed{3.0f, 6.5f};
constexpr float kDirtSpin = 540;
constexpr float kDirtMinSize = 0.9f;
constexpr float kDirtMaxSize = 1.5f;
constexpr float kDirtRadius = 0.045f;  // the dirt art's body, world units at scale 1
constexpr float kDirtMass = 0.02f;
constexpr float kDirtDrag = 0.3f;
// Thrown goo and dirt land around the pore, above the row's ground line, so nothing lies in a
// line on it; the goo's blobs have no colliders, so a clump that lands turned over does not
// catch on the line either. Landed goo runs down the
// skin; dry dirt barely creeps.
constexpr float kGooLowest = -0.45f, kGooHighest = 0.05f, kGooSlide = 0.05f;
// Dirt scatters over the skin's depth: a piece that flies high comes down on the far skin, one
// that stays low drops in front of the pore.
constexpr float kDirtLowest = -0.8f, kDirtHighest = 1.1f, kDirtSlide = 0.015f;
// Heavy and wet, the goo drops back within a pore's height or two instead of sailing off, and
// spreads where it lands. Dirt falls a little faster than in air alone, so a burst is down before
// it fades.
constexpr float kGooGravity = 4.5f;
constexpr float kGooDrag = 1.5f;
constexpr float kGooSmear = 0.35f;
// The goo is not flung: it slumps off the opening, barely rising, sags to one side with a slow
// turn and drops onto the skin beside the pore.
constexpr ThrowSpeeds kGooThrow{{-0.6f, 2}, {0.6f, 3.5f}, 25};
constexpr float kDirtGravity = 1.6f;

// Strands of goo between the blobs, under them.
void AddGooWeb(Engine& engine, SceneObject* parent, const std::vector<SceneObject*>& blobs) {
    SceneObject* o = engine.CreateObject("Web", parent);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->texture = GetSprite(ArtName(art::kGoo, 0))->texture;
    mesh->sortingOrder = kRopeOrder;
    auto* web = o->AddComponent<EffectPopWeb>();
    web->parts = blobs;
    web->Reserve();
}

SceneObject* GooBlob(Engine& engine, SceneObject* parent, int index) {
    return MakeSprite(engine, "Goo" + std::to_string(index), ArtName(art::kGoo, index), parent, {},
                      SortingLayer::Default, kGooOrder);
}

}  // namespace

SceneObject* BuildPimple(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::Pimple);
    root->tag = PoolTag::Pimple;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Pore));
    root->localScale = {kPoreScale, kPoreScale, 1};
    root->AddComponent<MeshRenderer>()->texture = GetSprite(art::kPoreSkinPimple)->texture;
    root->AddComponent<SortingGroup>();
    auto* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1.6f, 1.0f};

    auto* pimple = root->AddComponent<PimpleControl>();
    SceneObject* crest = engine.CreateObject("Crest", root);
    crest->localPosition = kCrestRest;
    pimple->attachment = crest;
    pimple->hole = MakeSprite(engine, "Head", art::kPimpleHead, crest, kHeadMount,
                              SortingLayer::Default, kHeadOrder);
    AddPoreVariety(root, pimple->hole, false);
    // The burst head and the goo follow the crest without its slight turn, so thrown goo leaves
    // level.
    auto* flush = root->AddComponent<PimpleFlush>();
    flush->shine =
        MakeSprite(engine, "Shine", art::kPimpleShine, root, {}, SortingLayer::Default, kHoleOrder);
    SceneObject* ride = engine.CreateObject("CrestRide", root);
    ride->localPosition = kCrestRest;
    flush->crestRide = ride;
    SceneObject* burst = engine.CreateObject("Burst", ride);
    burst->localPosition = kBurstMount;
    pimple->holePopped = MakeSprite(engine, "HolePopped", art::kPimpleHole, burst, {},
                                    SortingLayer::Default, kHoleOrder);

    SceneObject* goo = engine.CreateObject("EffectPop", ride);
    goo->localPosition = kGooMount;
    auto* effect = goo->AddComponent<EffectPop>();
    effect->gooSize = kGooSize;
    effect->pimple = root;
    for (int i = 0; i < kGooBlobs; ++i) effect->parts.push_back(GooBlob(engine, goo, i));
    AddGooWeb(engine, goo, effect->parts);
    // A blob may come to carry all the others; room for them now keeps play free of allocation.
    for (SceneObject* blob : effect->parts) blob->ReserveChildren(kGooBlobs - 1);
    pimple->effectPop = goo;
    return root;
}

SceneObject* BuildEffectPopStatic(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::EffectPopStatic);
    root->tag = PoolTag::EffectPopStatic;
    // The live goo's own scale, so the copy matches it blob for blob.
    root->localScale = {kPoreScale, kPoreScale, 1};
    auto* body = root->AddComponent<Rigidbody2D>();
    body->gravityScale = kGooGravity;
    body->drag = kGooDrag;
    auto* copy = root->AddComponent<EffectPopStatic>();
    copy->speeds = kGooThrow;
    auto* splat = root->AddComponent<Splatter>();
    splat->lowest = kGooLowest;
    splat->highest = kGooHighest;
    splat->slide = kGooSlide;
    splat->smear = kGooSmear;
    for (int i = 0; i < kGooBlobs; ++i) {
        SceneObject* blob = GooBlob(engine, root, i);
        copy->parts.push_back(blob);
        splat->sprites.push_back(SpriteOf(blob));
    }
    AddGooWeb(engine, root, copy->parts);
    return root;
}

SceneObject* BuildDirtPop(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::DirtPop);
    root->tag = PoolTag::DirtPop;
    auto* exploder = root->AddComponent<ObjectExploder>();
    exploder->minSpeed = kDirtMinSpeed;
    exploder->maxSpeed = kDirtMaxSpeed;
    exploder->minAngleVel = -kDirtSpin;
    exploder->maxAngleVel = kDirtSpin;
    exploder->minSize = kDirtMinSize;
    exploder->maxSize = kDirtMaxSize;
    for (int t = 0; t < art::kDirtCount; ++t)
        exploder->dirtSprites.push_back(GetSprite(ArtName(art::kDirt, t)));
    for (int i = 0; i < kDirtPieces; ++i) {
        SceneObject* piece = MakeSprite(engine, "Dirt" + std::to_string(i), ArtName(art::kDirt, 1),
                                        root, {}, SortingLayer::Default, kDirtOrder);
        piece->tag = Tag::Dirt;  // the vacuum takes these
        auto* body = piece->AddComponent<Rigidbody2D>();
        body->mass = kDirtMass;
        body->drag = kDirtDrag;
        body->gravityScale = kDirtGravity;
        piece->AddComponent<CircleCollider2D>()->radius = kDirtRadius;
        auto* splat = piece->AddComponent<Splatter>();
        splat->lowest = kDirtLowest;
        splat->highest = kDirtHighest;
        splat->slide = kDirtSlide;
        splat->sprites.push_back(SpriteOf(piece));
        exploder->explodeObjects.push_back(piece);
    }
    return root;
}

}  // namespace sq
