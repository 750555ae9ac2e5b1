/*
 * Forwards a one-shot clip to Audio::Play, which clamps the scaled volume and the pitch.
 */
#include "core/AudioSource.h"

#include "core/Audio.h"
#include "core/Engine.h"

namespace sq {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    engine().audio().Play(clip, volume * volumeScale, pitch);
}

}  // namespace sq
