#pragma once
// Soft strips drawn as one mesh along lines of points, for things that bend as one piece (a plug,
// strands of goo): each point gets a cross-section at right angles to the line, as wide as asked,
// and the texture runs across a strip in u and along it in v. The mesh is sized once for the
// most strips and points it will carry; building rewrites its arrays in place.
#include "core/Math.h"
#include "core/Mesh.h"

namespace sq {

struct Sprite;

// Where on a sprite's texture a strip takes its look: the rectangle from (u0, v0) to (u1, v1),
// as fractions of the sprite from its left and bottom edges.
struct RibbonLook {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

// Sizes the mesh for `strips` strips of up to `points` points each.
void ReserveRibbons(Mesh& mesh, int strips, int points);

// Lays strip `strip` of a mesh reserved with `capacity` points a strip through points[0..n)
// with halfWidths[0..n); along[i], from 0 to 1, says where point i takes its look between v0 and
// v1. n from 2 up to the capacity; points past n fold onto the last one, so they draw nothing.
void BuildRibbon(Mesh& mesh, int strip, int capacity, const Vec2* points, const float* halfWidths,
                 const float* along, int n, const Sprite& sprite, RibbonLook look);

// Folds strip `strip` onto one point: it draws nothing.
void FoldRibbon(Mesh& mesh, int strip, int capacity);

}  // namespace sq
