#include "core/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "core/AudioClip.h"
#include "core/Log.h"
#include "core/Math.h"

namespace sq {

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
    return true;
}

void Audio::Shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void Audio::Play(const AudioClip& clip, float volume) {
    volume = Clamp01(volume);
    ++playCount;
    lastVolume = volume;
    lastClip = clip.name;
    if (played.size() == kRemembered) played.erase(played.begin());
    played.push_back({clip.name, volume});
    if (!open_) return;
    Mix_Chunk* chunk = clip.chunk();
    if (!chunk) return;
    // The channel is chosen here rather than by Mix_PlayChannel(-1) so that its volume is set
    // before the mixer thread can mix a single sample of the clip. With every channel busy the
    // oldest clip gives way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

int Audio::playing() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace sq
