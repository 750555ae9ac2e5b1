#pragma once
// Live blackheads as the "Squeeze" level has them, from a pool of their own, and taken from it
// the way a touch takes one.
#include "content/Kit.h"
#include "content/PopTemplates.h"
#include "content/SqueezeTemplates.h"
#include "effects/EffectSqueeze.h"
#include "effects/EffectSqueezeStatic.h"
#include "pores/BlackheadControl.h"
#include "support/PoreFixture.h"

namespace sq {

class SqueezeFixture : public PoreFixture {
public:
    void SetUp() override {
        PoreFixture::SetUp();
        Build({{"Blackhead", BuildBlackhead, 3},
               {"EffectSqueezeStatic", BuildThrownPlug, 4},
               {"DirtPop", BuildDirtPop, 8}});
    }
    BlackheadControl& SpawnBlackhead(Vec3 at = kAt) {
        return *Spawn("Blackhead", at)->GetComponent<BlackheadControl>();
    }
    static EffectSqueeze& Plug(BlackheadControl& b) {
        return *b.effectSqueeze->GetComponent<EffectSqueeze>();
    }
    EffectSqueezeStatic& LastCopy() {
        return *LastSpawned("EffectSqueezeStatic")->GetComponent<EffectSqueezeStatic>();
    }
};

}  // namespace sq
