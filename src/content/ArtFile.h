#pragma once
// The painted art as one file. The build paints it once (squish_artpack) and puts it beside the
// program, so a start only reads it. The file is keyed by the art code's version (a hash of its
// sources, made by the build) and carries a checksum: a missing file, or one of another version,
// damaged or cut short, is painted afresh at start, never trusted. Numbers are stored
// little-endian and floats as their IEEE bits, so a file painted on one machine serves any other.
#include <functional>
#include <string>
#include <vector>

#include "content/Art.h"

namespace sq {

// The version this build's art code paints.
const std::string& ArtCodeVersion();

// The bytes of the file that holds these sprites as that version.
std::string EncodeArt(const std::vector<SpriteArt>& sprites, const std::string& version);

struct ArtLoad {
    std::vector<SpriteArt> sprites;
    bool fromFile = false;
};

// The sprites from the file at path when it holds this version intact, else paint() and one log
// line saying why.
ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint);

}  // namespace sq
