/*
 * Holds one node of the scene tree, which owns its components but only points at its parent and
 * children. Local values are the stored transform; world getters derive from them and world
 * setters write back to them. Adding a component stores it first and then registers it with the
 * engine. The lookup templates search this object, its subtree or its ancestors by dynamic type.
 */
#pragma once
// An entity of a scene: name, tag, physics layer, active flag, a transform relative to its parent,
// children, and the components it owns.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace sq {

class SceneObject {
public:
    std::string name;
    std::string tag;
    Engine* engine = nullptr;

    // Local transform: position, rotation in degrees about z, scale.
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    SceneObject(Engine& e, std::string n) : name(std::move(n)), engine(&e) {}
    // Not copyable: parents, children and components refer to this object by its address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // World transform, derived from the parent chain.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* root();
    // Keeps the world placement; only the local values change. nullptr makes it a root.
    void SetParent(SceneObject* newParent);
    SceneObject* FindChild(const std::string& childName) const;  // direct children
    // Room for n children, so that parenting up to n objects here in play never allocates.
    void ReserveChildren(size_t n) { children_.reserve(n); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool removed() const { return pendingRemoval_; }
    ObjectRef ref() const { return {slot_, generation_}; }

    // Ownership stays here. The returned pointer survives later additions, since growing the list
    // moves the owning pointers and not the components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    void RefreshActive(bool parentActive);
    void AttachComponent(Component* c);

    SceneObject* parent_ = nullptr;
    // Not owned. Kept in step with each child's parent_ by SetParent, so change neither side
    // alone.
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached: true when activeSelf_ is set and the parent, if there is one, is active too.
    // RefreshActive keeps it current.
    bool activeInHierarchy_ = true;
    // While set, becoming active neither awakens components nor queues them for their start.
    bool pendingRemoval_ = false;
    bool survivesLoads_ = false;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    components_.push_back(std::move(owned));
    AttachComponent(c);
    return c;
}

// The first match in the order of adding wins. The dynamic cast means T may also be a base class
// or interface.
template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Depth first, starting with this object. Unless inactive ones are included, an inactive object
// hides its whole subtree.
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Appends to out without clearing it, each object's matches before those of its children.
template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (SceneObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
}

// Starts at this object, not its parent, and ignores active flags.
template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object->GetComponent<T>();
}

}  // namespace sq
