/*
 * Lays out a tree of rectangles, draws it back to front and turns touches into button clicks.
 * ProcessInput and Render each start with Layout, which refills drawList_ and the frame, graphic
 * and button cached on each shown element. Hit tests walk that list backwards, so they hold only
 * for the latest Layout. Lookups by name work from elements_ and compute frames up the parent
 * chain instead. A press outlives the frame as a finger id and an object reference, looked up
 * again on every input step.
 */
#include "core/Ui.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Renderer.h"
#include "core/Texture.h"
#include "core/UiButton.h"
#include "core/UiGraphic.h"

namespace sq {

namespace {
// The size the faces are opened at; every text sets its own size before rasterising.
constexpr int kOpenSize = 32;

// The colour a button's state multiplies into its graphic.
Rgba TintOf(const UiButton* b) {
    return b ? b->Tint() : Rgba{};
}
}  // namespace

Ui::Ui(Engine& engine) : engine_(engine) {
    elements_.reserve(256);
    roots_.reserve(16);
    drawList_.reserve(256);
}

// The faces are closed before TTF_Quit, since SDL_ttf must still be running when a font is closed.
Ui::~Ui() {
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfStarted_) TTF_Quit();
}

// Can be called again after a failure: ttfStarted_ keeps TTF_Init from running twice, and a face
// already open is skipped.
bool Ui::Init(std::string& error) {
    if (regular_ && bold_) return true;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("ui: cannot start the font rasteriser: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    for (auto [face, file] :
         {std::pair{&regular_, "DejaVuSans.ttf"}, std::pair{&bold_, "DejaVuSans-Bold.ttf"}}) {
        if (*face) continue;
        std::string path = fontDir + "/" + file;
        *face = TTF_OpenFont(path.c_str(), kOpenSize);
        if (!*face) {
            error = "ui: missing font " + path + " (install fonts-dejavu-core): " + TTF_GetError();
            return false;
        }
    }
    return true;
}

