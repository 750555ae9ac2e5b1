#pragma once
// Every pore, effect copy and dirt burst of a level is made once, when the level starts, and
// handed out in rotation: a spawn takes the front copy, places it and puts it at the back.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/PoolSpawner.h"
#include "core/Component.h"
#include "core/Engine.h"
#include "core/Math.h"

namespace sq {

class ObjectPooler : public Component, public PoolSpawner {
public:
    struct Pool {
        std::string tag;
        Template objectTemplate;
        int size = 0;
    };
    // A ring of ready copies: the front is handed out next.
    struct Ring {
        std::vector<SceneObject*> items;
        size_t front = 0;
    };

    static ObjectPooler* Instance;

    std::vector<Pool> pools;
    std::map<std::string, Ring, std::less<>> poolDictionary;

    void Awake() override {
        Instance = this;
        PoolSpawner::Instance = this;
    }
    void OnDestroy() override;

    void InitializeObjectPooler() override;
    SceneObject* SpawnFromPool(std::string_view tag, Vec3 position, int layerPosition, float angle,
                               float xOffset) override;
    static int LayerPhysics(int pLayer);
    static std::string SortLayerName(int sLayer);
};

}  // namespace sq
