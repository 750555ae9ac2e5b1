#include "core/PhysicsLayers.h"

#include <array>

namespace sq {

namespace {

// The effect layers hold what a pore throws off on its row; rows do not touch each other.
constexpr std::array<std::string_view, PhysicsLayers::kCount> kNames{
    "Default",  "Pore",   "Effect01", "Effect02", "Effect03", "Effect04", "VacuumableBody",
    "Flathead", "Vacuum", "Ground",   "",         "",         "",         "",
    "",         ""};

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
uint16_t Bit(int layer) {
    return InRange(layer) ? static_cast<uint16_t>(1u << layer) : 0;
}

struct Matrix {
    std::array<uint16_t, PhysicsLayers::kCount> rows{};
    uint32_t revision = 0;

    void Set(int a, int b, bool on) {
        if (on) {
            rows[a] |= Bit(b);
            rows[b] |= Bit(a);
        } else {
            rows[a] &= static_cast<uint16_t>(~Bit(b));
            rows[b] &= static_cast<uint16_t>(~Bit(a));
        }
    }

    // Default meets everything. Thrown effects land on the ground of their own row and are
    // caught by the vacuum; once vacuumable they meet only the vacuum, so nothing stops them on
    // the way to the nozzle. Pores are only for touch queries.
    Matrix() {
        auto L = PhysicsLayers::NameToLayer;
        for (int i = 0; i < PhysicsLayers::kCount; ++i) Set(L("Default"), i, true);
        for (const char* effect : {"Effect01", "Effect02", "Effect03", "Effect04"}) {
            Set(L(effect), L(effect), true);
            Set(L(effect), L("Ground"), true);
            Set(L(effect), L("Vacuum"), true);
        }
        Set(L("VacuumableBody"), L("Vacuum"), true);
        Set(L("Flathead"), L("Vacuum"), true);
    }
};

Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
    return InRange(layer) ? kNames[layer] : std::string_view{};
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

bool PhysicsLayers::GetCollision(int a, int b) {
    return InRange(a) && InRange(b) && (TheMatrix().rows[a] & Bit(b)) != 0;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b) || GetCollision(a, b) == collide) return;
    Matrix& m = TheMatrix();
    m.Set(a, b, collide);
    ++m.revision;
}

uint16_t PhysicsLayers::CollisionMask(int layer) {
    return InRange(layer) ? TheMatrix().rows[layer] : 0;
}

uint32_t PhysicsLayers::revision() {
    return TheMatrix().revision;
}

}  // namespace sq
