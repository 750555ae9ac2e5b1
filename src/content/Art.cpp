/*
 * Gathers the sprites of all the painters into one list and looks them up by name. GameArt builds
 * or loads that list once, and FindArt returns references into it, which stay valid because the
 * list is never changed afterwards.
 */
#include "content/Art.h"

#include <cstdio>
#include <cstdlib>

#include "content/ArtCanvas.h"
#include "content/ArtFile.h"

namespace sq {

std::string ArtName(std::string_view base, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string(base) + digits;
}

std::vector<SpriteArt> BuildGameArt() {
    std::vector<SpriteArt> out;
    AddSkinArt(out);
    AddPoreArt(out);
    AddEffectArt(out);
    AddToolArt(out);
    AddUiArt(out);
    return out;
}

namespace {
std::string gArtFile;
}  // namespace

void SetArtFile(std::string path) {
    gArtFile = std::move(path);
}

// The path is read only while the static is initialised, so a later SetArtFile has no effect.
const std::vector<SpriteArt>& GameArt() {
    static const std::vector<SpriteArt> sprites =
        gArtFile.empty() ? BuildGameArt()
                         : LoadOrPaintArt(gArtFile, ArtCodeVersion(), BuildGameArt).sprites;
    return sprites;
}

const SpriteArt& FindArt(std::string_view name) {
    for (const SpriteArt& s : GameArt())
        if (s.name == name) return s;
    std::fprintf(stderr, "art: no sprite named \"%.*s\"\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

}  // namespace sq
