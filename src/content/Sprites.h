#pragma once
// The generated art as engine sprites: one texture per sprite name, made on first use and shared
// by every renderer and UI image that shows it.
#include <memory>
#include <string_view>

#include "core/Texture.h"

namespace sq {

std::shared_ptr<Sprite> GetSprite(std::string_view artName);

}  // namespace sq
