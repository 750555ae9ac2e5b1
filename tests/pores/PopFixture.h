#pragma once
// The "Pop" level in-process, and a live pimple taken from its pool the way a touch takes one.
#include "core/Engine.h"
#include "effects/EffectPop.h"
#include "pores/PimpleControl.h"
#include "support/LevelFixture.h"

namespace sq {

class PopFixture : public LevelFixture {
public:
    static constexpr int kRow = 2;
    static constexpr Vec3 kAt{0, -10, 0};  // below the laid-out sets, out of their way

    void SetUp() override {
        LevelFixture::SetUp();
        engine.prefs().SetInt("TPimpleA", 1);  // a plain set, no tutorial
        EnterLevel(2);
    }
    ObjectPooler::Ring& Ring(const std::string& tag) {
        return ObjectPooler::Instance->poolDictionary.at(tag);
    }
    PimpleControl& SpawnPimple(Vec3 at = kAt) {
        SceneObject* o = ObjectPooler::Instance->SpawnFromPool("Pimple", at, kRow, 0, 0);
        return *o->GetComponent<PimpleControl>();
    }
    static EffectPop& Goo(PimpleControl& p) { return *p.effectPop->GetComponent<EffectPop>(); }
};

}  // namespace sq
