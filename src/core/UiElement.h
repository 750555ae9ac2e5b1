#pragma once
// The rectangle of a UI object, placed against its parent's rectangle the way anchored layouts
// are usually authored: anchors as fractions of the parent, a pivot as a fraction of itself, an
// offset of the pivot from the anchors and a size added to the anchors' span. A UI element whose
// parent object carries no UiElement is a canvas root; its parent rectangle is the whole canvas.
//
// Units are reference-canvas pixels (the canvas is 1080 x 1920 or larger, see Ui), origin at
// the bottom-left, y up, like the screen positions of the engine API. The object's localScale
// (x, y) scales the element about its pivot, children included; localPosition and rotation are
// not used by UI objects.
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class UiGraphic;
class UiButton;

struct UiRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Where an element landed: its own rectangle in its parent's unscaled units, and the map from
// those units to canvas units (per-axis scale then offset) that its children inherit.
struct UiFrame {
    Vec2 rectMin, rectSize;
    Vec2 offset, scale{1, 1};
    float alpha = 1;

    UiRect CanvasRect() const;
};

class UiElement : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Multiplies the colour alpha of this element and everything under it, for fades.
    float alpha = 1;
    // Draw order among canvas roots (lower first); ties keep creation order. Ignored below a root.
    int sortOrder = 0;
    // Shrinks it uniformly about its pivot, children included, when its rectangle would not fit
    // inside its parent's: a dialog made for a tall screen on a short landscape window.
    bool shrinkToFit = false;

    // Fills the parent: anchors at the corners, no size of its own.
    void Stretch();
    UiFrame LayoutIn(const UiFrame& parent) const;
    // The parent element, or nullptr for a canvas root.
    UiElement* parentElement() const;

    // From the last layout the UI made (input or render step of this frame).
    const UiFrame& frame() const { return frame_; }
    UiGraphic* graphic() const { return graphic_; }
    UiButton* button() const { return button_; }

    void OnAttached() override;
    void OnDestroy() override;

private:
    friend class Ui;
    UiFrame frame_;
    UiGraphic* graphic_ = nullptr;  // the drawable on the same object, refreshed every layout
    UiButton* button_ = nullptr;
};

}  // namespace sq
