#include "core/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/AudioClip.h"
#include "core/Log.h"
#include "core/Math.h"

namespace sq {

// One buffer per channel for pitched plays, in the mixer's 16-bit format. A channel's buffer is
// written only while the channel is silent, so the mixer thread never reads it half made.
struct Audio::Voices {
    int freq = 0, channels = 0;
    size_t frames = 0;  // per channel
    std::vector<int16_t> pcm;
    std::array<Mix_Chunk, Audio::kChannels> chunks{};

    // The clip at `pitch` in the buffer of `channel`, or nullptr when it does not fit.
    Mix_Chunk* Render(int channel, const AudioClip& clip, float pitch) {
        const std::vector<int16_t>& src = clip.samples();
        double step = static_cast<double>(pitch) * clip.sampleRate() / freq;
        size_t need = src.empty() ? 0 : static_cast<size_t>((src.size() - 1) / step) + 1;
        if (need == 0 || need > frames) return nullptr;
        int16_t* out = pcm.data() + static_cast<size_t>(channel) * frames * channels;
        size_t n = Resample(src.data(), src.size(), step, channels, out, frames);
        Mix_Chunk& chunk = chunks[static_cast<size_t>(channel)];
        chunk.allocated = 0;
        chunk.abuf = reinterpret_cast<Uint8*>(out);
        chunk.alen = static_cast<Uint32>(n * channels * sizeof(int16_t));
        chunk.volume = MIX_MAX_VOLUME;
        return &chunk;
    }
};

size_t Audio::Resample(const int16_t* src, size_t srcCount, double step, int channels, int16_t* out,
                       size_t outFrames) {
    size_t n = 0;
    for (; n < outFrames; ++n) {
        double pos = n * step;
        auto i = static_cast<size_t>(pos);
        if (i >= srcCount) break;
        double f = pos - static_cast<double>(i);
        double next = i + 1 < srcCount ? src[i + 1] : src[i];
        auto s = static_cast<int16_t>(std::lround(src[i] + (next - src[i]) * f));
        for (int c = 0; c < channels; ++c) out[n * channels + c] = s;
    }
    return n;
}

Audio::Audio() {
    played.reserve(kRemembered);
}

Audio::~Audio() {
    Shutdown();
}

bool Audio::Init(bool headless) {
    if (open_) return true;
    // A normal-priority hint: an SDL_AUDIODRIVER set in the environment still wins.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Line(std::string("audio: no audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format == AUDIO_S16SYS) {
        voices_ = std::make_unique<Voices>();
        voices_->freq = freq;
        voices_->channels = channels;
        voices_->frames = static_cast<size_t>(kPitchedSeconds * freq);
        voices_->pcm.assign(voices_->frames * channels * kChannels, 0);
    }
    return true;
}

void Audio::Shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    voices_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void Audio::Play(const AudioClip& clip, float volume, float pitch) {
    volume = Clamp01(volume);
    pitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
    ++playCount;
    lastVolume = volume;
    lastClip = clip.name;
    if (played.size() == kRemembered) played.erase(played.begin());
    played.push_back({clip.name, volume, pitch});
    if (!open_) return;
    Mix_Chunk* chunk = clip.chunk();
    if (!chunk) return;
    // The channel is chosen here rather than by Mix_PlayChannel(-1) so that its volume is set
    // before the mixer thread can mix a single sample of the clip. With every channel busy the
    // oldest clip gives way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return;
        Mix_HaltChannel(channel);  // silent before its buffer is written over
    }
    if (pitch != 1 && voices_) {
        if (Mix_Chunk* pitched = voices_->Render(channel, clip, pitch)) chunk = pitched;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

int Audio::playing() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace sq
