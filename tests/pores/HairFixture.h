#pragma once
// The "Pluck" level in-process, and a live hair pore taken from its pool the way a touch takes
// one: over a static hair, whose drawing it takes over.
#include "core/Engine.h"
#include "effects/EffectHair.h"
#include "effects/EffectHairStatic.h"
#include "level/StaticObject.h"
#include "pores/HairControl.h"
#include "support/LevelFixture.h"

namespace sq {

class HairFixture : public LevelFixture {
public:
    static constexpr int kRow = 2;
    static constexpr Vec3 kAt{0, -10, 0};  // below the laid-out sets, out of their way

    void SetUp() override {
        LevelFixture::SetUp();
        engine.prefs().SetInt("THair", 1);  // a plain set, no tutorial
        EnterLevel(1);
    }
    ObjectPooler::Ring& Ring(const std::string& tag) {
        return ObjectPooler::Instance->poolDictionary.at(tag);
    }
    SceneObject* Spawn(const char* tag, Vec3 at = kAt) {
        return ObjectPooler::Instance->SpawnFromPool(tag, at, kRow, 0, 0);
    }
    static EffectHairStatic& Drawing(SceneObject* staticPore) {
        return *staticPore->GetComponent<StaticObject>()
                    ->getEffectObject(0)
                    ->GetComponent<EffectHairStatic>();
    }
    // A live hair over a fresh static one, as a touch swaps them.
    HairControl& SpawnHair(Vec3 at = kAt) {
        SceneObject* staticPore = Spawn("HairStatic", at);
        auto& hair = *Spawn("Hair", at)->GetComponent<HairControl>();
        hair.ResetHairEffect(staticPore->GetComponent<StaticObject>()->getEffectObject(0));
        staticPore->SetActive(false);
        return hair;
    }
    static EffectHair& Strand(HairControl& h) { return *h.effectHair->GetComponent<EffectHair>(); }
};

}  // namespace sq
