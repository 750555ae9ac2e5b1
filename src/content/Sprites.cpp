#include "content/Sprites.h"

#include <map>
#include <string>

#include "content/Art.h"

namespace sq {

std::shared_ptr<Sprite> GetSprite(std::string_view artName) {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    auto it = cache.find(artName);
    if (it != cache.end()) return it->second;
    const SpriteArt& art = FindArt(artName);
    // The art list lives for the whole run, so the texture draws from its pixels without owning
    // them (an empty owner).
    auto texture = std::make_shared<Texture>(
        std::shared_ptr<const Image>(std::shared_ptr<const Image>(), &art.image), art.name);
    auto sprite = Sprite::FromTexture(texture, art.pivot.x, art.pivot.y, art.pixelsPerUnit);
    cache.emplace(std::string(artName), sprite);
    return sprite;
}

}  // namespace sq
