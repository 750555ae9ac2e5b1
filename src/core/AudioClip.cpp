/*
 * Keeps the source samples and builds a mixer chunk from them on demand. chunk() compares the open
 * mixer's format with the one last converted for and rebuilds on a difference; Audio::Play fetches
 * the sound through it. The chunk points into converted_, so both chunk() and move assignment call
 * Free before touching that buffer.
 */
#include "core/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <utility>

#include "core/Log.h"

namespace sq {

AudioClip::AudioClip(std::string n, std::vector<int16_t> samples, int sampleRate)
    : name(std::move(n)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1) {
    chunk();  // converts now when the mixer is open, so a first play costs no more than the rest
}

AudioClip::~AudioClip() {
    Free();
}

AudioClip::AudioClip(AudioClip&& o) noexcept
    : name(std::move(o.name)),
      samples_(std::move(o.samples_)),
      sampleRate_(o.sampleRate_),
      converted_(std::move(o.converted_)),  // the chunk's pointer into it stays valid
      chunk_(std::exchange(o.chunk_, nullptr)),
      madeFreq_(o.madeFreq_),
      madeChannels_(o.madeChannels_),
      madeFormat_(o.madeFormat_) {}

AudioClip& AudioClip::operator=(AudioClip&& o) noexcept {
    if (this != &o) {
        // Must come before converted_ is replaced, as a channel may still be reading the old
        // buffer.
        Free();
        name = std::move(o.name);
        samples_ = std::move(o.samples_);
        sampleRate_ = o.sampleRate_;
        converted_ = std::move(o.converted_);
        // Emptying o's pointer keeps its destructor from freeing the chunk now held here.
        chunk_ = std::exchange(o.chunk_, nullptr);
        madeFreq_ = o.madeFreq_;
        madeChannels_ = o.madeChannels_;
        madeFormat_ = o.madeFormat_;
    }
    return *this;
}

float AudioClip::length() const {
    // 22050 samples at a rate of 44100 give 0.5 s; the constructor keeps the rate above zero.
    return static_cast<float>(samples_.size()) / sampleRate_;
}

void AudioClip::Free() const {
    // Also stops any channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

Mix_Chunk* AudioClip::chunk() const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    if (chunk_ && freq == madeFreq_ && format == madeFormat_ && channels == madeChannels_)
        return chunk_;
    Free();
    if (samples_.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate_, format, channels, freq) < 0) {
        Log::Line("audio: cannot convert clip \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    cvt.len = static_cast<int>(samples_.size() * sizeof(int16_t));
    // The conversion works in place, so the buffer needs room for len_mult times the source bytes.
    converted_.assign(static_cast<size_t>(cvt.len) * cvt.len_mult, 0);
    std::memcpy(converted_.data(), samples_.data(), cvt.len);
    cvt.buf = converted_.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Line("audio: cannot convert clip \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    converted_.resize(cvt.needed ? cvt.len_cvt : cvt.len);
    // The chunk borrows these bytes without owning them, so converted_ must keep its storage while
    // the chunk lives.
    chunk_ = Mix_QuickLoad_RAW(converted_.data(), static_cast<Uint32>(converted_.size()));
    if (!chunk_) {
        Log::Line("audio: cannot load clip \"" + name + "\": " + Mix_GetError());
        return nullptr;
    }
    madeFreq_ = freq;
    madeFormat_ = format;
    madeChannels_ = channels;
    return chunk_;
}

}  // namespace sq
