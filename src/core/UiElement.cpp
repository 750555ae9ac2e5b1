/*
 * Turns anchors, pivot and size into a frame nested in the parent's, so the parent's frame must be
 * finished before its children's. Rectangles stay unscaled while scale and offset accumulate down
 * the tree; CanvasRect finally combines them. Attaching enters an element in the engine's Ui and
 * destroying it takes it out.
 */
#include "core/UiElement.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Ui.h"

namespace sq {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

UiRect UiFrame::CanvasRect() const {
    Vec2 a = offset + Mul(scale, rectMin);
    Vec2 b = offset + Mul(scale, rectMin + rectSize);
    // A negative scale mirrors; the rectangle itself stays well-formed.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void UiElement::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

UiFrame UiElement::LayoutIn(const UiFrame& parent) const {
    Vec2 lo = parent.rectMin + Mul(parent.rectSize, anchorMin);
    Vec2 hi = parent.rectMin + Mul(parent.rectSize, anchorMax);
    Vec2 size = hi - lo + sizeDelta;
    Vec2 pivotAt = lo + Mul(hi - lo, pivot) + anchoredPosition;
    Vec2 s = object->localScale.xy();
    if (shrinkToFit && size.x > 0 && size.y > 0) {
        // Compares the size before localScale: 1200 wide in a parent 1080 wide gives 0.9.
        float fit = std::min({1.0f, parent.rectSize.x / size.x, parent.rectSize.y / size.y});
        s = s * fit;
    }
    UiFrame f;
    f.rectMin = pivotAt - Mul(size, pivot);
    f.rectSize = size;
    // Scaling about the pivot: p -> pivotAt + (p - pivotAt) * s, then the parent's map.
    f.scale = Mul(parent.scale, s);
    // Keeps the pivot still: with pivotAt 100, s 0.5 and an identity parent, offset is 50 and 100
    // maps to 50 + 0.5 * 100 = 100.
    f.offset = parent.offset + Mul(parent.scale, Mul(pivotAt, Vec2{1 - s.x, 1 - s.y}));
    f.alpha = parent.alpha * alpha;
    return f;
}

UiElement* UiElement::parentElement() const {
    SceneObject* p = object->parent();
    return p ? p->GetComponent<UiElement>() : nullptr;
}

void UiElement::OnAttached() {
    engine().ui().Register(this);
}

void UiElement::OnDestroy() {
    engine().ui().Unregister(this);
}

}  // namespace sq
