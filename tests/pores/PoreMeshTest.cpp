/*
 * Pins down the spring mesh under the pores, without an engine or a level. AddForce turns
 * pressures into velocities, UpdatePositions applies spring and damping and moves the vertices,
 * and Upload hands the result to the Mesh. Velocities and rest offsets are counted from the first
 * sprung vertex, not from vertex 0, so the same index can mean different vertices in differently
 * built pores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Mesh.h"
#include "pores/PoreMesh.h"

namespace sq {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct PoreMeshTest : ::testing::Test {
    Mesh mesh;
    PoreMesh pore;
    // Spring 250, damping 10, then the first sprung vertex and how many follow on: vertices 1 to
    // 7, which makes index 3 the crest, vertex 4.
    void SetUp() override { pore.Build(mesh, 250, 10, 1, 7); }
};

TEST_F(PoreMeshTest, BuildsTheDomeWithItsEmptyTriangleAndBoxMappedTexture) {
    // A fan around vertex 0. The triangle 0, 0, 0 has no area, and the last one closes the fan
    // from vertex 9 back to 1.
    const std::vector<int> triangles{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6,
                                     0, 6, 7, 0, 7, 8, 0, 8, 9, 0, 0, 0, 0, 9, 1};
    EXPECT_EQ(mesh.triangles, triangles);
    ASSERT_EQ(mesh.vertices.size(), 10u);
    ASSERT_EQ(mesh.uv.size(), 10u);
    EXPECT_EQ(mesh.vertices[4], Vec3(0, 0.5f, 0));
    EXPECT_EQ(mesh.vertices[9], Vec3(-1, -0.5f, 0));
    for (int i = 0; i < 10; ++i) {
        Vec3 v = pore.originalVertices[i];
        // Maps x from -1..1 and y from -0.5..0.5 to 0..1, so the texture spans the outline's
        // bounding box.
        EXPECT_EQ(mesh.uv[i], Vec2((v.x + 1) * 0.5f, v.y + 0.5f)) << i;
    }
    EXPECT_EQ(mesh.uv[8], Vec2(1, 0));
    EXPECT_EQ(mesh.uv[4], Vec2(0.5f, 1));
}

TEST_F(PoreMeshTest, WithoutPressureThePoreStaysExactlyOnItsOutline) {
    for (int i = 0; i < 200; ++i) {
        pore.AddForce(0.02f, 0);
        pore.UpdatePositions(0.02f);
        pore.Upload();
    }
    // Exact equality holds because a vertex at rest gets no spring force, so no rounding error can
    // build up.
    EXPECT_EQ(pore.deformedVertices, pore.originalVertices);
    EXPECT_TRUE(
        std::equal(mesh.vertices.begin(), mesh.vertices.end(), pore.originalVertices.begin()));
}

TEST_F(PoreMeshTest, FingerOffsetsBecomeClampedPressures) {
    struct Case {
        float offset, pressure;
    };
    for (Case c :
         {Case{0, 0}, Case{0.1f, 0.575f}, Case{1 / 5.75f, 1}, Case{0.5f, 1}, Case{-0.2f, 0}}) {
        SCOPED_TRACE(c.offset);
        // The gain is 5.75: 0.1 gives 0.575, 1 / 5.75 just reaches full pressure, and a negative
        // offset gives none.
        pore.SetPressure(c.offset, c.offset);
        EXPECT_NEAR(pore.leftPressure, c.pressure, 1e-6f);
        EXPECT_NEAR(pore.rightPressure, c.pressure, 1e-6f);
    }
}

TEST_F(PoreMeshTest, BothFingersCancelSidewaysAndLiftTheCrest) {
    pore.leftPressure = pore.rightPressure = 1;
    pore.AddForce(0.02f, 0);
    EXPECT_FLOAT_EQ(pore.leftForce, 5);
    EXPECT_FLOAT_EQ(pore.rightForce, 5);
    ExpectNear(pore.velocities[3], {0, 2.1f, 0});
    // The near finger pushes this foot with weight 0.25 and the far one pushes back with 0.085:
    // (0.25 - 0.085) x 5 = 0.825.
    ExpectNear(pore.velocities[0], {0.825f, 0, 0});
    ExpectNear(pore.velocities[6], {-0.825f, 0, 0});
}

TEST_F(PoreMeshTest, TheSqueezeGrowsWithThePopTimer) {
    pore.leftPressure = 1;
    pore.AddForce(0.02f, 1);
    // A full timer adds 0.75 to the 5 of an empty one, but a side without pressure stays at 0.
    EXPECT_FLOAT_EQ(pore.leftForce, 5.75f);
    EXPECT_FLOAT_EQ(pore.rightForce, 0);
}

TEST_F(PoreMeshTest, TheLeftFingerAlonePushesItsOwnFootHardestAndTheFarFootLeast) {
    pore.leftPressure = 1;
    pore.AddForce(0.02f, 0);
    ExpectNear(pore.velocities[0], {0.25f * 5, 0, 0});
    ExpectNear(pore.velocities[6], {0.085f * 5, 0, 0});
    for (const Vec3& v : pore.velocities) EXPECT_GT(v.x, 0);
}

TEST_F(PoreMeshTest, DampingTakesAFifthOfTheVelocityEachStep) {
    pore.velocities[3] = {0, 1, 0};
    pore.UpdatePositions(0.02f);
    ExpectNear(pore.velocities[3], {0, 0.8f, 0});
    // The vertex moves by the velocity already damped, 0.8, not by the 1 it started with.
    ExpectNear(pore.deformedVertices[4], {0, 0.5f + 0.8f * 0.02f, 0});
    // Displaced, the spring pulls back before damping: (1 - 0.016 * 250 * 0.02) * 0.8.
    pore.UpdatePositions(0.02f);
    EXPECT_NEAR(pore.velocities[3].y, (0.8f - 0.016f * 250 * 0.02f) * 0.8f, 1e-5f);
}

TEST_F(PoreMeshTest, RestOffsetsMoveTheRestShapeAndTheCrestLeans) {
    pore.verticesOffsets[3] = {0.2f, 0, 0};
    // Enough steps for the spring to settle on the shifted rest shape within the 1e-4 allowed
    // below.
    for (int i = 0; i < 300; ++i) pore.UpdatePositions(0.02f);
    ExpectNear(pore.crest(), {0.2f, 0.5f, 0}, 1e-4f);
    EXPECT_NEAR(pore.LeanAngle(0.1f), std::atan2(-0.02f, 0.5f) * kRad2Deg, 1e-3f);
    pore.ResetToRest();
    EXPECT_EQ(pore.deformedVertices, pore.originalVertices);
    // The offset has to go too, or the spring would pull the crest sideways again on the next
    // step.
    EXPECT_EQ(pore.verticesOffsets[3], Vec3());
    EXPECT_EQ(pore.LeanAngle(0.1f), 0);
}

TEST(PoreMeshVariant, FiveSpringsLeaveTheFeetStill) {
    Mesh mesh;
    PoreMesh pore;
    // Five springs from vertex 2 on cover vertices 2 to 6, so the feet at 1 and 7 stay put
    // whatever the velocities hold.
    pore.Build(mesh, 300, 16.5f, 2, 5);
    for (Vec3& v : pore.velocities) v = {0, 1, 0};
    pore.UpdatePositions(0.02f);
    EXPECT_EQ(pore.deformedVertices[1], pore.originalVertices[1]);
    EXPECT_EQ(pore.deformedVertices[7], pore.originalVertices[7]);
    EXPECT_GT(pore.deformedVertices[2].y, pore.originalVertices[2].y);
    EXPECT_GT(pore.deformedVertices[6].y, pore.originalVertices[6].y);
}

}  // namespace
}  // namespace sq
