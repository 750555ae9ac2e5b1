#pragma once
// Plays clips for its object through the Audio subsystem.
#include "core/Component.h"

namespace sq {

class AudioClip;

class AudioSource : public Component {
public:
    // 0..1, read at each play: a change applies to clips played afterwards, not to those still
    // sounding.
    float volume = 1;

    // Once, mixed over clips still sounding rather than cutting them off.
    void PlayOneShot(const AudioClip& clip);
};

}  // namespace sq
