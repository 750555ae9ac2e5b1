#include "pores/PoreMesh.h"

#include <algorithm>
#include <cmath>

#include "core/Mesh.h"

namespace sq {

namespace {

// The upper half of an ellipse with half-axes 1 and 0.5 every 30 degrees, from the centre of
// the fan, and the two base corners.
constexpr std::array<Vec3, PoreMesh::kVertexCount> kDome{{
    {0, 0, 0},
    {-1, 0, 0},
    {-0.87f, 0.25f, 0},
    {-0.5f, 0.43f, 0},
    {0, 0.5f, 0},
    {0.5f, 0.43f, 0},
    {0.87f, 0.25f, 0},
    {1, 0, 0},
    {1, -0.5f, 0},
    {-1, -0.5f, 0},
}};

// Strongest on the finger's own side, lifting most under the crest.
constexpr std::array<Vec3, PoreMesh::kMaxSprings> kLeftFingerPush{{
    {0.25f, 0, 0},
    {0.28f, 0.12f, 0},
    {0.25f, 0.18f, 0},
    {0.25f, 0.21f, 0},
    {0.23f, 0.15f, 0},
    {0.16f, 0.06f, 0},
    {0.085f, 0, 0},
}};

constexpr int kIndexCount = 30;

}  // namespace

void PoreMesh::Build(Mesh& mesh, float k, float d, int first, int count) {
    springForce = k;
    damping = d;
    firstSpring = first;
    springCount = count;
    poreMesh = &mesh;
    originalVertices = kDome;

    // A fan round vertex 0; the ninth triangle is left empty and the last closes the fan from the
    // left base corner back to the left foot.
    std::array<int, kIndexCount> indices{};
    for (int j = 0; j <= 7; ++j) {
        indices[j * 3] = 0;
        indices[j * 3 + 1] = j + 1;
        indices[j * 3 + 2] = j + 2;
    }
    indices[27] = 0;
    indices[28] = 9;
    indices[29] = 1;

    for (int i = 0; i < kVertexCount; ++i)
        UVs[i] = {(originalVertices[i].x + 1) * 0.5f, originalVertices[i].y + 0.5f};

    mesh.vertices.assign(originalVertices.begin(), originalVertices.end());
    mesh.uv.assign(UVs.begin(), UVs.end());
    mesh.triangles.assign(indices.begin(), indices.end());

    deformedVertices = originalVertices;
    appliedForce = kLeftFingerPush;
    verticesOffsets.fill({});
    velocities.fill({});
}

void PoreMesh::SetPressure(float leftOffset, float rightOffset) {
    leftPressure = std::clamp(leftOffset * kPressureGain, 0.0f, 1.0f);
    rightPressure = std::clamp(rightOffset * kPressureGain, 0.0f, 1.0f);
}

void PoreMesh::AddForce(float dt, float popTimer) {
    float gain = kForceGain * dt * (1 + 0.15f * popTimer);
    leftForce = leftPressure * gain;
    rightForce = rightPressure * gain;
    for (int i = 0; i < kMaxSprings; ++i) {
        Vec3 a = appliedForce[i];
        Vec3 b = appliedForce[kMaxSprings - 1 - i];
        velocities[i] += a * leftForce + Vec3{-b.x, b.y, 0} * rightForce;
    }
}

void PoreMesh::UpdatePositions(float dt) {
    for (int i = 0; i < springCount; ++i) {
        int v = firstSpring + i;
        Vec3 rest = originalVertices[v] + verticesOffsets[i];
        Vec3 vel = velocities[i] - (deformedVertices[v] - rest) * (springForce * dt);
        vel *= 1 - damping * dt;
        deformedVertices[v] += vel * dt;
        velocities[i] = vel;
    }
}

float PoreMesh::LeanAngle(float c) const {
    Vec3 top = crest();
    return std::atan2(-c * top.x, top.y) * kRad2Deg;
}

void PoreMesh::Upload() {
    std::copy(deformedVertices.begin(), deformedVertices.end(), poreMesh->vertices.begin());
}

void PoreMesh::ResetToRest() {
    verticesOffsets.fill({});
    velocities.fill({});
    deformedVertices = originalVertices;
}

}  // namespace sq
