#include "shell/SoundManager.h"

#include "base/Names.h"
#include "core/Audio.h"
#include "core/AudioClip.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "core/Prefs.h"

namespace sq {

namespace {
constexpr float kDefaultVolume = 0.7f;
// Every play is a little higher or lower and softer than the last, so that quick pops in a row
// never sound like one recording repeated.
constexpr float kPitchSpread = 0.08f;
constexpr float kQuietestScale = 0.9f;
constexpr float kTickScale = 0.35f;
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
    Random& random = engine().random;
    audioSrc->pitch = random.Range(1 - kPitchSpread, 1 + kPitchSpread);
    audioSrc->PlayOneShot(*pluckSounds[soundIndex], random.Range(kQuietestScale, 1.0f));
    soundIndex = RandomIndex();
}

void SoundManager::PlayTick() {
    if (tickSound) engine().audio().Play(*tickSound, audioSrc->volume * kTickScale);
}

void SoundManager::SetVolumeLevel(float vol) {
    engine().prefs().SetFloat(PrefKey::Sound, vol);
    audioSrc->volume = vol;
}

}  // namespace sq
