#pragma once
// Plays clips for its object through the Audio subsystem.
#include "core/Component.h"

namespace sq {

class AudioClip;

class AudioSource : public Component {
public:
    // Both read at each play: a change applies to clips played afterwards, not to those still
    // sounding. volume 0..1; pitch 1 plays a clip as made, 1.08 a little higher and shorter.
    float volume = 1;
    float pitch = 1;

    // Once at volume × volumeScale, mixed over clips still sounding rather than cutting them off.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
};

}  // namespace sq
