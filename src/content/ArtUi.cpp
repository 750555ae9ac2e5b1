// Menu art in reference-canvas pixels: panels, candy buttons, icons, bars and covers.
#include <cmath>

#include "content/ArtCanvas.h"

namespace sq {

namespace {

// Paints the menu's sprites in code. Each builder opens a centred canvas, describes its outlines
// as shapes, paints them back to front and hands the result over through Finish under an art name.
// Buttons share PaintCandy and icons share FinishIcon, so each group differs only in its shapes
// and colours. AddUiArt runs the builders and gathers their sprites.
constexpr Rgba kInk = Rgb(92, 52, 120);
constexpr Rgba kWhite = Rgb(255, 255, 255);

// Canvas in pixels with the origin at the centre and y up, like the other families.
ArtCanvas UiCanvas(int w, int h) {
    // One pixel per unit, so painters on this canvas pass lengths and radii as plain pixels and
    // skip cv.S. At another density those raw lengths would no longer match the points that cv.P
    // places.
    return ArtCanvas(static_cast<float>(w), static_cast<float>(h), 1, {0.5f, 0.5f},
                     ArtCanvas::Whole{});
}

// Panels and the bar are large and smooth, so they are painted at half the canvas resolution.
constexpr float kLargePpu = 0.5f;

SpriteArt MakePanel(std::string_view name, float w, float h) {
    // The margin leaves 40 units at each side and 45 above and below for the shadow, which would
    // otherwise be cut off at the canvas edge. At half resolution each length must go through
    // cv.S.
    ArtCanvas cv(w + 80, h + 90, kLargePpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
    Shape outer = RoundRect(cv.P(0, 0), cv.S(Vec2(w / 2, h / 2)), cv.S(56));
    SoftShadow(cv.image, outer, {0, cv.S(16)}, cv.S(16), WithAlpha(Rgb(60, 30, 80), 0.35f));
    Paint(cv.image, outer,
          Linear(cv.P(0, h / 2), cv.P(0, -h / 2), Rgb(196, 150, 236), Rgb(150, 104, 204)));
    // Inset by 12 units on each side, so that much of the darker outer shape stays visible as a
    // rim. The corner radius shrinks with it, from 56 to 46, to keep the rim's width nearly even
    // round the corners.
    Shape inner = RoundRect(cv.P(0, 0), cv.S(Vec2(w / 2 - 12, h / 2 - 12)), cv.S(46));
    Paint(cv.image, inner,
          Linear(cv.P(0, h / 2), cv.P(0, -h / 2), Rgb(255, 252, 255), Rgb(244, 234, 252)));
    Stroke(cv.image, Grow(inner, -cv.S(5)), cv.S(3), WithAlpha(kWhite, 0.9f));
    return cv.Finish(std::string(name));
}

SpriteArt MakeBar() {
    // The canvas spans x -540 to 540 and y -118 to 118, while the bar spans x -560 to 560 and y
    // -80 to 200. Its top and sides therefore run off the canvas, and 38 units stay free below for
    // the shadow.
    ArtCanvas cv(1080, 236, kLargePpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
    // Only the lower corners show: the bar hangs from the top of the screen.
    Shape bar = RoundRect(cv.P(0, 60), cv.S(Vec2(560, 140)), cv.S(60));
    SoftShadow(cv.image, bar, {0, cv.S(10)}, cv.S(12), WithAlpha(Rgb(60, 30, 80), 0.3f));
    // The gradient starts at the canvas top, 118, not at the shape's hidden top, 200, so its whole
    // range falls on the visible part.
    Paint(cv.image, bar,
          Linear(cv.P(0, 118), cv.P(0, -80), Rgb(196, 150, 236, 0.95f), Rgb(150, 104, 204, 0.95f)));
    Stroke(cv.image, Grow(bar, -cv.S(8)), cv.S(3), WithAlpha(kWhite, 0.5f));
    return cv.Finish(std::string(art::kUiBar));
}

// A candy button: a darker lip below, a gradient face and a gloss on its upper half.
void PaintCandy(ArtCanvas& cv, const Shape& face, const Shape& lip, const Shape& gloss, Rgba top,
                Rgba bottom, Rgba lipColor, float h) {
    // Offsets and widths here are raw pixels, so the canvas must come from UiCanvas. The lip goes
    // down before the face, which covers all of it but the strip that sticks out below.
    SoftShadow(cv.image, lip, {0, 6}, 7, WithAlpha(Rgb(60, 30, 80), 0.35f));
    Paint(cv.image, lip, lipColor);
    Paint(cv.image, face, Linear(cv.P(0, h / 2), cv.P(0, -h / 2), top, bottom));
    Paint(cv.image, gloss, WithAlpha(kWhite, 0.32f), 2);
    Stroke(cv.image, Grow(face, -4), 2.5f, WithAlpha(kWhite, 0.35f));
}

SpriteArt MakeButton(std::string_view name, Rgba top, Rgba bottom, Rgba lip) {
    const float w = 560, h = 160;
    ArtCanvas cv = UiCanvas(620, 220);
    // The face spans y -68 to 80 and the lip -78 to 70, so 10 pixels of lip show below and the
    // pair fills nearly the whole height of 160.
    Shape face = RoundRect(cv.P(0, 6), {w / 2, h / 2 - 6}, 64);
    Shape lipShape = RoundRect(cv.P(0, -4), {w / 2, h / 2 - 6}, 64);
    // Intersecting with the face keeps the gloss from spilling over the rounded edge if the sizes
    // change.
    Shape gloss = Intersect(RoundRect(cv.P(0, 40), {w / 2 - 26, 30}, 30), face);
    PaintCandy(cv, face, lipShape, gloss, top, bottom, lip, h);
    return cv.Finish(std::string(name));
}

SpriteArt MakeRoundButton() {
    ArtCanvas cv = UiCanvas(210, 216);
    Shape face = Circle(cv.P(0, 6), 82);
    Shape lip = Circle(cv.P(0, -4), 82);
    Shape gloss = Intersect(Ellipse(cv.P(0, 42), {56, 30}), face);
    PaintCandy(cv, face, lip, gloss, Rgb(255, 222, 100), Rgb(255, 156, 60), Rgb(214, 108, 36), 170);
    return cv.Finish(std::string(art::kUiButtonRound));
}

// Icons: white glyphs with an ink outline and a soft drop, 128 px, laid on buttons.
SpriteArt FinishIcon(ArtCanvas& cv, const Shape& glyph, std::string_view name) {
    SoftShadow(cv.image, glyph, {0, 5}, 4, WithAlpha(Rgb(60, 30, 80), 0.35f));
    // The glyph grown by 5 is painted first, leaving a 5 pixel ink ring once the glyph covers its
    // middle. Glyphs must stay clear of the canvas edge by that ring and the shadow.
    Paint(cv.image, Grow(glyph, 5), kInk);
    Paint(cv.image, glyph, Linear(cv.P(0, 60), cv.P(0, -60), kWhite, Rgb(236, 230, 248)));
    return cv.Finish(std::string(name));
}

Shape Speaker(const ArtCanvas& cv) {
    // The box reaches x -22 and the cone starts at -30, so they overlap and leave no seam.
    return Union(RoundRect(cv.P(-36, 0), {14, 18}, 4),
                 Polygon({cv.P(-30, 18), cv.P(-2, 40), cv.P(-2, -40), cv.P(-30, -18)}), 3);
}

// An arc of a ring on the right-hand side, for the sound waves.
Shape Wave(const ArtCanvas& cv, float r, float width) {
    Vec2 c = cv.P(-4, 0);
    // Signed distance to a ring, negative inside: with r 22 and width 9 it is zero at 17.5 and
    // 26.5. The values are captured by copy because the shape is used after this call returns. The
    // bounds add a full width, not half, to leave room beyond the outer edge.
    Shape ring{[=](Vec2 p) { return std::fabs((p - c).Length() - r) - width / 2; }, c.x - r - width,
               c.y - r - width, c.x + r + width, c.y + r + width};
    // The wedge opens about 39 degrees to either side. Its far side lies 2r out, beyond the ring,
    // so only its slanted sides cut the arc.
    Shape wedge = Polygon({c, c + Vec2(r * 2, -r * 1.6f), c + Vec2(r * 2, r * 1.6f)});
    return Intersect(std::move(ring), std::move(wedge));
}

SpriteArt MakeSoundIcon(bool on) {
    ArtCanvas cv = UiCanvas(140, 140);
    Shape glyph = Speaker(cv);
    if (on) {
        glyph = Union(std::move(glyph), Wave(cv, 22, 9));
        // The two waves cover radii 17.5 to 26.5 and 37.5 to 46.5. Of the 11 pixels between them
        // the ink outlines take 10, so a wider stroke would merge them.
        glyph = Union(std::move(glyph), Wave(cv, 42, 9));
    } else {
        glyph = Union(std::move(glyph), Capsule(cv.P(14, 18), cv.P(46, -14), 6, 6));
        glyph = Union(std::move(glyph), Capsule(cv.P(14, -14), cv.P(46, 18), 6, 6));
    }
    return FinishIcon(cv, glyph, on ? art::kIconSoundOn : art::kIconSoundOff);
}

SpriteArt MakeFingerIcon(int fingers) {
    ArtCanvas cv = UiCanvas(140, 140);
    Shape glyph = HandShape(cv, fingers, {-12, 56}, 58);
    // Any count other than 1 gets the two-finger name.
    return FinishIcon(cv, glyph, fingers == 1 ? art::kIconOneFinger : art::kIconTwoFingers);
}

SpriteArt MakeOptionsIcon() {
    ArtCanvas cv = UiCanvas(140, 140);
    Shape gear = Circle(cv.P(0, 0), 36);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        Vec2 d{std::cos(a), std::sin(a)};
        // Teeth start at radius 30, inside the disc of 36, so they join it, and they narrow
        // outwards.
        gear = Union(std::move(gear), Capsule(cv.P(d * 30), cv.P(d * 46), 10, 8), 4);
    }
    // The outline grows into the hole too, so of its radius of 14 about 9 stays open.
    gear = Subtract(std::move(gear), Circle(cv.P(0, 0), 14));
    return FinishIcon(cv, gear, art::kIconOptions);
}

SpriteArt MakeCloseIcon() {
    ArtCanvas cv = UiCanvas(140, 140);
    Shape cross = Union(Capsule(cv.P(-34, 34), cv.P(34, -34), 11, 11),
                        Capsule(cv.P(-34, -34), cv.P(34, 34), 11, 11));
    return FinishIcon(cv, cross, art::kIconClose);
}

SpriteArt MakeBackIcon() {
    ArtCanvas cv = UiCanvas(140, 140);
    // All three strokes start at (-36, 0), so their round ends coincide and form the arrow's tip.
    Shape arrow = Union(Capsule(cv.P(-36, 0), cv.P(38, 0), 11, 11),
                        Capsule(cv.P(-36, 0), cv.P(-4, 32), 11, 11));
    arrow = Union(std::move(arrow), Capsule(cv.P(-36, 0), cv.P(-4, -32), 11, 11));
    return FinishIcon(cv, arrow, art::kIconBack);
}

SpriteArt MakeProgressBack() {
    ArtCanvas cv = UiCanvas(760, 96);
    Shape track = RoundRect(cv.P(0, 0), {370, 38}, 38);
    Paint(cv.image, Grow(track, 4), WithAlpha(kWhite, 0.85f));
    Paint(cv.image, track,
          Linear(cv.P(0, 38), cv.P(0, -38), Rgb(70, 40, 100, 0.85f), Rgb(110, 70, 150, 0.8f)));
    return cv.Finish(std::string(art::kUiProgressBack));
}

SpriteArt MakeProgressFill() {
    ArtCanvas cv = UiCanvas(720, 60);
    // Half of 356 by 26 inside the track's 370 by 38 leaves a groove of 14 at the ends and 12
    // above and below when both are centred at the same scale.
    Shape fill = RoundRect(cv.P(0, 0), {356, 26}, 26);
    Paint(cv.image, fill, Linear(cv.P(0, 26), cv.P(0, -26), Rgb(150, 244, 180), Rgb(40, 196, 160)));
    Paint(cv.image, Intersect(RoundRect(cv.P(0, 11), {340, 8}, 8), fill), WithAlpha(kWhite, 0.5f),
          2);
    return cv.Finish(std::string(art::kUiProgressFill));
}

SpriteArt MakeFade() {
    // One flat colour looks the same at any stretch, so a tiny image is enough.
    ArtCanvas cv = UiCanvas(16, 16);
    Flood(cv.image, Solid(Rgb(52, 32, 72)));
    return cv.Finish(std::string(art::kUiFade));
}

// The ad break's full-screen backdrop: a dim veil, stretched over the canvas (0.1 px per unit).
SpriteArt MakeAdBack() {
    ArtCanvas cv(1080, 1920, 0.1f, {0.5f, 0.5f}, ArtCanvas::Whole{});
    Flood(cv.image,
          Linear(cv.P(0, 960), cv.P(0, -960), Rgb(60, 30, 90, 0.82f), Rgb(30, 16, 48, 0.92f)));
    return cv.Finish(std::string(art::kUiAdBack));
}

// Behind the ad break's title and countdown: dark enough that white and pale yellow text reads
// on it over any skin, sky or goo.
SpriteArt MakeAdPlate() {
    const Vec2 half{430, 150};
    // The plate has no shadow, so a margin of 10 on each side suffices.
    ArtCanvas cv = UiCanvas(880, 320);
    Shape plate = RoundRect(cv.P(0, 0), half, 70);
    Paint(
        cv.image, plate,
        Linear(cv.P(0, half.y), cv.P(0, -half.y), Rgb(74, 42, 106, 0.94f), Rgb(48, 26, 72, 0.94f)));
    Stroke(cv.image, Grow(plate, -5), 3, WithAlpha(kWhite, 0.3f));
    return cv.Finish(std::string(art::kUiAdPlate));
}

}  // namespace

// Appends to the list and leaves what it already holds in place.
void AddUiArt(std::vector<SpriteArt>& out) {
    out.push_back(MakePanel(art::kUiPanel, 920, 1180));
    out.push_back(MakePanel(art::kUiPanelSmall, 860, 620));
    out.push_back(MakeBar());
    out.push_back(
        MakeButton(art::kUiButton, Rgb(255, 146, 174), Rgb(244, 84, 128), Rgb(196, 48, 96)));
    out.push_back(
        MakeButton(art::kUiButtonAlt, Rgb(110, 226, 212), Rgb(30, 176, 176), Rgb(16, 124, 136)));
    out.push_back(MakeRoundButton());
    out.push_back(MakeFade());
    out.push_back(MakeAdBack());
    out.push_back(MakeAdPlate());
    out.push_back(MakeProgressBack());
    out.push_back(MakeProgressFill());
    out.push_back(MakeSoundIcon(true));
    out.push_back(MakeSoundIcon(false));
    out.push_back(MakeFingerIcon(1));
    out.push_back(MakeFingerIcon(2));
    out.push_back(MakeOptionsIcon());
    out.push_back(MakeCloseIcon());
    out.push_back(MakeBackIcon());
}

}  // namespace sq
