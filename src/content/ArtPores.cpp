// Pore textures and the looks of pimples, blackheads, hair pores and flatheads (pore-local units).
#include <cmath>

#include "content/ArtCanvas.h"

namespace sq {

namespace {

enum class PoreKind { Pimple, Blackhead, Hair };

// How the pore box sits on the backdrop: its texture samples the skin near a pore row.
constexpr float kPoreToWorld = 0.8f;

// The mound of the pore, 1 at the centre, 0 beyond the half-ellipse of the mesh.
float Mound(Vec2 u) {
    float r2 = u.x * u.x + (u.y / 0.55f) * (u.y / 0.55f);
    return r2 >= 1 ? 0 : std::pow(1 - r2, 1.5f);
}

// Skin of the pore texture at a pore-local point, shading and tint included, alpha 1.
Rgba PoreSkinAt(PoreKind kind, Vec2 u) {
    Vec2 world{u.x * kPoreToWorld + 1.3f, u.y * kPoreToWorld - 3.2f};
    Rgba c = SkinColor(world, kPoreRowDepth - u.y * kPoreToWorld);
    float lift = kind == PoreKind::Pimple ? 1.0f : (kind == PoreKind::Blackhead ? 0.55f : 0.3f);
    // Light from above and a little left: slopes facing it brighten, the others darken.
    float r2 = u.x * u.x + (u.y / 0.55f) * (u.y / 0.55f);
    float slope = r2 >= 1 ? 0 : -3 * std::sqrt(1 - r2);  // d mound / d r2
    float gx = slope * 2 * u.x, gy = slope * 2 * u.y / (0.55f * 0.55f);
    c = Shade(c, 1 - lift * 0.09f * (gx * -0.45f + gy * 0.9f));
    float h = Mound(u);
    if (kind == PoreKind::Pimple) {
        c = Mix(c, Rgb(232, 116, 110), Clamp01(h * 1.25f) * 0.5f);
        // Swollen skin is pink up to near the top of the bump (a lifted crest stays pink) and
        // skin-coloured on its outline, so the mesh's straight edges do not show.
        float dome = u.x * u.x + (u.y / 0.5f) * (u.y / 0.5f);
        c = Mix(c, Rgb(236, 136, 128),
                SmoothStep(1.0f, 0.45f, dome) * SmoothStep(-0.2f, 0.2f, u.y) * 0.3f);
    } else if (kind == PoreKind::Blackhead) {
        c = Mix(c, Rgb(222, 172, 146), std::exp(-(u.x * u.x + u.y * u.y * 4) / 0.05f) * 0.35f);
    }
    // A soft sheen on the crown of the mound.
    Vec2 s = u - Vec2(-0.22f, 0.27f);
    float sheen = std::exp(-(s.x * s.x * 3 + s.y * s.y * 12) / 0.05f);
    return Mix(c, Rgb(255, 244, 238), sheen * 0.35f * lift);
}

SpriteArt MakePoreSkin(std::string_view name, PoreKind kind) {
    ArtCanvas cv(2, 1, kPorePpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
    // The mesh outline at rest. The dome stays opaque right up to its arc (a faded rim would be
    // smeared over the long triangles when the crest lifts); only the feet and the base melt
    // into the skin, where the springs hardly move the mesh.
    std::vector<Vec2> outline;
    const Vec2 arc[] = {{-1, 0},       {-0.87f, 0.25f}, {-0.5f, 0.43f}, {0, 0.5f},
                        {0.5f, 0.43f}, {0.87f, 0.25f},  {1, 0}};
    for (Vec2 v : arc) outline.push_back(cv.P(v));
    outline.push_back(cv.P(1, -0.5f));
    outline.push_back(cv.P(-1, -0.5f));
    Shape mesh = Polygon(outline);
    PaintSkin(
        cv, {1.3f, -3.2f}, 8, [kind](Vec2 u) { return PoreSkinAt(kind, u); },
        [&](Vec2 u) {
            float inside = -mesh.distance(cv.P(u));
            return SmoothStep(0, 1.5f, inside) * SmoothStep(0, 0.42f, 1 - std::fabs(u.x)) *
                   SmoothStep(0, 0.32f, u.y + 0.5f);
        });
    return cv.Finish(std::string(name));
}

// Paints a patch of the pore's own skin (to cover what lies under a finished look).
void PaintSkinPatch(ArtCanvas& cv, PoreKind kind, Vec2 at, Vec2 radii) {
    Paint(
        cv.image, Ellipse(cv.P(at), cv.S(radii)), [&](Vec2 p) { return PoreSkinAt(kind, cv.U(p)); },
        cv.S(radii.y) * 0.9f);
}

// ---- pimple ----------------------------------------------------------------------------------

SpriteArt MakePimpleHead() {
    ArtCanvas cv(0.6f, 0.52f, kPorePpu, {0.5f, 0.25f});
    // Inflamed ring where the head meets the skin.
    Paint(cv.image, Ellipse(cv.P(0, 0.0f), cv.S(Vec2(0.27f, 0.1f))),
          WithAlpha(Rgb(214, 82, 84), 0.6f), 14);
    Shape head = Union(Ellipse(cv.P(0, 0.11f), cv.S(Vec2(0.2f, 0.17f))),
                       Ellipse(cv.P(0, 0.015f), cv.S(Vec2(0.245f, 0.085f))), cv.S(0.06f));
    SoftShadow(cv.image, head, {0, cv.S(0.02f)}, 4, WithAlpha(Rgb(150, 40, 40), 0.35f));
    Paint(cv.image, Grow(head, 2.5f), Rgb(212, 146, 84));
    Vec2 light = cv.P(-0.07f, 0.17f);
    Paint(cv.image, head, [&](Vec2 p) {
        Rgba c = Lerp(Rgb(255, 251, 228), Rgb(244, 206, 118), (p - light).Length() / cv.S(0.3f));
        // The foot of the head takes on the red of the skin around it.
        return Mix(c, Rgb(236, 150, 118),
                   SmoothStep(cv.P(0, 0.07f).y, cv.P(0, -0.06f).y, p.y) * 0.7f);
    });
    Paint(cv.image, Ellipse(cv.P(-0.08f, 0.19f), cv.S(Vec2(0.065f, 0.036f))),
          WithAlpha(Rgb(255, 255, 255), 0.92f), 2);
    Paint(cv.image, Circle(cv.P(0.07f, 0.22f), cv.S(0.016f)), WithAlpha(Rgb(255, 255, 255), 0.7f));
    return cv.Finish(std::string(art::kPimpleHead));
}

// The wet gloss of taut skin, shown on the dome as it is squeezed (tinted in by alpha).
SpriteArt MakePimpleShine() {
    ArtCanvas cv(1.3f, 0.6f, kPorePpu, {0.5f, 0.5f});
    // Blood rising into the squeezed dome, then the gloss of taut skin lit from the upper left.
    Paint(cv.image, Ellipse(cv.P(0, -0.02f), cv.S(Vec2(0.42f, 0.17f))),
          WithAlpha(Rgb(222, 70, 76), 0.45f), 40);
    Paint(cv.image, Ellipse(cv.P(-0.24f, 0.06f), cv.S(Vec2(0.13f, 0.05f))),
          WithAlpha(Rgb(255, 255, 255), 0.85f), 12);
    Paint(cv.image, Ellipse(cv.P(0.18f, 0.1f), cv.S(Vec2(0.05f, 0.025f))),
          WithAlpha(Rgb(255, 255, 255), 0.7f), 6);
    return cv.Finish(std::string(art::kPimpleShine));
}

// Torn shreds of the head's skin around a crater: what is left of the head once it burst.
Shape TornRim(const ArtCanvas& cv, Vec2 at, Vec2 radii, uint32_t seed) {
    Vec2 c = cv.P(at);
    Vec2 r = cv.S(radii);
    return {[=](Vec2 p) {
                Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
                float a = std::atan2(q.y, q.x);
                // Ragged: a few sharp tears and a finer fray.
                float tear = 1 + 0.22f * std::fabs(std::sin(a * 3.5f + seed)) -
                             0.12f * std::fabs(std::sin(a * 7 + 2 * seed)) +
                             0.05f * std::sin(a * 17 + seed);
                return (q.Length() - tear) * std::min(r.x, r.y);
            },
            c.x - r.x * 1.4f, c.y - r.y * 1.4f, c.x + r.x * 1.4f, c.y + r.y * 1.4f};
}

SpriteArt MakePimpleHole() {
    ArtCanvas cv(0.62f, 0.34f, kPorePpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    // Angry skin around the burst, then the torn, flattened remains of the head.
    Paint(cv.image, Ellipse(c, cv.S(Vec2(0.27f, 0.12f))), WithAlpha(Rgb(206, 62, 70), 0.55f), 14);
    Shape rim = TornRim(cv, {0, 0.005f}, {0.2f, 0.085f}, 3);
    SoftShadow(cv.image, rim, {0, cv.S(0.015f)}, 3, WithAlpha(Rgb(140, 30, 36), 0.4f));
    Paint(cv.image, Grow(rim, 1.5f), Rgb(214, 150, 110));
    Paint(cv.image, rim,
          Linear(cv.P(0, 0.08f), cv.P(0, -0.07f), Rgb(255, 244, 222), Rgb(236, 186, 150)));
    // The crater: raw red flesh, pus still glistening at its bottom.
    Vec2 in = cv.P(0, 0.01f);
    Vec2 ir = cv.S(Vec2(0.13f, 0.052f));
    Paint(cv.image, Ellipse(in, ir),
          RadialEllipse(in + Vec2(0, ir.y * 0.5f), ir * 1.15f, Rgb(110, 20, 32), Rgb(190, 56, 62)));
    Paint(cv.image, Ellipse(in + Vec2(0, ir.y * 0.35f), Vec2(ir.x * 0.6f, ir.y * 0.45f)),
          RadialEllipse(in + Vec2(-ir.x * 0.1f, ir.y * 0.25f), ir * 0.6f, Rgb(255, 240, 170),
                        Rgb(222, 172, 80)));
    Paint(cv.image, Ellipse(cv.P(-0.1f, 0.045f), cv.S(Vec2(0.04f, 0.012f))),
          WithAlpha(Rgb(255, 255, 255), 0.8f), 2);
    return cv.Finish(std::string(art::kPimpleHole));
}

// A finished pimple: a small raw sore on the crest, where the head was.
SpriteArt MakePimpleEmptied() {
    ArtCanvas cv(0.5f, 0.26f, kPorePpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    Paint(cv.image, Ellipse(c, cv.S(Vec2(0.19f, 0.085f))), WithAlpha(Rgb(214, 88, 92), 0.45f), 14);
    Shape rim = TornRim(cv, {0, 0}, {0.09f, 0.04f}, 5);
    Paint(cv.image, rim, WithAlpha(Rgb(250, 214, 200), 0.85f), 2);
    Vec2 r = cv.S(Vec2(0.06f, 0.026f));
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c + Vec2(0, r.y * 0.3f), r, Rgb(140, 44, 52), Rgb(200, 96, 96)));
    return cv.Finish(std::string(art::kPimpleEmptied));
}

// ---- blackhead -------------------------------------------------------------------------------

void PaintBlackheadMouth(ArtCanvas& cv, float size, bool raised) {
    Vec2 c = cv.P(0, 0);
    Vec2 r = cv.S(Vec2(0.13f, 0.065f) * size);
    Paint(cv.image, Ellipse(c, r * 1.5f), WithAlpha(Rgb(200, 138, 118), 0.35f), 8);
    if (raised)
        Paint(cv.image, Ellipse(c - Vec2(0, r.y * 0.15f), r * 1.3f),
              WithAlpha(Rgb(255, 222, 204), 0.8f), 4);
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c + Vec2(0, r.y * 0.4f), r * 1.1f, Rgb(64, 40, 34), Rgb(136, 86, 70)));
}

void PaintBlackheadCap(ArtCanvas& cv) {
    Vec2 c = cv.P(0, 0.004f);
    Vec2 r = cv.S(Vec2(0.1f, 0.052f));
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c - Vec2(r.x * 0.3f, r.y * 0.5f), r * 1.5f, Rgb(84, 66, 54),
                        Rgb(22, 17, 15)));
    Paint(cv.image, Ellipse(c - Vec2(r.x * 0.35f, r.y * 0.4f), Vec2(r.x * 0.35f, r.y * 0.22f)),
          WithAlpha(Rgb(255, 255, 255), 0.6f), 2);
}

