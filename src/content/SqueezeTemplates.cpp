#include "content/SqueezeTemplates.h"

#include <cmath>
#include <string>

#include "base/Names.h"
#include "content/Art.h"
#include "content/Kit.h"
#include "content/PoreTemplates.h"
#include "content/Sprites.h"
#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SortingGroup.h"
#include "core/SpriteMask.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueeze.h"
#include "effects/EffectSqueezeBody.h"
#include "effects/EffectSqueezeStatic.h"
#include "effects/Splatter.h"
#include "pores/BlackheadControl.h"

namespace sq {

namespace {

// Drawing order inside a blackhead, back to front: skin, opening, plug. The thrown plug draws
// over the pores of its row.
constexpr int kHoleOrder = 1;
constexpr int kPlugOrder = 2;
constexpr int kThrownOrder = 3;

// The attachment rides the crest at this height at rest; the opening and plug hang below it at
// the fan's centre, where the static blackhead has its opening.
constexpr float kCrestRest = BlackheadControl::kAttachmentReach * 0.5f;
constexpr Vec3 kOpeningMount{0, -kCrestRest, 0};

// The skin in front of the buried plug, pore units about the opening's centre: all of it from
// well beside and below the plug's deepest start to the opening's lower rim, and beside the
// opening up to above the plug's reach. A section under the skin shows only through the opening.
constexpr float kSkinHalfWidth = 0.75f;
constexpr float kSkinBottom = -0.75f;
constexpr float kSkinTop = 0.75f;
constexpr int kRimChords = 6;  // straight pieces along the opening's lower rim

// A section's body, pore units: what the thrown copy collides with.
constexpr Vec2 kSectionBox{0.18f, 0.36f};
// A popped plug is a firm little lump: it hops out and drops back onto the skin beside its pore,
// lies there a moment and is gone.
constexpr float kPlugGravity = 3.5f;
constexpr float kPlugLowest = -0.3f, kPlugHighest = 0.2f, kPlugSlide = 0.02f;

// The plug is drawn as one mesh along its sections; their own sprites only carry its layer and
// fade. The live plug's mesh starts in the opening, just below its middle.
constexpr float kPlugCutY = -0.03f;

EffectSqueezeBody* AddPlugBody(Engine& engine, SceneObject* parent,
                               const std::vector<SceneObject*>& sections, float cutY, int order) {
    SceneObject* o = engine.CreateObject("PlugBody", parent);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->texture = GetSprite(art::kPlugSkin)->texture;
    mesh->sortingOrder = order;
    auto* body = o->AddComponent<EffectSqueezeBody>();
    body->parts = sections;
    body->look = GetSprite(art::kPlugSkin);
    body->cutY = cutY;
    body->Reserve();
    for (SceneObject* section : sections) SpriteOf(section)->enabled = false;
    return body;
}

SceneObject* Section(Engine& engine, SceneObject* parent, int index, std::string_view look,
                     int order) {
    return MakeSprite(engine, "Section" + std::to_string(index), look, parent, {},
                      SortingLayer::Default, order);
}

}  // namespace

void AddSkinMask(SceneObject* skin) {
    auto piece = [skin](std::vector<Vec2> points) {
        skin->AddComponent<SpriteMask>()->points = std::move(points);
    };
    const Vec2 r = kPlugOpening;
    piece({{-kSkinHalfWidth, kSkinBottom},
           {-r.x, kSkinBottom},
           {-r.x, kSkinTop},
           {-kSkinHalfWidth, kSkinTop}});
    piece({{r.x, kSkinBottom},
           {kSkinHalfWidth, kSkinBottom},
           {kSkinHalfWidth, kSkinTop},
           {r.x, kSkinTop}});
    auto rim = [r](int i) {
        float x = -r.x + 2 * r.x * static_cast<float>(i) / kRimChords;
        float u = x / r.x;
        return Vec2{x, -r.y * std::sqrt(std::fmax(0.0f, 1 - u * u))};
    };
    for (int i = 0; i < kRimChords; ++i) {
        Vec2 a = rim(i), b = rim(i + 1);
        piece({{a.x, kSkinBottom}, {b.x, kSkinBottom}, b, a});
    }
}

SceneObject* BuildBlackhead(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::Blackhead);
    root->tag = PoolTag::Blackhead;
    root->SetLayer(PhysicsLayers::NameToLayer(Layer::Pore));
    root->localScale = {kPoreScale, kPoreScale, 1};
    root->AddComponent<MeshRenderer>()->texture = GetSprite(art::kPoreSkinBlackhead)->texture;
    root->AddComponent<SortingGroup>();
    auto* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1.6f, 1.0f};

    auto* blackhead = root->AddComponent<BlackheadControl>();
    blackhead->holeSprites = {GetSprite(art::kBlackheadOpening0),
                              GetSprite(art::kBlackheadOpening1)};
    SceneObject* crest = engine.CreateObject("Crest", root);
    crest->localPosition = {0, kCrestRest, 0};
    blackhead->attachment = crest;
    blackhead->hole = MakeSprite(engine, "Hole", art::kBlackheadOpening0, crest, kOpeningMount,
                                 SortingLayer::Default, kHoleOrder);
    AddPoreVariety(root, blackhead->hole, false);
    blackhead->holePopped = MakeSprite(engine, "HolePopped", art::kBlackheadHole, crest,
                                       kOpeningMount, SortingLayer::Default, kHoleOrder);

    SceneObject* plug = engine.CreateObject("EffectSqueeze", crest);
    plug->localPosition = kOpeningMount;
    auto* effect = plug->AddComponent<EffectSqueeze>();
    effect->pore = root;
    for (int t = 0; t < art::kSectionTypes; ++t) {
        effect->topSprites.push_back(GetSprite(ArtName(art::kPlugTip, t)));
        effect->bodySprites.push_back(GetSprite(ArtName(art::kPlugBody, t)));
    }
    for (int i = 0; i < kPlugSections; ++i)
        effect->parts.push_back(Section(engine, plug, i, ArtName(art::kPlugTip, 0), kPlugOrder));
    // Each section carries at most the one before it.
    for (SceneObject* section : effect->parts) section->ReserveChildren(1);
    AddPlugBody(engine, plug, effect->parts, kPlugCutY, kPlugOrder);
    blackhead->effectSqueeze = plug;
    return root;
}

