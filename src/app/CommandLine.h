#pragma once
// The program's command line.
#include <cstdint>
#include <string>

#include "content/GameSettings.h"
#include "core/Renderer.h"

namespace sq {

struct Options {
    std::string dataDir;        // empty: the platform's data folder
    GameSettings game;          // --scene sets its main scene
    int width = 0, height = 0;  // 0: 1080 x 1920 headless, 540 x 960 in a window
    bool headless = false;
    RendererChoice renderer = RendererChoice::Automatic;  // of a window run
    long frames = -1;  // -1: until the script ends, or ten seconds of game time
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::string play, record, screenshot, log;
    bool help = false;
};

// Fills opt from argv; returns "" or what is wrong. Sizes left at 0 get their defaults.
std::string ParseCommandLine(int argc, const char* const* argv, Options& opt);
std::string Usage();

}  // namespace sq