SpriteArt MakeBlackheadFilling() {
    ArtCanvas cv(0.3f, 0.18f, kPorePpu, {0.5f, 0.5f});
    PaintBlackheadCap(cv);
    return cv.Finish(std::string(art::kBlackheadFilling));
}

SpriteArt MakeBlackheadOpening(std::string_view name, bool moving) {
    ArtCanvas cv(0.44f, 0.24f, kPorePpu, {0.5f, 0.5f});
    PaintBlackheadMouth(cv, moving ? 1.2f : 1.0f, moving);
    if (!moving) PaintBlackheadCap(cv);
    return cv.Finish(std::string(name));
}

SpriteArt MakeBlackheadHole() {
    ArtCanvas cv(0.44f, 0.24f, kPorePpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    Vec2 r = cv.S(Vec2(0.15f, 0.072f));
    Paint(cv.image, Ellipse(c, r * 1.45f), WithAlpha(Rgb(222, 120, 116), 0.45f), 8);
    Paint(cv.image, Ellipse(c - Vec2(0, r.y * 0.2f), r * 1.18f),
          WithAlpha(Rgb(250, 206, 192), 0.9f), 3);
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c + Vec2(0, r.y * 0.5f), r * 1.2f, Rgb(96, 38, 40), Rgb(178, 92, 86)));
    Paint(cv.image, Ellipse(c + Vec2(-r.x * 0.3f, r.y * 0.45f), Vec2(r.x * 0.3f, r.y * 0.16f)),
          WithAlpha(Rgb(255, 210, 206), 0.5f), 2);
    return cv.Finish(std::string(art::kBlackheadHole));
}

