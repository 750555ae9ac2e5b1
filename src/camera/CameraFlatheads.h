#pragma once
// The flathead scene's camera: the levels' width of skin, standing still, with the whole field of
// flatheads in view a little below the middle of the screen, so the tool buttons above it and
// the strip coming down from above have room; on a tall screen the view rises until its bottom
// edge is on the skin. A window too wide for that width is framed by the field's height instead.
#include "core/Component.h"

namespace sq {

class CameraFlatheads : public Component {
public:
    static constexpr float kFieldCentreY = -2.9f;
    static constexpr float kFieldHalfHeight = 2.6f;  // with the pores' own height and a margin
    static constexpr float kFieldAt = 0.42f;         // the field's centre, up from the bottom
    static constexpr float kSkinBottomY = -7.4f;     // the backdrop's lowest skin

    // Screen size the view was framed for, so a resized window is framed again.
    int viewWidth = 0;
    int viewHeight = 0;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace sq
