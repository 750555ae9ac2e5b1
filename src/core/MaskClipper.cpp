#include "core/MaskClipper.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

// A fragment smaller than this (in square pixels) covers no pixel and is dropped.
constexpr float kMinPieceArea = 1e-4f;

float TwiceArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& q = p[i];
        const Vec2& r = p[(i + 1) % n];
        a += q.x * r.y - r.x * q.y;
    }
    return a;
}

}  // namespace

void MaskClipper::ClearMasks() {
    maskPoints_.clear();
    maskShapes_.clear();
}

void MaskClipper::BeginMask() {
    maskShapes_.push_back(
        {static_cast<int>(maskPoints_.size()), 0, 1e30f, 1e30f, -1e30f, -1e30f, 1});
}

void MaskClipper::AddPoint(Vec2 s) {
    MaskShape& shape = maskShapes_.back();
    maskPoints_.push_back(s);
    ++shape.count;
    shape.minX = std::min(shape.minX, s.x);
    shape.minY = std::min(shape.minY, s.y);
    shape.maxX = std::max(shape.maxX, s.x);
    shape.maxY = std::max(shape.maxY, s.y);
}

void MaskClipper::EndMask() {
    MaskShape& shape = maskShapes_.back();
    float area = shape.count >= 3 ? TwiceArea(&maskPoints_[shape.first], shape.count) : 0;
    if (std::fabs(area) < kMinPieceArea) {
        maskPoints_.resize(shape.first);  // a flat mask covers nothing
        maskShapes_.pop_back();
        return;
    }
    shape.winding = area > 0 ? 1.0f : -1.0f;
}

bool MaskClipper::Subtract(float minX, float minY, float maxX, float maxY) {
    bool touched = false;
    for (const MaskShape& mask : maskShapes_) {
        if (mask.maxX <= minX || mask.minX >= maxX || mask.maxY <= minY || mask.minY >= maxY)
            continue;
        touched = true;
        nextPool_.clear();
        nextPieces_.clear();
        for (const Piece& p : pieces) SubtractConvex(p, mask);
        pool.swap(nextPool_);
        pieces.swap(nextPieces_);
        if (pieces.empty()) break;
    }
    return touched;
}

// Convex piece minus convex mask: for each mask edge in turn, what lies outside that edge is one
// convex fragment, and clipping continues with what lies inside. Whatever is left at the end is
// under the mask. Fragments share their cut edges exactly, so no seam opens between them.
void MaskClipper::SubtractConvex(const Piece& piece, const MaskShape& mask) {
    auto emit = [this](const std::vector<ClipVertex>& poly) {
        int n = static_cast<int>(poly.size());
        if (n < 3) return;
        float area = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) < 2 * kMinPieceArea) return;
        nextPieces_.push_back({static_cast<int>(nextPool_.size()), n});
        nextPool_.insert(nextPool_.end(), poly.begin(), poly.end());
    };

    // Skips the clipping when the piece misses the mask's box.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < piece.count; ++i) {
        const ClipVertex& v = pool[piece.first + i];
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    clipA_.assign(pool.begin() + piece.first, pool.begin() + piece.first + piece.count);
    if (mask.maxX <= minX || mask.minX >= maxX || mask.maxY <= minY || mask.minY >= maxY) {
        emit(clipA_);
        return;
    }

    // Keeps the part of `in` where sign * side >= 0; side > 0 is inside the edge a->b.
    auto clip = [&mask](const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, Vec2 a,
                        Vec2 b, float sign) {
        out.clear();
        Vec2 e = b - a;
        auto side = [&](const ClipVertex& p) {
            return sign * mask.winding * (e.x * (p.y - a.y) - e.y * (p.x - a.x));
        };
        size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % n];
            float dp = side(p), dq = side(q);
            if (dp >= 0) out.push_back(p);
            if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
                float t = dp / (dp - dq);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                               p.v + (q.v - p.v) * t});
            }
        }
    };

    const Vec2* m = &maskPoints_[mask.first];
    for (int k = 0; k < mask.count && clipA_.size() >= 3; ++k) {
        Vec2 a = m[k], b = m[(k + 1) % mask.count];
        clip(clipA_, clipB_, a, b, -1.0f);
        emit(clipB_);
        clip(clipA_, clipB_, a, b, 1.0f);
        clipA_.swap(clipB_);
    }
}

// A fragment's edge may run along parts of several neighbours' edges. The rasteriser fills shared
// edges exactly once only when both sides use the same end points, so every neighbour's vertex
// that lies on an edge is inserted into it.
void MaskClipper::Weld() {
    constexpr float kOnLine = 1e-3f;  // pixels
    nextPool_.clear();
    nextPieces_.clear();
    for (const Piece& piece : pieces) {
        int first = static_cast<int>(nextPool_.size());
        for (int i = 0; i < piece.count; ++i) {
            const ClipVertex& a = pool[piece.first + i];
            const ClipVertex& b = pool[piece.first + (i + 1) % piece.count];
            nextPool_.push_back(a);
            float ex = b.x - a.x, ey = b.y - a.y;
            float len2 = ex * ex + ey * ey;
            if (len2 <= 0) continue;
            onEdge_.clear();
            for (const Piece& other : pieces) {
                if (&other == &piece) continue;
                for (int j = 0; j < other.count; ++j) {
                    const ClipVertex& v = pool[other.first + j];
                    float dx = v.x - a.x, dy = v.y - a.y;
                    float cross = ex * dy - ey * dx;
                    if (cross * cross > kOnLine * kOnLine * len2) continue;
                    float t = (ex * dx + ey * dy) / len2;
                    float margin = kOnLine / std::sqrt(len2);
                    if (t > margin && t < 1 - margin) onEdge_.emplace_back(t, other.first + j);
                }
            }
            std::sort(onEdge_.begin(), onEdge_.end());
            float lastT = -1;
            for (const auto& [t, index] : onEdge_) {
                if (t - lastT < 1e-6f) continue;  // the same vertex seen from two neighbours
                nextPool_.push_back(pool[index]);
                lastT = t;
            }
        }
        nextPieces_.push_back({first, static_cast<int>(nextPool_.size()) - first});
    }
    pool.swap(nextPool_);
    pieces.swap(nextPieces_);
}

}  // namespace sq
