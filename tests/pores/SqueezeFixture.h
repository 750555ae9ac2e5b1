#pragma once
// The "Squeeze" level in-process, and a live blackhead taken from its pool the way a touch takes
// one.
#include "content/Kit.h"
#include "core/Engine.h"
#include "effects/EffectSqueeze.h"
#include "effects/EffectSqueezeStatic.h"
#include "pores/BlackheadControl.h"
#include "support/LevelFixture.h"

namespace sq {

class SqueezeFixture : public LevelFixture {
public:
    static constexpr int kRow = 2;
    static constexpr Vec3 kAt{0, -10, 0};  // below the laid-out sets, out of their way

    void SetUp() override {
        LevelFixture::SetUp();
        engine.prefs().SetInt("TBlackheadA", 1);  // a plain set, no tutorial
        EnterLevel(3);
    }
    ObjectPooler::Ring& Ring(const std::string& tag) {
        return ObjectPooler::Instance->poolDictionary.at(tag);
    }
    BlackheadControl& SpawnBlackhead(Vec3 at = kAt) {
        SceneObject* o = ObjectPooler::Instance->SpawnFromPool("Blackhead", at, kRow, 0, 0);
        return *o->GetComponent<BlackheadControl>();
    }
    static EffectSqueeze& Plug(BlackheadControl& b) {
        return *b.effectSqueeze->GetComponent<EffectSqueeze>();
    }
    // The copy the last spawn of its tag handed out.
    SceneObject* LastSpawned(const std::string& tag) {
        ObjectPooler::Ring& ring = Ring(tag);
        return ring.items[(ring.front + ring.items.size() - 1) % ring.items.size()];
    }
    EffectSqueezeStatic& LastCopy() {
        return *LastSpawned("EffectSqueezeStatic")->GetComponent<EffectSqueezeStatic>();
    }
};

}  // namespace sq