float Ui::scale() const {
    const Renderer& r = engine_.renderer();
    // A scale of 1 for an empty window keeps canvasSize and HitTarget from dividing by zero.
    if (r.width <= 0 || r.height <= 0) return 1;
    // The reference canvas turns with a landscape window, so that its texts keep their size
    // there rather than shrinking to fit 1920 units into the window's height.
    float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    // A 2400 x 1080 window is measured as 1080 x 2400, giving min(1, 1.25) = 1 and a canvas of
    // 2400 x 1080.
    if (w > h) std::swap(w, h);
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vec2 Ui::canvasSize() const {
    const Renderer& r = engine_.renderer();
    if (r.width <= 0 || r.height <= 0) return {kReferenceWidth, kReferenceHeight};
    float s = scale();
    return {r.width / s, r.height / s};
}

UiRect Ui::ToScreen(UiRect canvas) const {
    float s = scale();
    return {canvas.min * s, canvas.max * s};
}

UiFrame Ui::CanvasFrame() const {
    UiFrame f;
    f.rectSize = canvasSize();
    return f;
}

void Ui::Register(UiElement* e) {
    elements_.push_back(e);
}

// Only elements_ is cleaned. drawList_ and roots_ keep the pointer until the next Layout, so
// nothing may walk them in between.
void Ui::Unregister(UiElement* e) {
    std::erase(elements_, e);
}

bool Ui::IsShown(const UiElement& e) const {
    if (!e.object->activeInHierarchy()) return false;
    for (const UiElement* p = &e; p; p = p->parentElement())
        if (!p->enabled || p->object->removed()) return false;
    return true;
}

// Recurses to the canvas root and leaves frame_ alone, so it gives current positions without a
// Layout.
UiFrame Ui::FrameOf(const UiElement& e) const {
    UiElement* p = e.parentElement();
    return e.LayoutIn(p ? FrameOf(*p) : CanvasFrame());
}

// The list holds weak references: a texture lives only as long as some text keeps it, and an
// expired entry counts as not found.
std::shared_ptr<Texture> Ui::SharedText(const TextLook& look) const {
    for (const SharedTexture& s : texts_)
        if (s.look == look)
            if (std::shared_ptr<Texture> t = s.texture.lock()) return t;
    return nullptr;
}

void Ui::ShareText(const TextLook& look, const std::shared_ptr<Texture>& texture) {
    // Dropping dead entries here, along with any older one of the same look, keeps one entry per
    // look and stops the list from growing with texts long gone.
    std::erase_if(
        texts_, [&look](const SharedTexture& s) { return s.texture.expired() || s.look == look; });
    texts_.push_back({look, texture});
}

UiElement* Ui::Find(std::string_view name) const {
    for (UiElement* e : elements_)
        if (e->object->name == name && IsShown(*e)) return e;
    return nullptr;
}

// The walk takes the highest Sight, so the enum's order matters: DrawsNothing, Clear, Seen. An
// alpha of 0 on a parent makes every graphic below it Clear.
Ui::Sight Ui::Look(const UiElement& e, float alpha) const {
    alpha *= e.alpha;
    const UiGraphic* g = e.object->GetComponent<UiGraphic>();
    Sight sight = !g || !g->enabled ? Sight::DrawsNothing
                  : alpha * g->color.a * TintOf(e.object->GetComponent<UiButton>()).a > 0
                      ? Sight::Seen
                      : Sight::Clear;
    for (const SceneObject* child : e.object->children()) {
        if (sight == Sight::Seen) break;
        const UiElement* c = child->GetComponent<UiElement>();
        if (c && child->activeInHierarchy() && !child->removed() && c->enabled)
            sight = std::max(sight, Look(*c, alpha));
    }
    return sight;
}

const UiElement* Ui::FindSeen(std::string_view name) const {
    for (const UiElement* e : elements_) {
        if (e->object->name != name || !IsShown(*e)) continue;
        // Leaves out the element's own alpha, which Look multiplies in itself.
        float inherited = 1;
        for (const UiElement* p = e->parentElement(); p; p = p->parentElement())
            inherited *= p->alpha;
        // Layout alone (nothing drawn) is taken as seen unless a fade took its alpha.
        Sight sight = Look(*e, inherited);
        if (sight == Sight::Seen || (sight == Sight::DrawsNothing && inherited * e->alpha > 0))
            return e;
    }
    return nullptr;
}

std::optional<Vec2> Ui::CenterOf(std::string_view name) const {
    const UiElement* e = FindSeen(name);
    if (!e) return std::nullopt;
    return ToScreen(FrameOf(*e).CanvasRect()).center();
}

bool Ui::CanTap(std::string_view name) {
    const UiElement* e = FindSeen(name);
    // While a button is armed the press of another finger goes nowhere.
    if (!e || pressActive_) return false;
    // Out of play, though a target beneath (or none) would take the tap.
    if (const UiButton* own = e->object->GetComponent<UiButton>(); own && !own->IsInteractable())
        return false;
    // HitTarget and ButtonAt below read drawList_, which may be out of date when this is called
    // between frames.
    Layout();
    Vec2 at = ToScreen(FrameOf(*e).CanvasRect()).center();
    Vec2 screen = canvasSize() * scale();
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    // The target hit may be the element, a part of it (a label) or what it sits on.
    if (const UiElement* hit = HitTarget(at)) {
        auto within = [](const UiElement* inner, const UiElement* outer) {
            for (const UiElement* p = inner; p; p = p->parentElement())
                if (p == outer) return true;
            return false;
        };
        if (!within(hit, e) && !within(e, hit)) return false;
    }
    const UiButton* b = ButtonAt(at);
    return !b || b->IsInteractable();
}

// Equal sort orders stay in registration order because only a strictly greater neighbour is
// swapped: with 0, 5, 0 the last root passes the 5 and stops behind the first 0.
void Ui::Layout() {
    roots_.clear();
    for (UiElement* e : elements_)
        if (!e->parentElement()) roots_.push_back(e);
    // Insertion sort: stable, and no scratch buffer.
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && roots_[j - 1]->sortOrder > roots_[j]->sortOrder; --j)
            std::swap(roots_[j - 1], roots_[j]);
    drawList_.clear();
    UiFrame canvas = CanvasFrame();
    for (UiElement* root : roots_) Visit(root, canvas);
}

