#include "shell/SoundManager.h"

#include "core/AudioClip.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "shell/Names.h"

namespace sq {

namespace {
constexpr float kDefaultVolume = 0.7f;
}  // namespace

void SoundManager::Awake() {
    audioSrc = GetComponent<AudioSource>();
}

void SoundManager::Start() {
    Prefs& prefs = engine().prefs();
    SetVolumeLevel(prefs.HasKey(PrefKey::Sound) ? prefs.GetFloat(PrefKey::Sound) : kDefaultVolume);
    soundIndex = RandomIndex();
}

int SoundManager::RandomIndex() {
    return engine().random.Range(0, static_cast<int>(pluckSounds.size()));
}

void SoundManager::PlaySound() {
    audioSrc->PlayOneShot(*pluckSounds[soundIndex]);
    soundIndex = RandomIndex();
}

void SoundManager::SetVolumeLevel(float vol) {
    engine().prefs().SetFloat(PrefKey::Sound, vol);
    audioSrc->volume = vol;
}

}  // namespace sq
