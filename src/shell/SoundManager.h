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
    AudioSource* audioSrc = nullptr;

    void Awake() override;
    void Start() override;
    void PlaySound();
    void SetVolumeLevel(float vol);

private:
    int soundIndex = 0;
    int RandomIndex();
};

}  // namespace sq
