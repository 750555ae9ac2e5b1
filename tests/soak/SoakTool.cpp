// Writes the soak's scripts for scripts/soak:
//   squish_soak_script --scenes       every scene the game registers, one a line
//   squish_soak_script SEED SCENE     the script of that seed for a run that starts in SCENE
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Quote.h"
#include "soak/SoakScript.h"

int main(int argc, char** argv) {
    using namespace sq;
    SoakTargets targets = GameSoakTargets();
    if (argc == 2 && std::string(argv[1]) == "--scenes") {
        for (const std::string& scene : targets.scenes) std::printf("%s\n", scene.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --scenes | SEED SCENE\n", argv[0]);
        return 2;
    }
    std::string_view text = argv[1];
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "%s: the seed must be a whole number, not %s\n", argv[0],
                     Quote(text).c_str());
        return 2;
    }
    std::string scene = argv[2];
    if (std::find(targets.scenes.begin(), targets.scenes.end(), scene) == targets.scenes.end()) {
        std::fprintf(stderr, "%s: no scene named %s\n", argv[0], Quote(scene).c_str());
        return 2;
    }
    std::fputs(SoakScript(seed, scene, targets).c_str(), stdout);
    return 0;
}
