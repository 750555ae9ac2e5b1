#pragma once
// The framing both cameras share: the same width of skin on every screen, with the skin line
// held a fixed distance above the bottom edge to leave room for the banner. A screen too short
// for that width (a landscape window) shows more skin instead, so that a set's pores still fit
// between the banner's margin and the top bar.
#include "core/Math.h"

namespace sq {

class Camera;

inline constexpr float kViewWidth = 7.085f;  // world units across the screen
// A level frames its set closer, so that its pores fill most of the width.
inline constexpr float kLevelViewWidth = 4.5f;
inline constexpr float kSkinLineY = -4.4f;     // world y of the lowest pore row
inline constexpr float kBannerPixels = 90.0f;  // banner height kept free below the margin
// World y up to which a set's pores (the highest row with its head) must show; in a level up to
// the tip of the top row's longest hair.
inline constexpr float kPoresTopY = 0.25f;
inline constexpr float kLevelPoresTopY = 0.95f;
inline constexpr Rgba kViewBackground{0.7529412f, 0.7176471f, 0.85490197f, 1};

// Sets the background colour and orthographic size and moves the camera's y so that the skin
// line lies kBannerPixels plus `margin` of the screen height above the bottom edge. The view is
// `width` wide unless `poresTopY` would then reach into the `topPixels` kept free at the top;
// then it is just tall enough. Works through the camera's own screen/world conversions so it
// agrees with what touches and drawing use. Does nothing on an empty screen (a minimised
// window), rather than dividing by zero.
void FrameSkinView(Camera& camera, float width, float poresTopY, float margin, float topPixels);

}  // namespace sq
