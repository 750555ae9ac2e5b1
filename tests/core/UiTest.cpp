/*
 * Checks the UI layer by laying out elements on a simulated screen, feeding it finger events and
 * reading back clicks, rectangles or drawn pixels. The fixture owns one engine and one canvas, and
 * small helpers hang elements, images and buttons on it. Most tests set the screen size, build a
 * few elements, and step frames so that queued touches and removals take effect before the result
 * is compared. Positions are in reference units from the parent's centre, while touches and
 * expected results are mostly in screen pixels counted from the bottom left. The last tests start
 * the headless renderer and the fonts, since they judge real pixels and count how often glyphs are
 * made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Renderer.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"

namespace sq {
namespace {

// The renderer gets just a size here, no target, so layout and touch tests need no window. Tests
// that look at pixels call InitHeadless themselves.
struct UiTest : ::testing::Test {
    Engine engine{1};
    SceneObject* canvas = nullptr;

    // At this size the scale is 1, so a test that doesn't resize can treat units as pixels: the
    // canvas centre is at (540, 960).
    void SetUp() override { Resize(1080, 1920); }

    // Sets the size in both the renderer and the input, which must agree because touches are given
    // in the same pixels that CenterOf returns. The canvas is made on the first call and kept
    // afterwards, so elements added earlier survive a resize and are laid out again for the new
    // window.
    void Resize(int w, int h) {
        engine.renderer().width = w;
        engine.renderer().height = h;
        engine.input().SetScreenSize(w, h);
        if (!canvas) {
            canvas = engine.CreateObject("canvas");
            canvas->AddComponent<UiElement>()->Stretch();
        }
    }

    // A centre-anchored element of the given size at pos from the parent's centre.
    UiElement* Add(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        // A null parent means the canvas. Later siblings are drawn over earlier ones, so the order
        // of Add calls decides what covers what.
        SceneObject* o = engine.CreateObject(name, parent ? parent : canvas);
        UiElement* e = o->AddComponent<UiElement>();
        e->anchoredPosition = pos;
        e->sizeDelta = size;
        return e;
    }
    UiImage* AddImage(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        // Returns the image, not the element; the element sits on the same object and is reached
        // with GetComponent.
        return Add(name, parent, pos, size)->object->AddComponent<UiImage>();
    }
    UiButton* AddButton(const std::string& name, int* clicks, Vec2 pos = {},
                        Vec2 size = {200, 100}) {
        UiButton* b = AddImage(name, nullptr, pos, size)->object->AddComponent<UiButton>();
        // The handler keeps the pointer, so the counter must outlive the button. Tests with a
        // counter inside a loop therefore remove the button and step before the counter goes out
        // of scope.
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }

    // Runs one frame of a sixtieth of a second without drawing. Touches queued on the input reach
    // the buttons here.
    void Step() { engine.Frame(1.0f / 60, false); }
};

// Reference canvas 1080 x 1920; on a 1080 x 1920 screen one unit is one pixel, origin bottom-left.
TEST_F(UiTest, AnchorsPivotAndScalePlaceTheRectangleOnTheScreen) {
    // The corners follow from anchor, pivot and scale. For the landscape case the scale is 720 /
    // 1080, so the 20 unit margin becomes 13.33 pixels and the far side, 120 units in, becomes 80:
    // the rectangle runs from (1200, 640) to (1266.67, 706.67). With stretched anchors the size is
    // added to the parent's, so -40 leaves 20 units free on both sides.
    struct Case {
        const char* what;
        int w, h;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 wantMin, wantMax;  // bottom-left screen pixels
    };
    const Case cases[] = {
        {"centre",
         1080,
         1920,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {440, 910},
         {640, 1010}},
        {"half-size window halves it",
         540,
         960,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {220, 455},
         {320, 505}},
        {"bottom-left corner, pivot at the corner",
         1080,
         1920,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 30},
         {100, 50},
         {10, 30},
         {110, 80}},
        {"top-right corner stays in the corner of a landscape window, turned reference",
         1280,
         720,
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 100},
         {1280 - 120 * 720 / 1080.0f, 720 - 120 * 720 / 1080.0f},
         {1280 - 20 * 720 / 1080.0f, 720 - 20 * 720 / 1080.0f}},
        {"stretched with margins on a tall phone",
         1080,
         2340,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20},
         {1060, 2320}},
        {"bottom strip",
         1080,
         1920,
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {0, 150},
         {0, 0},
         {1080, 150}},
    };
    for (const Case& c : cases) {
        Resize(c.w, c.h);
        UiElement* e = Add("probe", nullptr, c.pos, c.size);
        e->anchorMin = c.anchorMin;
        e->anchorMax = c.anchorMax;
        e->pivot = c.pivot;
        Step();
        // CanvasRect is in canvas units and ToScreen applies the scale. In the 540 x 960 window,
        // 200 x 100 units come out as 100 x 50 pixels.
        UiRect r = engine.ui().ToScreen(e->frame().CanvasRect());
        EXPECT_NEAR(r.min.x, c.wantMin.x, 0.01f) << c.what;
        EXPECT_NEAR(r.min.y, c.wantMin.y, 0.01f) << c.what;
        EXPECT_NEAR(r.max.x, c.wantMax.x, 0.01f) << c.what;
        EXPECT_NEAR(r.max.y, c.wantMax.y, 0.01f) << c.what;
        engine.Remove(e->object);
        Step();
    }
}

// The reference canvas turns with the window: portrait windows fit 1080 x 1920, landscape ones
// 1920 x 1080, and a square window is the same either way.
TEST_F(UiTest, TheScaleFitsTheReferenceTurnedWithTheWindow) {
    // The expected scale is the smaller of width and height over the turned reference. For 700 x
    // 900 that is min(700 / 1080, 900 / 1920) = 0.469, so the height decides; for 1000 x 600 it is
    // min(1000 / 1920, 600 / 1080) = 0.521, so the width does.
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {{1080, 1920, 1},
                          {720, 1280, 720 / 1080.0f},
                          {1080, 2520, 1},
                          {700, 900, 900 / 1920.0f},
                          {1280, 720, 720 / 1080.0f},
                          {1000, 600, 1000 / 1920.0f},
                          {1000, 1000, 1000 / 1920.0f},
                          {1920, 1080, 1}};
    for (const Case& c : cases) {
        Resize(c.w, c.h);
        EXPECT_FLOAT_EQ(engine.ui().scale(), c.scale) << c.w << "x" << c.h;
        // The canvas fills the window instead of keeping the reference shape, so the axis with
        // slack gets more units. At 700 x 900 it is about 1493 x 1920 units.
        EXPECT_NEAR(engine.ui().canvasSize().x * c.scale, c.w, 0.01f);
        EXPECT_NEAR(engine.ui().canvasSize().y * c.scale, c.h, 0.01f);
    }
}

// A card made for a tall screen shrinks about its pivot to fit a short parent, children with
// it; one that fits keeps its size.
TEST_F(UiTest, ShrinkToFitScalesACardDownIntoItsParentOnly) {
    // The height limits the fit: 600 / 1200 = 0.5, against 1000 / 500 = 2 for the width. The card
    // becomes 250 x 600, and the child placed 200 to the right of its centre ends up 100 away.
    UiElement* parent = Add("parent", nullptr, {0, 0}, {1000, 600});
    UiElement* card = Add("card", parent->object, {0, 0}, {500, 1200});
    card->shrinkToFit = true;
    Add("corner", card->object, {200, 500}, {10, 10});
    Step();
    UiRect r = card->frame().CanvasRect();
    EXPECT_NEAR(r.size().x, 250, 0.01f);
    EXPECT_NEAR(r.size().y, 600, 0.01f);
    EXPECT_NEAR(r.center().y, parent->frame().CanvasRect().center().y, 0.01f);
    UiRect corner = engine.ui().Find("corner")->frame().CanvasRect();
    EXPECT_NEAR(corner.center().x - r.center().x, 100, 0.01f);
    // Now both ratios are above 1 (2 and 1.5). The factor must stop at 1, or the card would grow
    // to 600 high.
    card->sizeDelta = {500, 400};
    Step();
    EXPECT_NEAR(card->frame().CanvasRect().size().y, 400, 0.01f);
}

TEST_F(UiTest, ScaleOfAPanelAppliesAboutItsPivotToItsChildren) {
    UiElement* panel = Add("panel", nullptr, {100, 0}, {400, 400});
    panel->object->localScale = {2, 2, 1};
    Add("child", panel->object, {50, 50}, {20, 20});
    // The child's centre sits 50, 50 from the panel's centre, doubled.
    auto c = engine.ui().CenterOf("child");
    ASSERT_TRUE(c);
    // 540 is the canvas centre and the first 100 the panel's own offset, which its scale leaves
    // alone. The second 100 is the child's 50 doubled.
    EXPECT_NEAR(c->x, 540 + 100 + 100, 0.01f);
    EXPECT_NEAR(c->y, 960 + 100, 0.01f);
}

// No frame is stepped between a change and the question, so CenterOf has to answer from the
// current state of the tree. Hiding a parent, by its object or by its element, must hide the child
// as well.
TEST_F(UiTest, CenterOfIsEmptyUnlessTheElementIsShown) {
    UiElement* panel = Add("panelOptions", nullptr, {0, 0}, {500, 500});
    UiElement* btn = Add("btnSoundOn", panel->object, {-100, 200}, {100, 100});
    auto c = engine.ui().CenterOf("btnSoundOn");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 440, 0.01f);
    EXPECT_NEAR(c->y, 1160, 0.01f);

    panel->object->SetActive(false);
    EXPECT_FALSE(engine.ui().CenterOf("btnSoundOn"));
    panel->object->SetActive(true);
    panel->enabled = false;
    EXPECT_FALSE(engine.ui().CenterOf("btnSoundOn"));
    panel->enabled = true;
    btn->enabled = false;
    EXPECT_FALSE(engine.ui().CenterOf("btnSoundOn"));
    EXPECT_FALSE(engine.ui().CenterOf("noSuchThing"));
}

// What wait-ui waits for: shown, on screen, not under anything drawn over it, and interactable.
TEST_F(UiTest, CanTapOnlyWhatATapWouldReach) {
    int clicks = 0;
    UiButton* b = AddButton("btnPop", &clicks);
    AddImage("btnPopIcon", b->object, {}, {50, 50});  // a part of the button
    // The icon lies over the button's centre and would be hit first. Both names still count as
    // tappable, because a hit on a child belongs to the button above it in the tree.
    EXPECT_TRUE(engine.ui().CanTap("btnPop"));
    EXPECT_TRUE(engine.ui().CanTap("btnPopIcon"));

    b->interactable = false;
    EXPECT_FALSE(engine.ui().CanTap("btnPop"));
    b->interactable = true;

    // A cover drawn after it, as a fade is.
    UiImage* cover = AddImage("panelFade", nullptr, {}, {1080, 1920});
    EXPECT_FALSE(engine.ui().CanTap("btnPop"));
    cover->raycastTarget = false;
    EXPECT_TRUE(engine.ui().CanTap("btnPop"));
    cover->raycastTarget = true;
    cover->object->SetActive(false);
    EXPECT_TRUE(engine.ui().CanTap("btnPop"));

    // Another button held down: a second finger's press would go nowhere until it lifts.
    int otherClicks = 0;
    AddButton("btnOther", &otherClicks, {0, 400});
    // This button is centred at (540, 1360), well clear of btnPop, and the cover is inactive by
    // now. The held finger is thus the sole reason for the refusal that follows.
    engine.input().FingerDown(0, *engine.ui().CenterOf("btnOther"));
    Step();
    EXPECT_FALSE(engine.ui().CanTap("btnPop"));
    engine.input().FingerUp(0);
    Step();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_TRUE(engine.ui().CanTap("btnPop"));

    // Slid off the screen, as the closed options window is.
    b->GetComponent<UiElement>()->anchoredPosition.x = 1080;
    // The centre is now at x = 540 + 1080 = 1620, beyond the 1080 pixel screen.
    EXPECT_FALSE(engine.ui().CanTap("btnPop"));
    b->GetComponent<UiElement>()->anchoredPosition.x = 0;
    b->object->SetActive(false);
    EXPECT_FALSE(engine.ui().CanTap("btnPop"));
    EXPECT_FALSE(engine.ui().CanTap("noSuchThing"));
}

// A button out of sight is not there to tap, whatever lies beneath its centre: the ad break's
// watch button between breaks is faded out, out of play and takes no presses.
TEST_F(UiTest, WhatIsNotSeenIsNeitherFoundNorReadyToTap) {
    // The seen flag is what CenterOf should report. Being ready to tap also needs the button to be
    // interactable, so an inert button that is still visible is found but not ready.
    struct Case {
        const char* name;
        std::function<void(UiElement& panel, UiButton& b, UiText& label)> hide;
        bool seen;
    };
    const Case cases[] = {
        {"as the ad break hides it",
         [](UiElement&, UiButton& b, UiText& label) {
             // The tint applies while the button is not interactable, so its zero alpha clears the
             // face. The label has its own colour and must be cleared separately, or the button
             // would still count as seen.
             b.disabledTint = {1, 1, 1, 0};
             b.interactable = false;
             b.GetComponent<UiGraphic>()->raycastTarget = false;
             label.color.a = 0;
         },
         false},
        {"its panel faded out", [](UiElement& panel, UiButton&, UiText&) { panel.alpha = 0; },
         false},
        {"out of play, though nothing beneath takes the tap",
         [](UiElement&, UiButton& b, UiText&) {
             b.interactable = false;
             b.GetComponent<UiGraphic>()->raycastTarget = false;
         },
         true},
        // Only the label drawn is a button still seen.
        {"a clear face under its label",
         [](UiElement&, UiButton& b, UiText&) { b.GetComponent<UiGraphic>()->color.a = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiElement* panel = Add("panelAds", nullptr, {}, {1080, 1920});
        UiButton* b =
            AddImage("btnWatchAd", panel->object, {}, {600, 200})->object->AddComponent<UiButton>();
        UiText* label =
            Add("txtWatchAd", b->object, {}, {500, 100})->object->AddComponent<UiText>();
        // Presses pass through the label to the button's face. In the last case that face is fully
        // clear and must still take the tap, since alpha does not decide what can be touched.
        label->raycastTarget = false;
        c.hide(*panel, *b, *label);
        EXPECT_EQ(engine.ui().CenterOf("btnWatchAd").has_value(), c.seen);
        bool ready = c.seen && b->IsInteractable();
        EXPECT_EQ(engine.ui().CanTap("btnWatchAd"), ready);
        // The next case adds elements with the same names, and the lookups go by name, so the old
        // ones must be gone first.
        engine.Remove(panel->object);
        Step();
    }
}

// A press belongs to the button it began on. Sliding off does not give it up, which is why
// returning before the lift still clicks, while a press begun elsewhere cannot become a click by
// ending over the button.
TEST_F(UiTest, ClickFiresOnReleaseOverTheButtonOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, Vec2>> steps;  // d down, m move, u up, c cancel
        int want;
    };
    // The button covers x 440 to 640 and y 910 to 1010. The first two points are inside it and the
    // third is well below.
    const Vec2 in{540, 960}, in2{600, 980}, out{540, 500};
    const Case cases[] = {
        {"tap", {{'d', in}, {'u', {}}}, 1},
        {"slide within", {{'d', in}, {'m', in2}, {'u', {}}}, 1},
        {"slide off then lift", {{'d', in}, {'m', out}, {'u', {}}}, 0},
        {"slide off and back", {{'d', in}, {'m', out}, {'m', in2}, {'u', {}}}, 1},
        {"press elsewhere, lift over it", {{'d', out}, {'m', in}, {'u', {}}}, 0},
        {"cancelled", {{'d', in}, {'c', {}}}, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        UiButton* b = AddButton("btn", &clicks);
        Step();
        // A frame runs after each event, so the UI sees down, move and lift one at a time rather
        // than merged into one frame. Lift and cancel take no position, hence the empty points in
        // the table.
        for (auto [op, p] : c.steps) {
            if (op == 'd') engine.input().FingerDown(7, p);
            if (op == 'm') engine.input().FingerMove(7, p);
            if (op == 'u') engine.input().FingerUp(7);
            if (op == 'c') engine.input().FingerCancel(7);
            Step();
        }
        Step();
        EXPECT_EQ(clicks, c.want) << c.what;
        // The pressed state must clear however the touch ended, including a cancel or a lift
        // outside.
        EXPECT_FALSE(b->pressed()) << c.what;
        engine.Remove(b->object);
        Step();
    }
}

TEST_F(UiTest, PressGoesToTheTopmostTouchTarget) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so the fixture is passed in to let them add elements around
        // the button.
        std::function<void(UiTest&, UiButton&)> setup;
        int want;
    };
    const Case cases[] = {
        {"plain button", [](UiTest&, UiButton&) {}, 1},
        {"not interactable", [](UiTest&, UiButton& b) { b.interactable = false; }, 0},
        {"its graphic no touch target",
         [](UiTest&, UiButton& b) { b.GetComponent<UiImage>()->raycastTarget = false; }, 0},
        {"label child that is a target passes the press up",
         [](UiTest& t, UiButton& b) {
             // The label covers the whole button and is hit first. It has no click of its own, so
             // the press goes to the button that is its parent.
             UiText* label =
                 t.Add("label", b.object, {}, {200, 100})->object->AddComponent<UiText>();
             label->text = "Play";
         },
         1},
        {"invisible shield above it catches the press",
         [](UiTest& t, UiButton&) {
             UiImage* shield = t.AddImage("shield", nullptr, {}, {1080, 1920});
             shield->color = {1, 1, 1, 0};
         },
         0},
        {"shield that is no touch target lets it through",
         [](UiTest& t, UiButton&) {
             UiImage* shield = t.AddImage("shield", nullptr, {}, {1080, 1920});
             shield->raycastTarget = false;
         },
         1},
        {"hidden shield lets it through",
         [](UiTest& t, UiButton&) {
             t.AddImage("shield", nullptr, {}, {1080, 1920})->object->SetActive(false);
         },
         1},
        {"shield drawn first stays beneath",
         [](UiTest& t, UiButton& b) {
             UiImage* shield = t.AddImage("shield", nullptr, {}, {1080, 1920});
             // Re-parenting moves the button after the shield among the canvas's children.
             b.object->SetParent(nullptr);
             b.object->SetParent(t.canvas);
             (void)shield;
         },
         1},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        UiButton* b = AddButton("btn", &clicks);
        c.setup(*this, *b);
        Step();
        engine.input().FingerDown(0, {540, 960});
        Step();
        // The game still sees the raw touch, whatever the UI did with it.
        EXPECT_EQ(engine.input().touchCount(), 1) << c.what;
        engine.input().FingerUp(0);
        Step();
        EXPECT_EQ(clicks, c.want) << c.what;
        // Loops over a copy of the list, so removing objects cannot disturb the iteration. This
        // clears the shields as well as the button and leaves the canvas for the next case.
        for (SceneObject* o : std::vector<SceneObject*>(canvas->children())) engine.Remove(o);
        Step();
        Step();
    }
}

// What tap-ui does: press and lift at the element's centre, on portrait and landscape windows.
TEST_F(UiTest, TapAtTheCentreOfAButtonClicksItOnAnyWindowShape) {
    int clicks = 0;
    UiButton* b = AddButton("btnOptions", &clicks, {-60, -60}, {120, 120});
    UiElement* e = b->GetComponent<UiElement>();
    // Anchored to the top right corner, the centre lies 60 units in from both edges. At 800 x 600
    // the scale is 800 / 1920, so 60 units are 25 pixels and the tap lands at (775, 575).
    e->anchorMin = e->anchorMax = {1, 1};
    const int sizes[][2] = {{1080, 1920}, {540, 960}, {1080, 2340}, {1920, 1080}, {800, 600}};
    int finger = 0;
    for (auto [w, h] : sizes) {
        Resize(w, h);
        auto c = engine.ui().CenterOf("btnOptions");
        ASSERT_TRUE(c) << w << "x" << h;
        EXPECT_LT(c->x, float(w)) << w << "x" << h;
        EXPECT_LT(c->y, float(h)) << w << "x" << h;
        engine.input().FingerDown(finger, *c);
        Step();
        engine.input().FingerUp(finger++);
        Step();
    }
    // The counter runs on across the sizes, one click for each of the five windows.
    EXPECT_EQ(clicks, 5);
}

TEST_F(UiTest, ButtonMadeInertWhilePressedDoesNotClick) {
    int clicks = 0;
    UiButton* b = AddButton("btn", &clicks);
    Step();
    engine.input().FingerDown(0, {540, 960});
    Step();
    EXPECT_TRUE(b->pressed());
    EXPECT_TRUE(engine.ui().pointerOverTarget());
    b->interactable = false;
    // This frame is what drops the press. Turning the button back on before the lift must not
    // revive it.
    Step();
    EXPECT_FALSE(b->pressed());
    b->interactable = true;
    engine.input().FingerUp(0);
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ButtonRemovedWhilePressedIsForgotten) {
    int clicks = 0;
    UiButton* b = AddButton("btn", &clicks);
    Step();
    engine.input().FingerDown(0, {540, 960});
    Step();
    // The finger is still down when the button goes. The UI must let go of the button, or the lift
    // below would reach an object that no longer exists.
    engine.Remove(b->object);
    Step();
    engine.input().FingerUp(0);
    Step();
    EXPECT_EQ(clicks, 0);
    // A new press on a new button works.
    AddButton("btn2", &clicks);
    engine.input().FingerDown(1, {540, 960});
    Step();
    engine.input().FingerUp(1);
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, MissingFontIsOneClearError) {
    engine.ui().fontDir = "/nonexistent/fonts";
    std::string error;
    EXPECT_FALSE(engine.ui().Init(error));
    // The message has to name both the file that was looked for and the package to install.
    EXPECT_NE(error.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

// Counts pixels in a screen rectangle (bottom-left pixels) that pass a test.
template <class Pred>
int CountPixels(const Image& img, int x0, int y0, int x1, int y1, Pred pred) {
    // The upper bounds are exclusive, so the count is at most (x1 - x0) * (y1 - y0). Image rows
    // run from the top down, so y = 0 reads the last row. The rectangle must lie inside the image,
    // as nothing is clipped here.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(img.At(x, img.height - 1 - y))) ++n;
    return n;
}

TEST_F(UiTest, HeadlessFrameShowsTextAndTheFilledPartOfABar) {
    std::string error;
    ASSERT_TRUE(engine.renderer().InitHeadless(540, 960, error)) << error;
    // Brings the input in line with the new target. The scale is 0.5 from here on, so a 1000 x 200
    // unit box covers 500 x 100 pixels.
    Resize(540, 960);
    ASSERT_TRUE(engine.ui().Init(error)) << error;

    UiText* text = Add("txtTitle", nullptr, {0, 400}, {1000, 200})->object->AddComponent<UiText>();
    text->text = "Total Score: 41";
    text->fontSize = 96;
    text->bold = true;
    text->alignment = UiText::Align::Center;
    text->color = {1, 1, 0, 1};
    UiImage* bar = AddImage("bar", nullptr, {0, -400}, {1000, 100});
    bar->color = {1, 0, 0, 1};
    bar->fillAmount = 0.5f;

    Image img;
    engine.Frame(1.0f / 60, true);
    ASSERT_TRUE(engine.renderer().ReadPixels(img));
    ASSERT_EQ(img.width, 540);

    // The wide thresholds accept full ink and leave out the blended pixels at glyph edges, so the
    // counts below are lower than the true ink area.
    auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; };
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    // The text's box is (20, 630)-(520, 730) on the half-size screen; glyphs cover part of it.
    int inked = CountPixels(img, 20, 630, 520, 730, yellow);
    EXPECT_GT(inked, 1500);
    // Half the box is 25000 pixels. The limit catches text drawn as a solid rectangle, just as the
    // lower one catches text that is missing.
    EXPECT_LT(inked, 500 * 100 / 2);
    // Centred: ink on both sides of the middle.
    EXPECT_GT(CountPixels(img, 20, 630, 270, 730, yellow), 500);
    EXPECT_GT(CountPixels(img, 270, 630, 520, 730, yellow), 500);
    // The bar's box is (20, 255)-(520, 305): the left half red, the right half not.
    EXPECT_EQ(CountPixels(img, 22, 257, 268, 303, red), 246 * 46);
    // Both samples stay 2 pixels away from the box's edges and from the fill's end at x = 270, so
    // rounding there cannot change the exact counts.
    EXPECT_EQ(CountPixels(img, 272, 257, 518, 303, red), 0);

    // Glyphs are made once; colour and fades tint them, new words make them again.
    engine.Frame(1.0f / 60, true);
    text->color = {0, 1, 1, 1};
    text->object->GetComponent<UiElement>()->alpha = 0.5f;
    engine.Frame(1.0f / 60, true);
    EXPECT_EQ(text->rasterCount(), 1);
    text->text = "Total Score: 42";
    engine.Frame(1.0f / 60, true);
    EXPECT_EQ(text->rasterCount(), 2);

    // A renderer made afresh draws the glyphs, not an empty box: where the CPU draws, from the
    // pixels they keep, with no rasterising again.
    text->color = {1, 1, 0, 1};
    // Back to full yellow, because half-faded text over black would not pass the threshold of 200.
    text->object->GetComponent<UiElement>()->alpha = 1;
    ASSERT_TRUE(engine.renderer().InitHeadless(540, 960, error)) << error;
    engine.Frame(1.0f / 60, true);
    ASSERT_TRUE(engine.renderer().ReadPixels(img));
    EXPECT_EQ(text->rasterCount(), 2);
    inked = CountPixels(img, 20, 630, 520, 730, yellow);
    EXPECT_GT(inked, 1500);
    EXPECT_LT(inked, 500 * 100 / 2);
}

// An outlined title is many copies of one text: they share one rasterisation, and a copy that
// changes gets glyphs of its own without taking the others'.
TEST_F(UiTest, CopiesOfOneTextShareTheirGlyphs) {
    std::string error;
    ASSERT_TRUE(engine.renderer().InitHeadless(540, 960, error)) << error;
    Resize(540, 960);
    ASSERT_TRUE(engine.ui().Init(error)) << error;
    auto addText = [&](const char* name, Vec2 at, Rgba color) {
        UiText* t = Add(name, nullptr, at, {1000, 200})->object->AddComponent<UiText>();
        t->text = "squish";
        t->fontSize = 96;
        t->alignment = UiText::Align::Center;
        t->color = color;
        return t;
    };
    UiText* back = addText("txtBack", {0, 400}, {0, 0, 1, 1});
    UiText* front = addText("txtFront", {0, -400}, {1, 1, 0, 1});
    Image img;
    engine.Frame(1.0f / 60, true);
    // The two texts differ just in colour and place, which are not part of the glyphs. The sum is
    // compared because it doesn't matter which of them did the work.
    EXPECT_EQ(back->rasterCount() + front->rasterCount(), 1);

    front->text = "pop";
    engine.Frame(1.0f / 60, true);
    engine.Frame(1.0f / 60, true);
    // One more for the new word. The second frame shows that neither text rasterises again once
    // its glyphs exist.
    EXPECT_EQ(back->rasterCount() + front->rasterCount(), 2);
    ASSERT_TRUE(engine.renderer().ReadPixels(img));
    auto blue = [](const uint8_t* p) { return p[2] > 200 && p[0] < 60; };
    auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; };
    // The back text must still show its own word in the upper box after the front one changed. The
    // lower box is asked for less ink because its word is shorter.
    EXPECT_GT(CountPixels(img, 20, 630, 520, 730, blue), 1000);
    EXPECT_GT(CountPixels(img, 20, 230, 520, 330, yellow), 500);
}

}  // namespace
}  // namespace sq