SpriteArt MakeBlackheadEmptied() {
    ArtCanvas cv(0.7f, 0.36f, kPorePpu, {0.5f, 0.5f});
    PaintSkinPatch(cv, PoreKind::Blackhead, {0, 0}, {0.2f, 0.1f});
    Paint(cv.image, Ellipse(cv.P(0, 0), cv.S(Vec2(0.22f, 0.1f))),
          WithAlpha(Rgb(226, 126, 118), 0.3f), 14);
    Vec2 c = cv.P(0, 0);
    Vec2 r = cv.S(Vec2(0.06f, 0.03f));
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c + Vec2(0, r.y * 0.4f), r, Rgb(150, 84, 78), Rgb(204, 132, 118)));
    return cv.Finish(std::string(art::kBlackheadEmptied));
}

// ---- hair ------------------------------------------------------------------------------------

SpriteArt MakeHairOpening() {
    ArtCanvas cv(0.24f, 0.14f, kPorePpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    Paint(cv.image, Ellipse(c, cv.S(Vec2(0.09f, 0.045f))), WithAlpha(Rgb(206, 140, 124), 0.4f), 6);
    Paint(cv.image, Ellipse(cv.P(0, 0.004f), cv.S(Vec2(0.05f, 0.024f))), Rgb(112, 66, 56));
    // The front lip covers the foot of the hair, so the root seems to grow out of the skin.
    Shape lip = Ellipse(cv.P(0, -0.024f), cv.S(Vec2(0.075f, 0.03f)));
    Paint(cv.image, lip,
          [&](Vec2 p) { return PoreSkinAt(PoreKind::Hair, cv.U(p) + Vec2(0, 0.28f)); });
    Paint(cv.image, Ellipse(cv.P(0, -0.004f), cv.S(Vec2(0.05f, 0.008f))),
          WithAlpha(Rgb(255, 236, 226), 0.7f), 2);
    return cv.Finish(std::string(art::kHairOpening));
}

enum class HairPart { Root, Segment, Tip };

SpriteArt MakeHairPart(std::string_view name, HairPart part) {
    float below = part == HairPart::Root ? 0.12f : 0.05f;
    float h = art::kHairPartLength + below + 0.06f;
    ArtCanvas cv(0.16f, h, kPorePpu, {0.5f, below / h});
    float r0 = part == HairPart::Root ? 0.04f : 0.037f;
    float r1 = part == HairPart::Tip ? 0.008f : 0.036f;
    float top = art::kHairPartLength + (part == HairPart::Tip ? 0 : 0.035f);
    float bottom = part == HairPart::Root ? -0.02f : -0.03f;
    if (part == HairPart::Root) {
        Shape bulb = Ellipse(cv.P(0, -0.055f), cv.S(Vec2(0.052f, 0.06f)));
        Paint(cv.image, Grow(bulb, 1.5f), Rgb(196, 170, 150));
        Paint(cv.image, bulb,
              RadialEllipse(cv.P(-0.015f, -0.04f), cv.S(Vec2(0.06f, 0.07f)), Rgb(255, 250, 240),
                            Rgb(232, 214, 196)));
    }
    Shape strand = Capsule(cv.P(0, bottom), cv.P(0, top), cv.S(r0), cv.S(r1));
    Paint(cv.image, Grow(strand, 1.2f), Rgb(28, 18, 14));
    Paint(cv.image, strand,
          Linear(cv.P(-0.03f, 0), cv.P(0.03f, 0), Rgb(112, 82, 64), Rgb(40, 27, 21)));
    Shape shine = Capsule(cv.P(-0.011f, bottom + 0.04f), cv.P(-0.008f, top - 0.05f),
                          cv.S(r0 * 0.25f), cv.S(r1 * 0.25f));
    Paint(cv.image, shine, WithAlpha(Rgb(196, 164, 140), 0.6f), 1.5f);
    return cv.Finish(std::string(name));
}

// ---- flathead --------------------------------------------------------------------------------

SpriteArt MakeFlatheadHole() {
    ArtCanvas cv(0.5f, 0.28f, kPorePpu, {0.5f, 0.5f});
    Vec2 c = cv.P(0, 0);
    Vec2 r = cv.S(Vec2(0.16f, 0.08f));
    Paint(cv.image, Ellipse(c, r * 1.5f), WithAlpha(Rgb(200, 150, 130), 0.35f), 10);
    Paint(cv.image, Ellipse(c - Vec2(0, r.y * 0.12f), r * 1.15f),
          WithAlpha(Rgb(252, 224, 208), 0.8f), 3);
    Paint(cv.image, Ellipse(c, r),
          RadialEllipse(c + Vec2(0, r.y * 0.4f), r * 1.1f, Rgb(110, 92, 80), Rgb(182, 150, 128)));
    Paint(cv.image, Ellipse(c + Vec2(0, r.y * 0.2f), r * 0.6f), WithAlpha(Rgb(214, 204, 180), 0.6f),
          4);
    return cv.Finish(std::string(art::kFlatheadHole));
}

}  // namespace

