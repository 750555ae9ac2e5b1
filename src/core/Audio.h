#pragma once
// The audio device and mixer. Plays are counted whether or not a device could be opened, so
// headless runs and tests can see what the game played.
#include <cstddef>
#include <cstdint>
#include <memory>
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
        float pitch;
    };
    // The list keeps the latest plays only, so that a long run neither grows nor allocates.
    static constexpr size_t kRemembered = 256;
    // Pitches a play may ask for; beyond them a clip would turn into another sound.
    static constexpr float kLowestPitch = 0.5f, kHighestPitch = 2;
    // Each channel has a buffer this long (at the mixer's rate) for a clip played at a pitch of
    // its own, made when the mixer opens so that no play allocates. A clip that would not fit
    // plays at its own pitch.
    static constexpr float kPitchedSeconds = 0.5f;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the mixer on the driver SDL picks (SDL_AUDIODRIVER); headless runs default to the
    // dummy driver. When no device opens, one line is logged and plays are only counted.
    bool Init(bool headless);
    void Shutdown();
    bool open() const { return open_; }

    // Starts the clip once on a free channel at volume 0..1, over whatever still sounds. A pitch
    // other than 1 plays it that many times faster, and so that much higher and shorter.
    void Play(const AudioClip& clip, float volume, float pitch = 1);
    // Channels sounding right now (0 without a device).
    int playing() const;

    // For tests: plays so far, the last one, and the latest plays since the last ClearPlayed,
    // oldest first.
    int playCount = 0;
    float lastVolume = 0;
    std::string_view lastClip;
    std::vector<Played> played;
    void ClearPlayed() { played.clear(); }

    // Mono `src` read `step` samples per output frame, with straight lines between samples,
    // into `out` as `channels` equal interleaved samples per frame. Returns the frames written:
    // every frame with a source position inside `src`, at most `outFrames`.
    static size_t Resample(const int16_t* src, size_t srcCount, double step, int channels,
                           int16_t* out, size_t outFrames);

private:
    struct Voices;
    bool open_ = false;
    std::unique_ptr<Voices> voices_;  // while the mixer is open in a format they can fill
};

}  // namespace sq
