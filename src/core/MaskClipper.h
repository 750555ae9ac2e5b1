#pragma once
// "Drawn only outside sprite masks", done on the CPU so that every renderer can draw it: a
// sprite's quad minus each convex mask near it, as convex pieces that share their cut edges.
#include <utility>
#include <vector>

#include "core/Math.h"

namespace sq {

class MaskClipper {
public:
    struct ClipVertex {
        float x, y, u, v;
    };
    struct Piece {
        int first, count;  // in pool
    };

    // The masks of this frame, in pixels, each as its corners in order.
    void ClearMasks();
    void BeginMask();
    void AddPoint(Vec2 p);
    void EndMask();

    // The convex pieces of the sprite being drawn; a sprite starts as one, its quad.
    std::vector<ClipVertex> pool;
    std::vector<Piece> pieces;
    // Takes every mask near the box out of the pieces. False when no mask comes near it.
    bool Subtract(float minX, float minY, float maxX, float maxY);
    // Inserts into each piece's edges the neighbours' corners that lie on them.
    void Weld();

private:
    struct MaskShape {
        int first, count;
        float minX, minY, maxX, maxY;
        float winding;  // +1 or -1: which side of each edge is inside
    };
    void SubtractConvex(const Piece& piece, const MaskShape& mask);

    std::vector<Vec2> maskPoints_;
    std::vector<MaskShape> maskShapes_;
    std::vector<ClipVertex> nextPool_, clipA_, clipB_;
    std::vector<Piece> nextPieces_;
    std::vector<std::pair<float, int>> onEdge_;
};

}  // namespace sq