void Ui::Visit(UiElement* e, const UiFrame& parent) {
    SceneObject* o = e->object;
    // Leaving here hides the whole subtree, and a skipped element keeps the frame of its last
    // visit.
    if (!o->activeInHierarchy() || o->removed() || !e->enabled) return;
    e->frame_ = e->LayoutIn(parent);
    e->graphic_ = o->GetComponent<UiGraphic>();
    e->button_ = o->GetComponent<UiButton>();
    // Added before its children, so they draw over it and are hit first.
    drawList_.push_back(e);
    for (SceneObject* child : o->children())
        if (UiElement* c = child->GetComponent<UiElement>()) Visit(c, e->frame_);
}

UiElement* Ui::HitTarget(Vec2 screenPx) const {
    // Frames are in canvas units: at scale 0.5 the pixel (270, 480) is tested as (540, 960).
    Vec2 p = screenPx / scale();
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        const UiGraphic* g = (*it)->graphic_;
        if (g && g->enabled && g->raycastTarget && (*it)->frame_.CanvasRect().Contains(p))
            return *it;
    }
    return nullptr;
}

// Stops at the nearest button even if it is not interactable, so a disabled button shields one
// further up. Callers check IsInteractable themselves.
UiButton* Ui::ButtonAt(Vec2 screenPx) const {
    for (UiElement* e = HitTarget(screenPx); e; e = e->parentElement())
        if (UiButton* b = e->object->GetComponent<UiButton>()) return b;
    return nullptr;
}

void Ui::ProcessInput() {
    Layout();
    const Input& in = engine_.input();
    // Taken before TrackPress, whose click handler may change the UI.
    pointerOverTarget_ = in.pointerHeld() && HitTarget(in.pointerPosition());
    TrackPress();
}

void Ui::TrackPress() {
    const Input& in = engine_.input();
    bool fingerSeen = false;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (!pressActive_) {
            if (t.phase != TouchPhase::Began) continue;
            UiButton* b = ButtonAt(t.position);
            if (!b || !b->IsInteractable()) continue;
            pressActive_ = true;
            pressFinger_ = t.fingerId;
            pressObject_ = b->object->ref();
            b->pressed_ = true;
            // Going on would reach the end with fingerSeen still false and release the press just
            // armed.
            return;
        }
        if (t.fingerId != pressFinger_) continue;
        fingerSeen = true;
        SceneObject* o = engine_.Resolve(pressObject_);
        UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
        UiElement* e = o ? o->GetComponent<UiElement>() : nullptr;
        bool live = b && e && IsShown(*e) && b->IsInteractable();
        bool over = live && ButtonAt(t.position) == b;
        // Sliding off only clears the pressed look; the press stays armed, and sliding back sets
        // it again.
        if (b) b->pressed_ = over;
        if (!live || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Disarmed before the handler runs, so the handler finds no press in progress.
            pressActive_ = false;
            if (b) b->pressed_ = false;
            // A copy, since the handler may replace the button's handler or change the UI.
            if (over && t.phase == TouchPhase::Ended && b->onClick) {
                std::function<void()> handler = b->onClick;
                handler();
            }
            // The handler may have destroyed elements still in drawList_, so no further touch is
            // tested against it this frame.
            return;
        }
    }
    // The finger is gone without an Ended or Canceled touch: disarm without a click.
    if (pressActive_ && !fingerSeen) ReleasePress();
}

void Ui::ReleasePress() {
    pressActive_ = false;
    if (SceneObject* o = engine_.Resolve(pressObject_))
        if (UiButton* b = o->GetComponent<UiButton>()) b->pressed_ = false;
}

void Ui::Render() {
    Renderer& r = engine_.renderer();
    if (!r.sdl()) return;
    // The UI may have changed since the input step, so the list is built afresh before its
    // pointers are used.
    Layout();
    for (UiElement* e : drawList_) {
        UiGraphic* g = e->graphic_;
        if (!g || !g->enabled) continue;
        Rgba tint = TintOf(e->button_);
        // Fades and button tint multiply: a tint alpha of 0.5 in a frame of alpha 0.5 draws at
        // 0.25.
        tint.a *= e->frame_.alpha;
        g->Draw(*this, r, *e, tint);
    }
}

}  // namespace sq
