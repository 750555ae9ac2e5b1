#pragma once
// A soft strip drawn as one mesh along a line of points, for things that bend as one piece (a
// rope of goo, a plug): each point gets a cross-section at right angles to the line, as wide as
// asked, and the texture runs across the strip in u and along it in v. The mesh is sized once for
// the most points it will carry; rebuilding it rewrites its arrays in place.
#include "core/Math.h"
#include "core/Mesh.h"

namespace sq {

struct Sprite;

// Where on a sprite's texture a strip takes its look: the rectangle from (u0, v0) to (u1, v1),
// as fractions of the sprite from its left and bottom edges.
struct RibbonLook {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

// Sizes the mesh for up to `points` points.
void ReserveRibbon(Mesh& mesh, int points);

// Lays the strip through points[0..n) with halfWidths[0..n); along[i], from 0 to 1, says where
// point i takes its look between v0 and v1. n from 2 up to what was reserved; points past n fold
// onto the last one, so they draw nothing.
void BuildRibbon(Mesh& mesh, const Vec2* points, const float* halfWidths, const float* along, int n,
                 const Sprite& sprite, RibbonLook look);

}  // namespace sq
