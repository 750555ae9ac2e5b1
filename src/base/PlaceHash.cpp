/*
 * Snaps both coordinates to a grid of 1/1024 unit and mixes them with the salt into one 32-bit
 * hash.
 */
#include "base/PlaceHash.h"

#include <cmath>
#include <cstdint>

namespace sq {

float PlaceHash(Vec2 at, unsigned salt) {
    uint32_t h = static_cast<uint32_t>(std::lround(at.x * 1024)) * 0x9E3779B1u ^
                 static_cast<uint32_t>(std::lround(at.y * 1024)) * 0x85EBCA77u ^ salt;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace sq
