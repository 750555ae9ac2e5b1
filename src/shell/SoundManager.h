#pragma once
// Plays the game's sound effect, a clip chosen at random, at the stored volume, each play at a
// slightly different pitch and loudness.
#include <vector>

#include "core/Component.h"

namespace sq {

class AudioClip;
class AudioSource;

class SoundManager : public Component {
public:
    std::vector<const AudioClip*> pluckSounds;
    const AudioClip* tickSound = nullptr;  // the buttons' answer
    AudioSource* audioSrc = nullptr;

    void Awake() override;
    void Start() override;
    void PlaySound();
    // Always the same, and softer than a pop; it draws nothing from the game's random source.
    void PlayTick();
    void SetVolumeLevel(float vol);

private:
    int soundIndex = 0;
    int RandomIndex();
};

}  // namespace sq
