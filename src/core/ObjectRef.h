#pragma once
// A weak handle to a scene object: slot index plus generation. It tests empty once the object
// it names has been removed, so long-lived code can keep references into a level safely.
#include <cstdint>

namespace sq {

class SceneObject;

struct ObjectRef {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object

    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef&) const = default;
};

}  // namespace sq
