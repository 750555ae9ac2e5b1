/*
 * Keeps one process-wide table of layer names and one symmetric bit matrix, where bit b of row a
 * is set when layers a and b collide. Lookups check the layer number first, so a bad one yields an
 * empty result instead of indexing the arrays. Changes to the matrix raise its revision, which
 * callers can compare.
 */
#include "core/PhysicsLayers.h"

#include <array>
#include <string>

namespace sq {

namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
// Layer 3 gives 8; the -1 of an unknown name gives 0 and never becomes a shift count.
uint16_t Bit(int layer) {
    return InRange(layer) ? static_cast<uint16_t>(1u << layer) : 0;
}

struct Matrix {
    std::array<uint16_t, PhysicsLayers::kCount> rows{};
    uint32_t revision = 0;

    // Writes both rows, since GetCollision reads only row a: Set(1, 3, false) clears bit 3 of row
    // 1 and bit 1 of row 3.
    void Set(int a, int b, bool on) {
        if (on) {
            rows[a] |= Bit(b);
            rows[b] |= Bit(a);
        } else {
            rows[a] &= static_cast<uint16_t>(~Bit(b));
            rows[b] &= static_cast<uint16_t>(~Bit(a));
        }
    }

    // Until the project says otherwise every layer meets every other.
    Matrix() { rows.fill(0xFFFF); }
};

Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

std::array<std::string, PhysicsLayers::kCount>& Names() {
    static std::array<std::string, PhysicsLayers::kCount> names{"Default"};
    return names;
}

}  // namespace

void PhysicsLayers::Set(std::initializer_list<std::string_view> names) {
    auto& table = Names();
    table.fill("");
    int i = 0;
    for (std::string_view n : names)
        if (i < kCount) table[i++] = std::string(n);
    Matrix& m = TheMatrix();
    m.rows.fill(0xFFFF);
    ++m.revision;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed slots hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
    return InRange(layer) ? std::string_view(Names()[layer]) : std::string_view{};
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
    // Setting a pair to its present state leaves the revision alone, sparing a needless refilter.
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
