/*
 * Picks the tint for a button's graphic, with disabled taking precedence over pressed.
 */
#include "core/UiButton.h"

namespace sq {

Rgba UiButton::Tint() const {
    if (!IsInteractable()) return disabledTint;
    return pressed_ ? pressedTint : Rgba{};
}

}  // namespace sq
