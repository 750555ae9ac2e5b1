/*
 * Checks the object pool on three points: reuse of a fixed ring of objects per tag, the layer
 * names a row number turns into, and the two looks of a static pore taken from it. The first test
 * builds a pool by hand, so its records are filled in before InitializeObjectPooler and the first
 * spawn comes after; the last uses the pool of an entered level.
 */
#include "core/BoxCollider2D.h"
#include "core/PhysicsLayers.h"
#include "core/SpriteRenderer.h"
#include "level/ObjectPooler.h"
#include "level/StaticObject.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

using ObjectPoolerTest = LevelFixture;

TEST_F(ObjectPoolerTest, RingHandsOutInRotationAndReplaces) {
    SceneObject* holder = engine.CreateObject("pool");
    auto* pool = holder->AddComponent<ObjectPooler>();
    pool->Awake();
    // Two records share a tag with sizes 2 and 5, so the ring's size tells which one was used.
    pool->pools = {{"Thing", [](Engine& e) { return e.CreateObject("thing"); }, 2},
                   {"Thing", [](Engine& e) { return e.CreateObject("again"); }, 5}};
    pool->InitializeObjectPooler();
    ASSERT_EQ(pool->poolDictionary.at("Thing").items.size(), 2u);  // the second record is ignored
    SceneObject* a = pool->SpawnFromPool("Thing", {1, 0, 0}, 0, 0, 0);
    SceneObject* b = pool->SpawnFromPool("Thing", {2, 0, 0}, 0, 0, 0);
    // The ring holds two, so the third spawn hands out the first object again although it is still
    // active, and moves it from x 1 to 3.
    SceneObject* c = pool->SpawnFromPool("Thing", {3, 0, 0}, 0, 0, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);
    EXPECT_EQ(a->position().x, 3);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->SpawnFromPool("Nothing", {}, 0, 0, 0), nullptr);
}

TEST_F(ObjectPoolerTest, RowsNameSortingAndPhysicsLayers) {
    struct Case {
        int row;
        const char* sort;
        const char* physics;
    };
    // Rows run from 0 to 3; a null physics name marks a row outside them, where -1 is expected as
    // the layer.
    const Case cases[] = {{0, "Pore01", "Effect01"}, {1, "Pore02", "Effect02"},
                          {2, "Pore03", "Effect03"}, {3, "Pore04", "Effect04"},
                          {4, "Error", nullptr},     {-1, "Error", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ObjectPooler::SortLayerName(c.row), c.sort);
        EXPECT_EQ(ObjectPooler::LayerPhysics(c.row),
                  c.physics ? PhysicsLayers::NameToLayer(c.physics) : -1);
    }
}

TEST_F(ObjectPoolerTest, StaticPoreShowsItsFinishedLookOnlyWhenPlucked) {
    // Marks the tutorial as seen, which has to happen before the level is entered.
    engine.prefs().SetInt("TPimpleA", 1);
    EnterLevel(2);
    SceneObject* pore = ObjectPooler::Instance->SpawnFromPool("PimpleStatic", {0, -9, 0}, 3, 0, 0);
    auto* so = pore->GetComponent<StaticObject>();
    EXPECT_EQ(pore->GetComponent<SpriteRenderer>()->sortingLayerName, "Pore04");
    so->ResetStaticObject(false);
    EXPECT_TRUE(so->effectAttachments[0]->activeSelf());
    EXPECT_FALSE(so->effectAttachments[1]->activeSelf());
    EXPECT_TRUE(pore->GetComponent<BoxCollider2D>()->enabled);
    so->ResetStaticObject(true);
    EXPECT_FALSE(so->effectAttachments[0]->activeSelf());
    EXPECT_TRUE(so->effectAttachments[1]->activeSelf());
    EXPECT_FALSE(pore->GetComponent<BoxCollider2D>()->enabled);
}

}  // namespace
}  // namespace sq
