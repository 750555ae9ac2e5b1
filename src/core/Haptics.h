#pragma once
// The device's vibration: the first haptic device that can rumble (a phone's vibrator, a
// gamepad's motors), or in a browser, where SDL has none, the browser's vibrator. Where there is
// none a pulse does nothing, but pulses are still counted so headless runs and tests can see what
// the game asked for.

struct _SDL_Haptic;  // NOLINT(bugprone-reserved-identifier): SDL's own name

namespace sq {

class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Opens the first device that rumbles; false (and silent pulses) when there is none.
    bool Init();
    void Shutdown();
    bool open() const { return device_ != nullptr; }

    // A rumble at strength 0..1 for `ms` milliseconds; a new pulse replaces one still running.
    void Pulse(float strength, int ms);

    // For tests: pulses asked for so far, and the last one's strength and length.
    int pulseCount = 0;
    float lastStrength = 0;
    int lastMs = 0;

private:
    _SDL_Haptic* device_ = nullptr;
    bool started_ = false;
};

}  // namespace sq