void AddPoreArt(std::vector<SpriteArt>& out) {
    // The static looks start from the textures, so a static pore and its live pore at rest match.
    const SpriteArt pimpleSkin = MakePoreSkin(art::kPoreSkinPimple, PoreKind::Pimple);
    const SpriteArt blackheadSkin = MakePoreSkin(art::kPoreSkinBlackhead, PoreKind::Blackhead);
    const SpriteArt hairSkin = MakePoreSkin(art::kPoreSkinHair, PoreKind::Hair);
    out.push_back(pimpleSkin);
    out.push_back(blackheadSkin);
    out.push_back(hairSkin);

    SpriteArt pimpleStatic = pimpleSkin;
    pimpleStatic.name = art::kPimpleStatic;
    out.push_back(std::move(pimpleStatic));
    out.push_back(MakePimpleHead());
    out.push_back(MakePimpleShine());
    out.push_back(MakePimpleHole());
    out.push_back(MakePimpleEmptied());

    SpriteArt blackheadStatic = blackheadSkin;
    blackheadStatic.name = art::kBlackheadStatic;
    {
        ArtCanvas cv(2, 1, kPorePpu, {0.5f, 0.5f}, ArtCanvas::Whole{});
        cv.image = std::move(blackheadStatic.image);
        PaintBlackheadMouth(cv, 1.0f, false);
        blackheadStatic.image = std::move(cv.image);
    }
    out.push_back(std::move(blackheadStatic));
    out.push_back(MakeBlackheadFilling());
    out.push_back(MakeBlackheadOpening(art::kBlackheadOpening0, false));
    out.push_back(MakeBlackheadOpening(art::kBlackheadOpening1, true));
    out.push_back(MakeBlackheadHole());
    out.push_back(MakeBlackheadEmptied());

    SpriteArt hairStatic = hairSkin;
    hairStatic.name = art::kHairPoreStatic;
    out.push_back(std::move(hairStatic));
    out.push_back(MakeHairOpening());
    out.push_back(MakeHairPart(art::kHairRoot, HairPart::Root));
    out.push_back(MakeHairPart(art::kHairSegment, HairPart::Segment));
    out.push_back(MakeHairPart(art::kHairTip, HairPart::Tip));

    SpriteArt flatheadPore = blackheadSkin;
    flatheadPore.name = art::kFlatheadPore;
    out.push_back(std::move(flatheadPore));
    out.push_back(MakeFlatheadHole());
}

}  // namespace sq
