/*
 * Builds one ring of hidden copies for each pool tag, then answers spawns by reusing those copies
 * instead of making new ones. Initialization has to run first: until then the dictionary is empty
 * and a spawn returns null. A spawn wakes the front copy, moves it, and lets the component that
 * belongs to the tag finish the placing with names derived from the row.
 */
#include "level/ObjectPooler.h"

#include "base/Names.h"
#include "core/Log.h"
#include "core/PhysicsLayers.h"
#include "effects/EffectHairStatic.h"
#include "effects/EffectPopStatic.h"
#include "effects/EffectSqueezeStatic.h"
#include "effects/ObjectExploder.h"
#include "level/StaticObject.h"
#include "pores/BlackheadControl.h"
#include "pores/HairControl.h"
#include "pores/PimpleControl.h"

namespace sq {

ObjectPooler* ObjectPooler::Instance = nullptr;

void ObjectPooler::OnDestroy() {
    // Each pointer is cleared only while it still names this pooler, so a successor whose Awake
    // has already run keeps its registration.
    if (Instance == this) Instance = nullptr;
    if (PoolSpawner::Instance == this) PoolSpawner::Instance = nullptr;
}

void ObjectPooler::InitializeObjectPooler() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        if (poolDictionary.count(pool.tag)) {
            // Two records under one tag are a content fault; the first one stands.
            Log::Line("ObjectPooler: a second pool for tag \"" + pool.tag + "\" is ignored");
            continue;
        }
        Ring ring;
        ring.items.reserve(pool.size);
        for (int i = 0; i < pool.size; ++i) {
            SceneObject* copy = engine().Instantiate(pool.objectTemplate);
            // One-time setup of a pore goes by the copy's own tag and happens before the copy is
            // hidden; SpawnFromPool chooses by the pool's tag instead.
            if (copy->tag == PoolTag::Pimple)
                copy->GetComponent<PimpleControl>()->InitializePimple();
            if (copy->tag == PoolTag::Blackhead)
                copy->GetComponent<BlackheadControl>()->InitializeBlackhead();
            if (copy->tag == PoolTag::Hair) copy->GetComponent<HairControl>()->InitializePore();
            copy->SetActive(false);
            ring.items.push_back(copy);
        }
        poolDictionary.emplace(pool.tag, std::move(ring));
    }
}

SceneObject* ObjectPooler::SpawnFromPool(std::string_view tag, Vec3 position, int layerPosition,
                                         float /*angle*/, float xOffset) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end() || it->second.items.empty()) return nullptr;
    Ring& ring = it->second;
    SceneObject* obj = ring.items[ring.front];
    // With three copies the front runs 0, 1, 2, 0. Nothing checks whether a copy is still in use,
    // so the pool size limits how many can be out before the oldest is taken back. The empty test
    // above also keeps this remainder from dividing by zero.
    ring.front = (ring.front + 1) % ring.items.size();

    obj->SetActive(true);
    obj->SetPosition(position);
    const std::string sortLayer = SortLayerName(layerPosition);
    if (tag == PoolTag::Hair) obj->GetComponent<HairControl>()->PlacePore(layerPosition, sortLayer);
    if (tag == PoolTag::Pimple)
        obj->GetComponent<PimpleControl>()->PlacePimple(layerPosition, sortLayer);
    if (tag == PoolTag::Blackhead)
        obj->GetComponent<BlackheadControl>()->PlaceBlackhead(layerPosition, sortLayer);
    if (tag == PoolTag::PimpleStatic || tag == PoolTag::BlackheadStatic ||
        tag == PoolTag::HairStatic)
        obj->GetComponent<StaticObject>()->PlaceStaticObj(layerPosition, sortLayer);
    if (tag == PoolTag::EffectPopStatic)
        obj->GetComponent<EffectPopStatic>()->Place(LayerPhysics(layerPosition), sortLayer);
    if (tag == PoolTag::EffectSqueezeStatic)
        obj->GetComponent<EffectSqueezeStatic>()->Place(LayerPhysics(layerPosition), sortLayer);
    if (tag == PoolTag::EffectHairStatic)
        obj->GetComponent<EffectHairStatic>()->Place(LayerPhysics(layerPosition), sortLayer,
                                                     xOffset);
    // For a dirt burst the offset carries a whole number, and the cast drops any fraction: 2.9
    // becomes 2.
    if (tag == PoolTag::DirtPop)
        obj->GetComponent<ObjectExploder>()->Explode(LayerPhysics(layerPosition), sortLayer,
                                                     static_cast<int>(xOffset));
    return obj;
}

int ObjectPooler::LayerPhysics(int pLayer) {
    // A row outside the table has no effect layer: the lookup's -1 meets nothing.
    return pLayer >= 0 && pLayer < 4 ? PhysicsLayers::NameToLayer(Layer::EffectRows[pLayer]) : -1;
}

std::string ObjectPooler::SortLayerName(int sLayer) {
    return sLayer >= 0 && sLayer < 4 ? SortingLayer::PoreRows[sLayer] : "Error";
}

}  // namespace sq
