#pragma once
// The game's sound clips, synthesised once at start: short wet pops and squishes.
#include <cstdint>
#include <string>
#include <vector>

namespace sq {

struct ClipPcm {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
};

// All clips, built on the first call and kept for the run. Same samples on every run.
const std::vector<ClipPcm>& GameSounds();
// The menu buttons' answer: a soft, short, dry tick, apart from the pops the game picks among.
const ClipPcm& TickSound();

}  // namespace sq
