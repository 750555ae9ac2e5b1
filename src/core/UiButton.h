#pragma once
// A button: a press on its rectangle (its own touch target, or a touch-target child such as its
// label) arms it, and lifting the finger while still over it calls onClick, as phone buttons
// do; sliding off before lifting, or a cancelled touch, clicks nothing. The graphic on the same
// object is tinted while pressed and dimmed while the button is not interactable.
#include <functional>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class UiButton : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    Rgba pressedTint{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && enabled; }
    // Armed by a finger that is over it right now.
    bool pressed() const { return pressed_; }
    Rgba Tint() const;

private:
    friend class Ui;
    bool pressed_ = false;
};

}  // namespace sq
