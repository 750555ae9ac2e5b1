// Writes the soak's scripts for scripts/soak:
//   squish_soak_script --scenes       every scene the game registers, one a line
//   squish_soak_script SEED SCENE     the script of that seed for a run that starts in SCENE
//   squish_soak_script --near-ad-break DIR SEED
//                                     seeds DIR's store near the ad break and writes the script
//                                     of that seed for a run of "Pop" that reaches it
//   squish_soak_script --reached-ad-break DIR
//                                     exits 0 when the run on DIR's store reached the break
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/Names.h"
#include "core/Quote.h"
#include "soak/SoakScript.h"

int main(int argc, char** argv) {
    using namespace sq;
    SoakTargets targets = GameSoakTargets();
    if (argc == 2 && std::string(argv[1]) == "--scenes") {
        for (const std::string& scene : targets.scenes) std::printf("%s\n", scene.c_str());
        return 0;
    }
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (argc == 3 && verb == "--reached-ad-break")
        return ReachedAdBreak(std::string(argv[2]) + "/prefs.db") ? 0 : 1;
    const bool nearBreak = argc == 4 && verb == "--near-ad-break";
    if (argc != 3 && !nearBreak) {
        std::fprintf(stderr,
                     "usage: %s --scenes | SEED SCENE | --near-ad-break DIR SEED | "
                     "--reached-ad-break DIR\n",
                     argv[0]);
        return 2;
    }
    std::string_view text = argv[nearBreak ? 3 : 1];
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "%s: the seed must be a whole number, not %s\n", argv[0],
                     Quote(text).c_str());
        return 2;
    }
    if (nearBreak) {
        if (!SeedNearAdBreak(std::string(argv[2]) + "/prefs.db")) {
            std::fprintf(stderr, "%s: cannot seed the store in %s\n", argv[0],
                         Quote(argv[2]).c_str());
            return 2;
        }
        std::fputs((NearAdBreakPrelude() + SoakScript(seed, SceneName::Pop, targets)).c_str(),
                   stdout);
        return 0;
    }
    std::string scene = argv[2];
    if (std::find(targets.scenes.begin(), targets.scenes.end(), scene) == targets.scenes.end()) {
        std::fprintf(stderr, "%s: no scene named %s\n", argv[0], Quote(scene).c_str());
        return 2;
    }
    std::fputs(SoakScript(seed, scene, targets).c_str(), stdout);
    return 0;
}
