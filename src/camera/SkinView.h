#pragma once
// The framing both cameras share: the same width of skin on every screen, with the skin line
// held a fixed distance above the bottom edge to leave room for the banner.
#include "core/Math.h"

namespace sq {

class Camera;

inline constexpr float kViewWidth = 7.085f;    // world units across the screen
inline constexpr float kSkinLineY = -4.4f;     // world y of the lowest pore row
inline constexpr float kBannerPixels = 90.0f;  // banner height kept free below the margin
inline constexpr Rgba kViewBackground{0.7529412f, 0.7176471f, 0.85490197f, 1};

// Sets the background colour and orthographic size and moves the camera's y so that the skin
// line lies kBannerPixels plus `margin` of the screen height above the bottom edge. Works through
// the camera's own screen/world conversions so it agrees with what touches and drawing use.
// Does nothing on an empty screen (a minimised window), rather than dividing by zero.
void FrameSkinView(Camera& camera, float margin);

}  // namespace sq