SceneObject* BuildEffectSqueezeStatic(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::EffectSqueezeStatic);
    root->tag = PoolTag::EffectSqueezeStatic;
    // Unscaled, so a section's local placement is its offset in the world; the sections take the
    // pore's scale themselves, as the live ones have it.
    root->AddComponent<Rigidbody2D>();
    auto* copy = root->AddComponent<EffectSqueezeStatic>();
    for (int i = 0; i < kPlugSections; ++i) {
        SceneObject* section = Section(engine, root, i, ArtName(art::kPlugBody, 0), kThrownOrder);
        section->localScale = {kPoreScale, kPoreScale, 1};
        section->AddComponent<BoxCollider2D>()->size = kSectionBox;
        copy->parts.push_back(section);
    }
    return root;
}

SceneObject* BuildThrownPlug(Engine& engine) {
    SceneObject* root = BuildEffectSqueezeStatic(engine);
    root->GetComponent<Rigidbody2D>()->gravityScale = kPlugGravity;
    auto* copy = root->GetComponent<EffectSqueezeStatic>();
    const std::vector<SceneObject*>& sections = copy->parts;
    copy->body = AddPlugBody(engine, root, sections, EffectSqueezeBody::kNoCut, kThrownOrder);
    // The copy is unscaled; its sections take the pore's scale themselves, and so does the body.
    copy->body->object->localScale = {kPoreScale, kPoreScale, 1};
    auto* splat = root->AddComponent<Splatter>();
    splat->lowest = kPlugLowest;
    splat->highest = kPlugHighest;
    splat->slide = kPlugSlide;
    for (SceneObject* section : sections) splat->sprites.push_back(SpriteOf(section));
    return root;
}

}  // namespace sq
