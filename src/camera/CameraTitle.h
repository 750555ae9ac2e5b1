#pragma once
// The menu's camera: the level camera's framing with a slightly smaller bottom margin and room
// for the sky, and nothing else.
#include "core/Component.h"

namespace sq {

class CameraTitle : public Component {
public:
    static constexpr float kBottomMargin = 0.125f;
    // At least this share of the screen's height stays above the pores for the sky and the
    // title, also on a landscape screen.
    static constexpr float kSkyShare = 0.3f;

    // Screen size the view was framed for, so a resized window is framed again.
    int viewWidth = 0;
    int viewHeight = 0;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace sq
