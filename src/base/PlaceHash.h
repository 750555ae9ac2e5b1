#pragma once
// Draws from where a thing lies, not from the game's random source: pores of a kind and the dirt
// that lands around them vary from spot to spot, and a replay keeps the game's own draws.
#include "core/Math.h"

namespace sq {

// 0..1 from a position and a salt, the same on every build: whole numbers only.
float PlaceHash(Vec2 at, unsigned salt);

}  // namespace sq
