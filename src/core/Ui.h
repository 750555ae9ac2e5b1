#pragma once
// The UI canvas: panels, texts, images and buttons laid out on a 1080 x 1920 reference canvas
// and scaled to the window.
//
// Scaling: scale = min(width / 1080, height / 1920) screen pixels per reference pixel in a
// portrait window, min(width / 1920, height / 1080) in a landscape one (the reference turns
// with the window), so the reference area always fits and stays readable; the canvas is the
// window in reference units, and anchors stretch to it. On a tall phone the canvas is taller
// than 1920, in a landscape window 1080 tall and 1920 or more wide.
//
// Canvas units have their origin at the bottom-left, y up; screen results are bottom-left
// pixels like the rest of the engine API.
//
// Presses: each frame the finger that comes down goes to the topmost touch target under it
// (draw order reversed: later siblings and children over their parents). If that target or one
// of its parents is an interactable button, the button is armed and clicks when the finger lifts
// over it. One button is armed at a time. The UI never swallows touches: the game still reads
// every touch from Input.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "core/ObjectRef.h"
#include "core/UiElement.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace sq {

class Engine;
class Texture;
class UiButton;
class UiGraphic;

// What a text's glyphs were rasterised from: texts alike in all of it share one texture.
struct TextLook {
    std::string text;
    int pixelSize = 0, wrapPixels = 0;
    bool bold = false;
    int alignment = 0;
    bool operator==(const TextLook&) const = default;
};

class Ui {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    explicit Ui(Engine& engine);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are looked for.
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    // Opens the fonts; false with one line in error when one is missing. Texts stay blank until
    // this has succeeded.
    bool Init(std::string& error);

    // Frame hooks: after input is sampled, and at the end of a drawn frame.
    void ProcessInput();
    void Render();

    // The first shown element (its object active in the hierarchy, it and its UI parents
    // enabled) whose object has this name, or nullptr.
    UiElement* Find(std::string_view name) const;
    // The centre of the first such element that is also seen (it or a part of it drawn with some
    // opacity, or only a rectangle of layout not faded out) in bottom-left screen pixels, laid out
    // now; empty when there is none.
    std::optional<Vec2> CenterOf(std::string_view name) const;
    // That element is seen and a tap at its centre would reach it: the centre is on screen,
    // nothing else is drawn over it there (a fade, a panel), a button there is interactable, and
    // no button is armed by a finger still down.
    bool CanTap(std::string_view name);
    bool IsShown(const UiElement& e) const;
    // The primary pointer is held over a touch target (as of this frame's input step).
    bool pointerOverTarget() const { return pointerOverTarget_; }

    // Screen pixels per reference pixel, and the canvas size in reference pixels, for the
    // renderer's output size now.
    float scale() const;
    Vec2 canvasSize() const;
    UiRect ToScreen(UiRect canvas) const;

    // The face for texts; nullptr before Init.
    _TTF_Font* font(bool bold) const { return bold ? bold_ : regular_; }

    // The texture a text of this look already has, or nullptr. An outlined title is many copies
    // of one text; each holding its own glyphs would cost megabytes.
    std::shared_ptr<Texture> SharedText(const TextLook& look) const;
    void ShareText(const TextLook& look, const std::shared_ptr<Texture>& texture);

    // Called by UiElement as it is attached and destroyed.
    void Register(UiElement* e);
    void Unregister(UiElement* e);

private:
    void Layout();
    void Visit(UiElement* e, const UiFrame& parent);
    UiFrame FrameOf(const UiElement& e) const;
    UiFrame CanvasFrame() const;
    // Whether e or a part of it draws with some opacity, alpha being what it inherits: the best
    // of its parts.
    enum class Sight { DrawsNothing, Clear, Seen };
    Sight Look(const UiElement& e, float alpha) const;
    const UiElement* FindSeen(std::string_view name) const;
    UiElement* HitTarget(Vec2 screenPx) const;
    UiButton* ButtonAt(Vec2 screenPx) const;
    void TrackPress();
    void ReleasePress();

    Engine& engine_;
    bool ttfStarted_ = false;
    _TTF_Font* regular_ = nullptr;
    _TTF_Font* bold_ = nullptr;

    struct SharedTexture {
        TextLook look;
        std::weak_ptr<Texture> texture;
    };
    std::vector<SharedTexture> texts_;

    std::vector<UiElement*> elements_;  // registration order
    std::vector<UiElement*> roots_;     // scratch for Layout
    std::vector<UiElement*> drawList_;  // shown elements, back to front
    bool pointerOverTarget_ = false;

    bool pressActive_ = false;
    int pressFinger_ = 0;
    ObjectRef pressObject_;  // the armed button's object; it may go while the finger is down
};

}  // namespace sq
