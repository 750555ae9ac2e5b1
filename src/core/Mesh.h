#pragma once
// Triangle geometry in the local space of its object. Game code rewrites the arrays in place; the
// renderer reads them every frame, so a changed vertex shows on the next drawn frame.
#include <vector>

#include "core/Math.h"

namespace sq {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;        // one per vertex, (0, 0) the texture's bottom-left
    std::vector<int> triangles;  // three vertex indices per triangle
};

}  // namespace sq
