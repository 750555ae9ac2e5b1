// What a finished set throws (goo, plugs, hairs, dirt) must not lie on the next set's pores once
// the glide has brought them on screen: a player would have to touch through the litter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Names.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "level/SceneControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

struct NextSetTest : LevelFixture, ::testing::WithParamInterface<int> {
    SceneControl* scene = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* key : {"THair", "TPimpleB", "TBlackheadB"}) engine.prefs().SetInt(key, 1);
        engine.prefs().SetInt("OneFingerMode", 1);
        EnterLevel(GetParam());
        scene = engine.Find("SceneControl")->GetComponent<SceneControl>();
    }
    std::vector<SceneObject*> SetPores() {
        std::vector<SceneObject*> out;
        for (const char* tag :
             {PoolTag::PimpleStatic, PoolTag::BlackheadStatic, PoolTag::HairStatic})
            for (SceneObject* o : Shown(tag))
                if (std::fabs(o->position().x - scene->centerPos.x) < 3) out.push_back(o);
        return out;
    }
    // Works every pore of the current set the way its kind asks: a hair is dragged away, the
    // others are held.
    void FinishSet() {
        for (SceneObject* pore : SetPores()) {
            Vec3 p = pore->position();
            std::string at = "world " + std::to_string(p.x) + " " + std::to_string(p.y);
            std::string up = "world " + std::to_string(p.x) + " " + std::to_string(p.y + 1.6f);
            if (pore->tag == PoolTag::HairStatic)
                Play("down 0 " + at + "\nwait 0.1\nmove 0 " + up + "\nwait 0.6\nup 0\nwait 0.1\n");
            else
                Play("down 0 " + at + "\nwait 2.5\nup 0\nwait 0.1\n");
        }
    }
    static std::vector<SpriteRenderer*> Sprites(SceneObject* o) {
        std::vector<SpriteRenderer*> out;
        o->GetComponentsInChildren(out);
        return out;
    }
    // Shown pieces of what pores threw that lie within a pore's reach of one of the set's pores.
    int LitterOn(const std::vector<SceneObject*>& pores) {
        int litter = 0;
        for (const char* tag : {PoolTag::EffectPopStatic, PoolTag::EffectSqueezeStatic,
                                PoolTag::EffectHairStatic, PoolTag::DirtPop})
            for (SceneObject* thrown : ObjectPooler::Instance->poolDictionary.at(tag).items)
                for (SpriteRenderer* r : Sprites(thrown)) {
                    if (!r->object->activeInHierarchy() || !r->enabled || r->color.a <= 0) continue;
                    Vec3 q = r->object->position();
                    for (SceneObject* pore : pores)
                        if (std::fabs(q.x - pore->position().x) < 0.8f &&
                            std::fabs(q.y - pore->position().y) < 0.6f)
                            ++litter;
                }
        return litter;
    }
};

TEST_P(NextSetTest, NothingThrownLiesOnTheNextSetOnceItGlidesIn) {
    for (int set = 0; set < 12; ++set) {
        SCOPED_TRACE(set);
        float from = scene->centerPos.x;
        FinishSet();
        Play("wait 2.4\n");  // the wait before the glide, and the glide
        ASSERT_EQ(scene->centerPos.x, from + 8);
        EXPECT_EQ(LitterOn(SetPores()), 0);
    }
}

// Pop, Squeeze and Random: the levels whose leftovers were seen lying on the next set.
INSTANTIATE_TEST_SUITE_P(Levels, NextSetTest, ::testing::Values(2, 3, 4));

}  // namespace
}  // namespace sq
