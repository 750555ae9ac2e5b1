#pragma once
// A sound made from mono 16-bit PCM. It is converted to the mixer's output format once, when
// made with the mixer open or else at its first play; the source samples stay for a mixer
// reopened with another format.
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sq {

class AudioClip {
public:
    std::string name;

    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    float length() const;  // seconds
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

    // The mixer's copy, or nullptr while no mixer is open (or the conversion failed).
    Mix_Chunk* chunk() const;

private:
    void Free() const;

    std::vector<int16_t> samples_;
    int sampleRate_;
    // Converted data in the format of the mixer it was made for; the chunk points into it.
    mutable std::vector<uint8_t> converted_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int madeFreq_ = 0, madeChannels_ = 0;
    mutable uint16_t madeFormat_ = 0;
};

}  // namespace sq
