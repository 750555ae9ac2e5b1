#pragma once
// What a finger can reach with a tool: the world the main camera shows, less a fingertip at each
// edge, where a finger no longer lands reliably.
#include "core/Math.h"

namespace sq {

struct ToolReach {
    static constexpr float kEdge = 0.3f;  // world units kept clear of each screen edge

    Vec2 min, max;  // corners, world units

    static ToolReach OfMainCamera();
    // The world point under a screen position, by the main camera at depth 0: where a finger
    // holding a tool is.
    static Vec2 WorldAt(Vec3 screen);
};

}  // namespace sq
