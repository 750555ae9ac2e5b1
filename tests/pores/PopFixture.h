#pragma once
// The "Pop" level in-process with this game's pimple, thrown goo and dirt burst in its pool, and
// a live pimple taken from it the way a touch takes one.
#include "content/PopTemplates.h"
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
        Fill("Pimple", BuildPimple, 3);
        Fill("EffectPopStatic", BuildEffectPopStatic, 4);
        Fill("DirtPop", BuildDirtPop, 8);
    }

    // The pool's ring for a tag, filled with copies of the template as the pool fills it.
    void Fill(const std::string& tag, const Template& t, int size) {
        ObjectPooler::Ring ring;
        for (int i = 0; i < size; ++i) {
            SceneObject* copy = engine.Instantiate(t);
            if (copy->tag == "Pimple") copy->GetComponent<PimpleControl>()->InitializePimple();
            copy->SetActive(false);
            ring.items.push_back(copy);
        }
        ObjectPooler::Instance->poolDictionary[tag] = std::move(ring);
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
