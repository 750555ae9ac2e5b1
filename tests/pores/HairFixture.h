#pragma once
// Live hair pores as the "Pluck" level has them, from a pool of their own, and taken from it the
// way a touch takes one: over a static hair, whose drawing it takes over.
#include "content/PopTemplates.h"
#include "content/PoreTemplates.h"
#include "effects/EffectHair.h"
#include "effects/EffectHairStatic.h"
#include "level/StaticObject.h"
#include "pores/HairControl.h"
#include "support/PoreFixture.h"

namespace sq {

class HairFixture : public PoreFixture {
public:
    void SetUp() override {
        PoreFixture::SetUp();
        Build({{"HairStatic", BuildHairStatic, 9},
               {"Hair", BuildHair, 3},
               {"EffectHairStatic", BuildEffectHairStatic, 4},
               {"DirtPop", BuildDirtPop, 8}});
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
