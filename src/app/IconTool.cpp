// Makes the desktop icons from the game's own art: a pimple at rest, head and all, on a rounded
// patch of the backdrop's skin, as PNGs in the folders of an icon theme:
//   squish_icons ART_FILE FOLDER    writes FOLDER/NxN/apps/squish.png for N = 48, 128, 256
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Product.h"
#include "content/Art.h"
#include "content/Paint.h"
#include "content/PoreTemplates.h"
#include "core/Png.h"

namespace {

using namespace sq;

constexpr int kSize = 256;  // the largest icon; the others are made from it
// The icon shows this much of the world across, in world units; the pore is at the scale the
// levels draw it at.
constexpr float kWorldAcross = 1.25f;

Image Scaled(const SpriteArt& s, float scale) {
    return Resize(s.image, std::max(1, int(std::lround(s.image.width * scale))),
                  std::max(1, int(std::lround(s.image.height * scale))));
}

// Puts the sprite's pivot at pixel (x, y).
void StampAt(Image& dst, const Image& src, Vec2 pivot, Vec2 at) {
    Composite(dst, src, int(std::lround(at.x - pivot.x * src.width)),
              int(std::lround(at.y - (1 - pivot.y) * src.height)));
}

Image PaintIcon() {
    const float pxPerWorld = kSize / kWorldAcross;
    // Skin from the bottom of the backdrop, well below its horizon.
    const SpriteArt& backdrop = FindArt(art::kBackdrop);
    const int crop = int(kWorldAcross * backdrop.pixelsPerUnit);
    Image skin(crop, crop);
    Composite(skin, backdrop.image, -(backdrop.image.width - crop) / 2,
              -(backdrop.image.height - crop));
    Image icon = Resize(skin, kSize, kSize);

    const SpriteArt& pimple = FindArt(art::kPimpleStatic);
    const SpriteArt& head = FindArt(art::kPimpleHead);
    const float poreScale = pxPerWorld * kPoreScale / pimple.pixelsPerUnit;
    const Vec2 centre{kSize * 0.5f, kSize * 0.72f};
    StampAt(icon, Scaled(pimple, poreScale), pimple.pivot, centre);
    // Where the pore templates mount the head on a pimple at rest.
    const Vec2 headAt = centre - Vec2(0, 0.42f * pxPerWorld * kPoreScale);
    StampAt(icon, Scaled(head, poreScale), head.pivot, headAt);

    const Shape corners =
        RoundRect({kSize * 0.5f, kSize * 0.5f}, {kSize * 0.5f, kSize * 0.5f}, kSize * 0.18f);
    MultiplyAlpha(icon, [&](Vec2 p) { return Clamp01(0.5f - corners.distance(p)); });
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ART_FILE FOLDER\n", argv[0]);
        return 2;
    }
    SetArtFile(argv[1]);
    const Image large = PaintIcon();
    for (int size : {48, 128, kSize}) {
        Image icon = large;
        // Blurred first by about half the step, so the smaller icons do not shimmer.
        if (size < kSize) {
            Blur(icon, 0.5f * kSize / size);
            icon = Resize(icon, size, size);
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / (std::string(kProductName) + ".png")).string();
        if (ec || !SavePng(icon, path)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
