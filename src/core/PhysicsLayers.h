#pragma once
// The project's physics layers: a name per layer number and which pairs of layers collide. Box2D
// filters carry 16 category bits, so there are 16 layers; a layer outside 0..15 (such as the -1
// of an unknown name) collides with nothing and is in no mask.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sq {

class PhysicsLayers {
public:
    static constexpr int kCount = 16;
    // Names the layers 0, 1, 2, ... and lets every layer meet every other until SetCollision
    // says otherwise. Until it is called there is just "Default".
    static void Set(std::initializer_list<std::string_view> names);

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string_view LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    // The collision matrix, symmetric: SetCollision(a, b) also sets (b, a).
    static bool GetCollision(int a, int b);
    static void SetCollision(int a, int b, bool collide);
    // The bits of every layer that `layer` collides with.
    static uint16_t CollisionMask(int layer);
    // Grows with every change of the matrix, so that worlds know when to refilter.
    static uint32_t revision();
};

}  // namespace sq
