#pragma once
// The soft body of a live pore: a dome of ten vertices whose arc vertices hang on damped springs.
// Fingers push the arc, the springs pull it back, and the outline is written into the object's
// mesh every frame, so the pore bulges, leans and wobbles. Fixed arrays: nothing is allocated
// once the mesh is built.
#include <array>

#include "core/Math.h"

namespace sq {

struct Mesh;

struct PoreMesh {
    static constexpr int kVertexCount = 10;
    static constexpr int kMaxSprings = 7;
    static constexpr int kCrest = 4;
    // A finger offset of 1 / 5.75 world units gives full pressure.
    static constexpr float kPressureGain = 5.75f;
    // Impulse per unit pressure and second; not the spring stiffness.
    static constexpr float kForceGain = 250;

    std::array<Vec3, kVertexCount> originalVertices{};
    std::array<Vec3, kVertexCount> deformedVertices{};
    std::array<Vec3, kMaxSprings> verticesOffsets{};
    std::array<Vec3, kMaxSprings> velocities{};
    std::array<Vec2, kVertexCount> UVs{};
    Mesh* poreMesh = nullptr;
    float springForce = 0;
    float damping = 0;
    float leftForce = 0, rightForce = 0;
    float leftPressure = 0, rightPressure = 0;
    // How the left finger pushes each spring vertex; the right finger pushes it mirrored.
    std::array<Vec3, kMaxSprings> appliedForce{};
    // Spring i moves vertex firstSpring + i.
    int firstSpring = 1;
    int springCount = kMaxSprings;

    // Writes the dome into the mesh and puts every spring at rest.
    void Build(Mesh& mesh, float k, float d, int first, int count);
    // Finger offsets to pressures, 0 to 1.
    void SetPressure(float leftOffset, float rightOffset);
    // The pressures as an impulse on the spring velocities; the squeeze grows with popTimer.
    void AddForce(float dt, float popTimer);
    // One spring step: each vertex moves by its new velocity in the same step.
    void UpdatePositions(float dt);
    // Degrees about z that turn the up direction onto (c x, y) of the crest.
    float LeanAngle(float c) const;
    // The mesh receives the current outline.
    void Upload();
    void ResetToRest();
    Vec3 crest() const { return deformedVertices[kCrest]; }
    // How hard the pore is squeezed as a whole: the mean of both sides, 0 to 1.
    float meanPressure() const { return (leftPressure + rightPressure) * 0.5f; }
};

}  // namespace sq
