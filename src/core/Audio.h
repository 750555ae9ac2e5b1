#pragma once
// The audio device and mixer. Plays are counted whether or not a device could be opened, so
// headless runs and tests can see what the game played.
#include <string_view>
#include <vector>

namespace sq {

class AudioClip;

class Audio {
public:
    // Enough channels for every clip a burst of quick points can still have sounding.
    static constexpr int kChannels = 16;

    // A clip's name stays valid while the clip does; the game's clips live for the run.
    struct Played {
        std::string_view clip;
        float volume;
    };
    // The list keeps the latest plays only, so that a long run neither grows nor allocates.
    static constexpr size_t kRemembered = 256;

    Audio() { played.reserve(kRemembered); }
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the mixer on the driver SDL picks (SDL_AUDIODRIVER); headless runs default to the
    // dummy driver. When no device opens, one line is logged and plays are only counted.
    bool Init(bool headless);
    void Shutdown();
    bool open() const { return open_; }

    // Starts the clip once on a free channel at volume 0..1, over whatever still sounds.
    void Play(const AudioClip& clip, float volume);
    // Channels sounding right now (0 without a device).
    int playing() const;

    // For tests: plays so far, the last one, and the latest plays since the last ClearPlayed,
    // oldest first.
    int playCount = 0;
    float lastVolume = 0;
    std::string_view lastClip;
    std::vector<Played> played;
    void ClearPlayed() { played.clear(); }

private:
    bool open_ = false;
};

}  // namespace sq
