#include "core/AudioSource.h"

#include "core/Audio.h"
#include "core/Engine.h"

namespace sq {

void AudioSource::PlayOneShot(const AudioClip& clip) {
    engine().audio().Play(clip, volume);
}

}  // namespace sq
