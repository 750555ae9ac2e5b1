#pragma once
// The painted art kept in a file of the data folder, so that a start only reads it. The file is
// keyed by the art code's version (a hash of its sources, made by the build) and carries a
// checksum: a file of another version, damaged or cut short is painted afresh and rewritten,
// never trusted.
#include <functional>
#include <string>
#include <vector>

#include "content/Art.h"

namespace sq {

struct ArtLoad {
    std::vector<SpriteArt> sprites;
    bool fromCache = false;
};

// The version this build's art code paints.
const std::string& ArtCodeVersion();
// The sprites from the file at path when it holds this version intact, else paint() and the file
// rewritten (a file that cannot be written only costs the next start a repaint).
ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint);

}  // namespace sq
