// Paints the game's art into the file the program reads at start, or the web page's icons from
// that file:
//   squish_artpack FILE
//   squish_artpack --icons FILE DIR
// The build runs it after every change to the game's code, so the file beside the program and
// the icons are current.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ArtFile.h"
#include "content/Paint.h"
#include "core/Files.h"
#include "core/Png.h"

namespace {

using namespace sq;

// What shows through where the ground's skin thins out.
constexpr Rgba kSkinBehind = Rgb(226, 186, 170);

// A square of skin with a ripe pimple in the middle. A maskable icon is cut to any shape inside
// its middle 80 %, so there the pimple is smaller.
Image Icon(const std::vector<SpriteArt>& art, int size, bool maskable) {
    auto find = [&art](std::string_view name) -> const Image& {
        for (const SpriteArt& s : art)
            if (s.name == name) return s.image;
        std::fprintf(stderr, "squish_artpack: the art has no sprite %s\n",
                     std::string(name).c_str());
        std::exit(1);
    };
    // The ground's lower part: its top fades into the sky, and an icon has no clear pixel.
    const Image& skin = find(art::kGroundA);
    int side = std::min(skin.width, skin.height);
    Image patch(side, side);
    Flood(patch, Solid(kSkinBehind));
    Composite(patch, skin, 0, side - skin.height);
    Image icon = Resize(patch, size, size);

    const Image& dome = find(art::kPimpleStatic);
    const Image& head = find(art::kPimpleHead);
    float width = size * (maskable ? 0.62f : 0.86f);
    float scale = width / static_cast<float>(dome.width);
    Image d = Resize(dome, static_cast<int>(width), std::max(1, int(dome.height * scale)));
    Image h =
        Resize(head, std::max(1, int(head.width * scale)), std::max(1, int(head.height * scale)));
    Composite(icon, d, (size - d.width) / 2, (size - d.height) / 2);
    Composite(icon, h, (size - h.width) / 2, size / 2 - h.height);
    return icon;
}

int WriteIcons(const std::string& artFile, const std::string& dir) {
    ArtLoad art = LoadOrPaintArt(artFile, ArtCodeVersion(), BuildGameArt);
    struct Out {
        const char* name;
        int size;
        bool maskable;
    };
    for (Out o : {Out{"icon-192.png", 192, false}, Out{"icon-512.png", 512, false},
                  Out{"icon-maskable-512.png", 512, true}}) {
        std::string path = Files::Join(dir, o.name);
        if (!SavePng(Icon(art.sprites, o.size, o.maskable), path)) {
            std::fprintf(stderr, "squish_artpack: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n       %s --icons FILE DIR\n", argv[0], argv[0]);
        return 2;
    }
    FileResult written = Files::WriteAtomic(argv[1], EncodeArt(BuildGameArt(), ArtCodeVersion()));
    // Readable by whoever runs the program, as the program itself is.
    namespace fs = std::filesystem;
    std::error_code ec;
    if (written.ok)
        fs::permissions(argv[1],
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                        ec);
    if (!written.ok || ec) {
        std::fprintf(stderr, "%s: %s\n", argv[0],
                     (written.ok ? ec.message() : written.error).c_str());
        return 1;
    }
    return 0;
}
