/*
 * Keeps at most one rumbling device open and plays pulses on it. Init searches for it, Pulse
 * records each request before trying to play it, and Shutdown, which the destructor also runs,
 * undoes Init and can be called repeatedly.
 */
#include "core/Haptics.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "core/Math.h"

namespace sq {

Haptics::~Haptics() {
    Shutdown();
}

bool Haptics::Init() {
    if (device_) return true;
    // started_ stays true when no device is found, so a later Init searches again without a second
    // subsystem start, which Shutdown's single quit would not balance.
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        started_ = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

void Haptics::Shutdown() {
    if (device_) SDL_HapticClose(device_);
    device_ = nullptr;
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    started_ = false;
}

void Haptics::Pulse(float strength, int ms) {
    strength = Clamp01(strength);
    ++pulseCount;
    lastStrength = strength;
    lastMs = ms;
    if (device_ && ms > 0) SDL_HapticRumblePlay(device_, strength, static_cast<Uint32>(ms));
#ifdef __EMSCRIPTEN__
    // SDL has no rumble in a browser; a phone's browser vibrates for a length, at its own strength.
    if (!device_ && ms > 0)
        EM_ASM(
            {
                if (navigator.vibrate) navigator.vibrate($0);
            },
            ms);
#endif
}

}  // namespace sq
