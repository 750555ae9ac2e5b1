#pragma once
// The level's object pool as the effects see it: they take copies and dirt from it without
// knowing the pool, which lies above them. ObjectPooler is the one pool.
#include <string_view>

#include "core/Math.h"

namespace sq {

class SceneObject;

class PoolSpawner {
public:
    // Null while no pool is awake.
    static inline PoolSpawner* Instance = nullptr;

    virtual void InitializeObjectPooler() = 0;
    virtual SceneObject* SpawnFromPool(std::string_view tag, Vec3 position, int layerPosition,
                                       float angle, float xOffset) = 0;

protected:
    ~PoolSpawner() = default;
};

}  // namespace sq
