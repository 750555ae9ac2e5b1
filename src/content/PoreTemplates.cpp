#include "content/PoreTemplates.h"

#include <string>

#include "content/Art.h"
#include "content/Kit.h"
#include "core/BoxCollider2D.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "effects/EffectHairStatic.h"
#include "level/StaticObject.h"
#include "pores/HairControl.h"
#include "shell/Names.h"

namespace sq {

namespace {

constexpr int kHairSegments = 4;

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

// A strand of root, segments and tip, each part one joint above the last.
SceneObject* HairStrand(Engine& engine, SceneObject* parent) {
    SceneObject* strand = engine.CreateObject("HairStrand", parent);
    SceneObject* part =
        MakeSprite(engine, "Root", art::kHairRoot, strand, {}, SortingLayer::Default, 2);
    for (int i = 0; i < kHairSegments; ++i)
        part = MakeSprite(engine, "Segment" + std::to_string(i), art::kHairSegment, part,
                          {0, art::kHairPartLength, 0}, SortingLayer::Default, 2);
    MakeSprite(engine, "Tip", art::kHairTip, part, {0, art::kHairPartLength, 0},
               SortingLayer::Default, 2);
    return strand;
}

SceneObject* StaticPore(SceneObject* root, const char* objType, SceneObject* filling,
                        SceneObject* second) {
    auto* so = root->AddComponent<StaticObject>();
    so->objType = objType;
    so->effectAttachments = {filling, second};
    return root;
}

}  // namespace

SceneObject* BuildPimpleStatic(Engine& engine) {
    SceneObject* root = PoreRoot(engine, PoolTag::PimpleStatic, art::kPimpleStatic);
    // The head sits down into the crest of the bump, as on the live pimple at rest.
    SceneObject* head =
        MakeSprite(engine, "Head", art::kPimpleHead, root, {0, 0.42f, 0}, SortingLayer::Default, 1);
    SceneObject* emptied =
        MakeSprite(engine, "Emptied", art::kPimpleEmptied, root, {}, SortingLayer::Default, 1);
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
    SceneObject* strand = HairStrand(engine, root);
    strand->localPosition = {0, 0.28f, 0};
    strand->AddComponent<EffectHairStatic>();
    SceneObject* opening = MakeSprite(engine, "Opening", art::kHairOpening, root, {0, 0.28f, 0},
                                      SortingLayer::Default, 3);
    return StaticPore(root, Kind::Hair, strand, opening);
}

SceneObject* BuildHair(Engine& engine) {
    SceneObject* root = PoreRoot(engine, PoolTag::Hair, art::kHairPoreStatic);
    HairStrand(engine, root)->localPosition = {0, 0.28f, 0};
    MakeSprite(engine, "Opening", art::kHairOpening, root, {0, 0.28f, 0}, SortingLayer::Default, 3);
    root->AddComponent<HairControl>();
    return root;
}

SceneObject* BuildEffectHairStatic(Engine& engine) {
    SceneObject* root = engine.CreateObject(PoolTag::EffectHairStatic);
    root->tag = PoolTag::EffectHairStatic;
    root->localScale = {kPoreScale, kPoreScale, 1};
    root->AddComponent<Rigidbody2D>();
    HairStrand(engine, root);
    root->AddComponent<EffectHairStatic>();
    return root;
}

}  // namespace sq
