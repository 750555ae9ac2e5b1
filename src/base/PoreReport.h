#pragma once
// What a pore and its effect tell the game around them: a pop under way, a pore done, a shake, a
// pop's sound. The hub installs the callbacks while it lives; without one (a level scene loaded on
// its own, a pore under test) nothing is installed and a report goes nowhere.
#include <functional>

namespace sq {

struct PoreReport {
    std::function<void()> startPop;     // a squeeze has begun to empty a pore
    std::function<void()> tkzComplete;  // a pore is done
    std::function<void(float)> shakeCam;
    std::function<void()> playSound;

    // The one the hub fills in.
    static PoreReport hub;

    void StartPop() const {
        if (startPop) startPop();
    }
    void TKZComplete() const {
        if (tkzComplete) tkzComplete();
    }
    void ShakeCam(float shakeAmount) const {
        if (shakeCam) shakeCam(shakeAmount);
    }
    void PlaySound() const {
        if (playSound) playSound();
    }
};

}  // namespace sq
