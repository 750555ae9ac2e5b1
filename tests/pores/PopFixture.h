#pragma once
// Live pimples as the "Pop" level has them, from a pool of their own, and taken from it the way
// a touch takes one.
#include "content/PopTemplates.h"
#include "effects/EffectPop.h"
#include "pores/PimpleControl.h"
#include "support/PoreFixture.h"

namespace sq {

class PopFixture : public PoreFixture {
public:
    void SetUp() override {
        PoreFixture::SetUp();
        Build({{"Pimple", BuildPimple, 3},
               {"EffectPopStatic", BuildEffectPopStatic, 4},
               {"DirtPop", BuildDirtPop, 8}});
    }
    PimpleControl& SpawnPimple(Vec3 at = kAt) {
        return *Spawn("Pimple", at)->GetComponent<PimpleControl>();
    }
    static EffectPop& Goo(PimpleControl& p) { return *p.effectPop->GetComponent<EffectPop>(); }
};

}  // namespace sq
