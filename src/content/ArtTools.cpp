// The tools and helpers drawn in the world: pore strip, vacuum and the tutorial hand.
#include <cmath>

#include "content/ArtCanvas.h"

namespace sq {

// Draws seven sprites from signed shapes and gradients: a cloth strip in four pieces, a handled
// cup and its glow, and a pointing hand. Each maker sets up its own canvas and pivot, lays paint
// from back to front, since later layers cover earlier ones, and returns the finished sprite under
// an art:: name. AddToolArt runs the makers and collects the results. HandShape only builds an
// outline, with o as the tip of the pointing finger, so the caller chooses shadow, ink and fill.
// The strip pieces share a half width of 0.93, which must change in all of them together.
Shape HandShape(const ArtCanvas& cv, int fingers, Vec2 o, float k) {
    auto P = [&](float x, float y) { return cv.P(o.x + x * k, o.y + y * k); };
    // P already scales positions by k, but radii and half sizes go to the shapes in pixels, so
    // they need this length of one hand unit.
    float s = cv.S(k);
    Shape hand = RoundRect(P(0.2f, -1.12f), Vec2(0.34f, 0.36f) * s, 0.22f * s);
    // The finger ends at -0.12 with a radius of 0.12, so its tip touches y = 0, exactly at o.
    // Changing one number without the other moves the tip off that point.
    hand = Union(std::move(hand), Capsule(P(0, -0.12f), P(0, -0.85f), 0.12f * s, 0.13f * s),
                 0.04f * s);
    // Any count above 1 gives the same second finger; its tip stops at -0.2 + 0.115 = -0.085, a
    // little short of the first.
    if (fingers > 1)
        hand = Union(std::move(hand),
                     Capsule(P(0.26f, -0.2f), P(0.24f, -0.85f), 0.115f * s, 0.125f * s), 0.03f * s);
    // Folded fingers sit at y = -0.82, -0.99 and -1.16. With a second finger stretched out the
    // loop starts at 1, dropping the one at -0.82 that it replaces.
    for (int i = fingers > 1 ? 1 : 0; i < 3; ++i) {
        float y = -0.82f - 0.17f * i;
        hand = Union(std::move(hand), Capsule(P(0.16f, y), P(0.46f, y - 0.03f), 0.1f * s, 0.1f * s),
                     0.02f * s);
    }
    hand = Union(std::move(hand),
                 Capsule(P(0.02f, -1.22f), P(-0.24f, -0.92f), 0.1f * s, 0.115f * s), 0.04f * s);
    return hand;
}

namespace {

// ---- pore strip ------------------------------------------------------------------------------

// The strip's cloth: cream with a fine perforation and a soft sheen.
void PaintStripCloth(ArtCanvas& cv, const Shape& cloth) {
    SoftShadow(cv.image, cloth, {0, 6}, 6, WithAlpha(Rgb(90, 50, 60), 0.3f));
    Paint(cv.image, Grow(cloth, 3), Rgb(214, 200, 196));
    // The gradient runs over a fixed span from 1 to -1, not over the cloth's own height, so a
    // given local y has the same shade in either piece.
    Vec2 top = cv.P(0, 1), bottom = cv.P(0, -1);
    Paint(cv.image, cloth, Linear(top, bottom, Rgb(255, 253, 250), Rgb(240, 232, 228)));
    for (float y = -1.2f; y < 1.2f; y += 0.075f)
        for (float x = -1.0f; x < 1.0f; x += 0.075f) {
            // Odd rows shift by half the 0.075 step, which staggers the holes. Rounding absorbs
            // the float drift of y, and a negative odd row leaves -1, which still counts as true:
            // y = -1.125 gives row -15 and is shifted.
            float sx = x + (std::lround(y / 0.075f) % 2 ? 0.0375f : 0);
            // The grid is larger than the cloth, so holes are clipped to an outline 6 pixels
            // inside its edge.
            Paint(cv.image, Intersect(Circle(cv.P(sx, y), cv.S(0.011f)), Grow(cloth, -6)),
                  WithAlpha(Rgb(214, 196, 196), 0.7f));
        }
}

SpriteArt MakeStripBody() {
    ArtCanvas cv(2.05f, 1.65f, kWorldPpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
    Shape cloth = RoundRect(cv.P(0, 0), cv.S(Vec2(0.93f, 0.74f)), cv.S(0.2f));
    PaintStripCloth(cv, cloth);
    // A printed band with dots, the product's face.
    Shape band = Intersect(RoundRect(cv.P(0, 0.36f), cv.S(Vec2(1.0f, 0.13f)), 0), Grow(cloth, -3));
    Paint(cv.image, band, Linear(cv.P(-1, 0), cv.P(1, 0), Rgb(140, 220, 206), Rgb(120, 196, 232)));
    // Seven dots from -0.72 to -0.72 + 6 * 0.24 = 0.72, so the row stays centred; a new count
    // needs a new start or step.
    for (int i = 0; i < 7; ++i)
        Paint(cv.image, Circle(cv.P(-0.72f + i * 0.24f, 0.36f), cv.S(0.035f)),
              WithAlpha(Rgb(255, 255, 255), 0.85f));
    Paint(cv.image, Intersect(RoundRect(cv.P(0, 0.55f), cv.S(Vec2(0.8f, 0.1f)), cv.S(0.1f)), cloth),
          WithAlpha(Rgb(255, 255, 255), 0.6f), 6);
    return cv.Finish(std::string(art::kStripBody));
}

SpriteArt MakeStripBottom() {
    // The pivot is on the top edge, so the cloth hangs from y = 0 down to -0.96. The square piece,
    // from 0 to -0.4, fills in the rounded upper corners of the other one.
    ArtCanvas cv(2.05f, 1.1f, kWorldPpu, {0.5f, 1}, ArtCanvas::Whole{});
    // Straight top (it tucks under the body), rounded bottom corners.
    Shape cloth = Union(RoundRect(cv.P(0, -0.5f), cv.S(Vec2(0.93f, 0.46f)), cv.S(0.2f)),
                        RoundRect(cv.P(0, -0.2f), cv.S(Vec2(0.93f, 0.2f)), 0));
    PaintStripCloth(cv, cloth);
    Paint(cv.image, Intersect(RoundRect(cv.P(0, -0.82f), cv.S(Vec2(0.93f, 0.05f)), 0), cloth),
          WithAlpha(Rgb(140, 220, 206), 0.9f));
    return cv.Finish(std::string(art::kStripBottom));
}

SpriteArt MakeStripMask() {
    ArtCanvas cv(1.86f, 2.3f, kWorldPpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
    // The half sizes are exactly half the canvas, so the white reaches all four sides and only the
    // corners are cut away.
    Paint(cv.image, RoundRect(cv.P(0, 0), cv.S(Vec2(0.93f, 1.15f)), cv.S(0.1f)),
          Rgb(255, 255, 255));
    return cv.Finish(std::string(art::kStripMask));
}

SpriteArt MakeStripTab() {
    ArtCanvas cv(0.9f, 0.6f, kWorldPpu, {0.5f, 0.5f});
    Shape tab = RoundRect(cv.P(0, 0), cv.S(Vec2(0.38f, 0.22f)), cv.S(0.16f));
    SoftShadow(cv.image, tab, {0, 5}, 5, WithAlpha(Rgb(40, 60, 70), 0.35f));
    Paint(cv.image, Grow(tab, 3), Rgb(40, 130, 130));
    Paint(cv.image, tab,
          Linear(cv.P(0, 0.22f), cv.P(0, -0.22f), Rgb(130, 232, 214), Rgb(50, 182, 176)));
    for (int i = -1; i <= 1; ++i)
        Paint(cv.image, Capsule(cv.P(-0.2f, i * 0.08f), cv.P(0.2f, i * 0.08f), 3, 3),
              WithAlpha(Rgb(255, 255, 255), 0.75f));
    Paint(cv.image, Intersect(Ellipse(cv.P(-0.05f, 0.15f), cv.S(Vec2(0.3f, 0.06f))), tab),
          WithAlpha(Rgb(255, 255, 255), 0.45f), 4);
    return cv.Finish(std::string(art::kStripTab));
}

// ---- vacuum ----------------------------------------------------------------------------------

SpriteArt MakeVacuum() {
    // The mouth is at the bottom edge, 1.32 below the pivot.
    ArtCanvas cv(1.3f, 3.1f, kWorldPpu, {0.5f, 1.32f / 3.1f});
    Rgba ink = Rgb(96, 42, 76);
    // The rim's vertical radius is also 0.06, so its lowest point lands at -1.32, the canvas
    // bottom.
    float mouthY = -1.32f + 0.06f;
    // Clear cup, a trapezoid with a thick rim at the mouth: the pore under it, and the plug going
    // up, show through.
    Shape cup = Polygon(
        {cv.P(-0.56f, mouthY), cv.P(0.56f, mouthY), cv.P(0.3f, -0.45f), cv.P(-0.3f, -0.45f)});
    // Only the 3 pixel ring outside the cup is inked. A full grown shape would show through the
    // translucent fill painted next.
    Paint(cv.image, Subtract(Grow(cup, 3), cup), WithAlpha(ink, 0.8f));
    Paint(
        cv.image, cup,
        Linear(cv.P(-0.5f, 0), cv.P(0.5f, 0), Rgb(226, 246, 252, 0.3f), Rgb(170, 216, 232, 0.22f)));
    Paint(cv.image,
          Polygon({cv.P(-0.42f, mouthY + 0.08f), cv.P(-0.3f, mouthY + 0.08f), cv.P(-0.14f, -0.5f),
                   cv.P(-0.22f, -0.5f)}),
          WithAlpha(Rgb(255, 255, 255), 0.7f), 2);
    Shape rim = Ellipse(cv.P(0, mouthY), cv.S(Vec2(0.58f, 0.06f)));
    Paint(cv.image, Grow(rim, 3), ink);
    Paint(cv.image, rim,
          Linear(cv.P(0, mouthY + 0.06f), cv.P(0, mouthY - 0.06f), Rgb(250, 254, 255),
                 Rgb(180, 220, 236)));
    // Collar and handle in candy pink.
    Shape collar = RoundRect(cv.P(0, -0.38f), cv.S(Vec2(0.33f, 0.1f)), cv.S(0.06f));
    Shape handle = RoundRect(cv.P(0, 0.68f), cv.S(Vec2(0.25f, 0.98f)), cv.S(0.22f));
    // Collar and handle overlap by just 0.02, from -0.3 to -0.28. Joining them first gives one
    // shadow and one outline, with no ink line across the joint.
    Shape body = Union(collar, handle, cv.S(0.04f));
    SoftShadow(cv.image, body, {6, 6}, 6, WithAlpha(Rgb(80, 30, 60), 0.3f));
    Paint(cv.image, Grow(body, 3.5f), ink);
    Paint(cv.image, body,
          Linear(cv.P(-0.3f, 0), cv.P(0.3f, 0), Rgb(255, 176, 192), Rgb(222, 80, 116)));
    Paint(cv.image, Capsule(cv.P(-0.13f, -0.2f), cv.P(-0.13f, 1.45f), cv.S(0.035f), cv.S(0.035f)),
          WithAlpha(Rgb(255, 255, 255), 0.55f), 3);
    Shape button = Circle(cv.P(0.02f, 0.75f), cv.S(0.12f));
    Paint(cv.image, Grow(button, 3), ink);
    Paint(cv.image, button,
          Radial(cv.P(-0.02f, 0.79f), cv.S(0.16f), Rgb(255, 246, 170), Rgb(250, 180, 60)));
    Paint(cv.image, Circle(cv.P(-0.03f, 0.8f), cv.S(0.035f)), WithAlpha(Rgb(255, 255, 255), 0.9f));
    return cv.Finish(std::string(art::kVacuum));
}

SpriteArt MakeVacuumRedness() {
    ArtCanvas cv(1.6f, 0.8f, kWorldPpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    // White throughout, with only alpha falling outwards, so a tint can decide the colour. The
    // gradient's radii slightly exceed the ellipse's, leaving the alpha close to zero where the
    // shape ends.
    Paint(
        cv.image, Ellipse(c, cv.S(Vec2(0.74f, 0.36f))),
        RadialEllipse(c, cv.S(Vec2(0.76f, 0.38f)), Rgb(255, 255, 255, 0.9f), Rgb(255, 255, 255, 0)),
        6);
    return cv.Finish(std::string(art::kVacuumRedness));
}

// ---- tutorial hand ---------------------------------------------------------------------------

SpriteArt MakeTutorialHand() {
    // Puts the pivot 0.42 from the left and 0.09 below the top. The fingertip drawn at {0, 0} is
    // therefore the sprite's anchor, with room above it for the 0.035 outline.
    ArtCanvas cv(1.25f, 1.95f, kWorldPpu, {0.42f / 1.25f, 1.86f / 1.95f});
    Shape hand = HandShape(cv, 1, {0, 0}, 1);
    Rgba ink = Rgb(76, 52, 92);
    SoftShadow(cv.image, hand, {8, 12}, 8, WithAlpha(Rgb(70, 30, 50), 0.3f));
    Paint(cv.image, Grow(hand, cv.S(0.035f)), ink);
    Paint(cv.image, hand,
          Linear(cv.P(-0.3f, 0), cv.P(0.6f, -1.5f), Rgb(255, 255, 255), Rgb(222, 222, 240)));
    // Creases between the folded fingers and along the thumb.
    for (int i = 0; i < 2; ++i) {
        // Halfway between neighbouring folded fingers in HandShape: (-0.82 - 0.99) / 2 = -0.905.
        // Moving those fingers means moving these creases.
        float y = -0.905f - 0.17f * i;
        Paint(cv.image, Capsule(cv.P(0.2f, y), cv.P(0.5f, y - 0.03f), 2.5f, 2.5f),
              WithAlpha(ink, 0.7f));
    }
    Paint(cv.image, Capsule(cv.P(0.09f, -1.08f), cv.P(-0.12f, -0.86f), 2.5f, 2.5f),
          WithAlpha(ink, 0.6f));
    Paint(cv.image, Capsule(cv.P(-0.05f, -0.2f), cv.P(-0.05f, -0.55f), cv.S(0.03f), cv.S(0.025f)),
          WithAlpha(Rgb(255, 255, 255), 0.9f), 3);
    // Cuff.
    Shape cuff = RoundRect(cv.P(0.2f, -1.58f), cv.S(Vec2(0.38f, 0.13f)), cv.S(0.08f));
    // Painted after the hand because it has to hide the palm's lower edge: the palm ends at -1.48
    // and the cuff starts at -1.45.
    Paint(cv.image, Grow(cuff, cv.S(0.03f)), ink);
    Paint(cv.image, cuff,
          Linear(cv.P(0, -1.45f), cv.P(0, -1.7f), Rgb(255, 150, 176), Rgb(226, 86, 124)));
    return cv.Finish(std::string(art::kTutorialHand));
}

}  // namespace

// Appends to out and leaves its existing entries in place.
void AddToolArt(std::vector<SpriteArt>& out) {
    out.push_back(MakeStripBody());
    out.push_back(MakeStripBottom());
    out.push_back(MakeStripMask());
    out.push_back(MakeStripTab());
    out.push_back(MakeVacuum());
    out.push_back(MakeVacuumRedness());
    out.push_back(MakeTutorialHand());
}

}  // namespace sq
