// What comes out of pores: goo blobs, plug sections, dirt and the strip's pulled heads.
#include <cmath>

#include "content/ArtCanvas.h"
#include "core/Random.h"

namespace sq {

namespace {

// A wobbly outline from a few random harmonics, different for every seed.
Shape WobblyBlob(Vec2 centre, float radius, Random& rng, float amount) {
    float p1 = rng.Range(0.0f, 6.28f), p2 = rng.Range(0.0f, 6.28f), p3 = rng.Range(0.0f, 6.28f);
    float a1 = rng.Range(0.5f, 1.0f) * amount, a2 = rng.Range(0.3f, 0.8f) * amount;
    float a3 = rng.Range(0.2f, 0.6f) * amount;
    return Blob(centre, radius, [=](float t) {
        return 1 + a1 * std::sin(2 * t + p1) + a2 * std::sin(3 * t + p2) +
               a3 * std::sin(5 * t + p3);
    });
}

// ---- goo -------------------------------------------------------------------------------------

// A blob of pus. Its edge is a soft, thin, yellowish film and it casts next to no shadow, so blobs
// that overlap read as one wet mass instead of a string of beads; a glossy highlight and a
// brighter core give it body.
SpriteArt MakeGoo(int index) {
    Random rng(1000 + index);
    ArtCanvas cv(0.9f, 0.9f, kPorePpu, {0.5f, 0.5f});
    float r = rng.Range(0.27f, 0.34f);
    Vec2 c = cv.P(0, 0);
    Shape blob = WobblyBlob(c, cv.S(r), rng, 0.1f);
    Rgba cream = Mix(Rgb(255, 252, 232), Rgb(252, 246, 206), rng.Range(0.0f, 1.0f));
    Rgba yellow = Mix(Rgb(240, 214, 128), Rgb(232, 200, 110), rng.Range(0.0f, 1.0f));
    SoftShadow(cv.image, blob, {0, cv.S(0.02f)}, 6, WithAlpha(Rgb(170, 120, 60), 0.12f));
    // Thick and opaque in the middle, thinning to a translucent film at the edge.
    Paint(cv.image, blob,
          Radial(c, cv.S(r * 1.05f), WithAlpha(yellow, 0.92f), WithAlpha(yellow, 0.45f)), 6);
    Vec2 core = c + cv.S(Vec2(-0.15f * r, -0.2f * r));
    Paint(cv.image, Grow(blob, -cv.S(0.3f * r)),
          Radial(core, cv.S(r * 0.9f), WithAlpha(cream, 0.95f), WithAlpha(cream, 0.2f)),
          cv.S(0.25f * r));
    // Wet gloss: one soft sheen and a sharp glint.
    Paint(cv.image, Ellipse(c + cv.S(Vec2(-0.3f * r, -0.42f * r)), cv.S(Vec2(0.38f * r, 0.2f * r))),
          WithAlpha(Rgb(255, 255, 255), 0.55f), cv.S(0.12f * r));
    Paint(cv.image, Circle(c + cv.S(Vec2(-0.38f * r, -0.46f * r)), cv.S(0.08f * r)),
          WithAlpha(Rgb(255, 255, 255), 0.9f), 1.5f);
    return cv.Finish(ArtName(art::kGoo, index));
}

// ---- plug sections ---------------------------------------------------------------------------

enum class Section { BlackTip, BlackBody, FlatTip, FlatBody };

// One section of a plug. Section types 0..7 lean right as they rise and 8..15 left (their
// paths curl that way), so each section is bent a little towards its side.
SpriteArt MakeSection(Section kind, int type) {
    bool flat = kind == Section::FlatTip || kind == Section::FlatBody;
    bool tip = kind == Section::BlackTip || kind == Section::FlatTip;
    Random rng((flat ? 3000 : 2000) + type * 7 + (tip ? 1 : 0));
    // Blackhead sections are as long as the way each one rises, so the plug reads as one piece;
    // the tip is a little shorter, so that seated it lies wholly under the skin.
    ArtCanvas cv(0.26f, flat ? 0.4f : 0.48f, kPorePpu, {0.5f, 0.5f});
    float side = type < 8 ? 1.0f : -1.0f;
    float bend = side * (type % 8) / 7.0f * cv.S(0.028f) * rng.Range(0.8f, 1.2f);
    float width = rng.Range(0.082f, 0.098f) * (flat ? 1.1f : 1.0f);
    float half = flat ? 0.13f : (tip ? 0.18f : 0.2f);
    Vec2 c = cv.P(0, 0);
    // Long, only slightly rounded ends overlap the next section so the plug reads as one
    // waxy worm rather than a string of beads.
    Shape straight =
        tip && !flat ? Capsule(cv.P(0, -half + width), cv.P(0, half - width), cv.S(width),
                               cv.S(width * 1.04f))
                     : RoundRect(c, cv.S(Vec2(width, half)), cv.S(width * (flat ? 0.5f : 0.8f)));
    float hp = cv.S(half);
    auto unbend = [=](Vec2 p) {
        float t = (p.y - c.y) / hp;
        return Vec2(p.x - bend * t * t, p.y);
    };
    Shape section{[d = straight.distance, unbend](Vec2 p) { return d(unbend(p)); },
                  straight.x0 - std::fabs(bend), straight.y0, straight.x1 + std::fabs(bend),
                  straight.y1};

    Rgba light = flat ? Rgb(248, 242, 220) : Rgb(240, 222, 170);
    Rgba edge = flat ? Rgb(200, 188, 156) : Rgb(178, 150, 100);
    Rgba tint = flat ? Rgb(236, 230, 200) : Rgb(226, 206, 150);
    light = Mix(light, tint, rng.Range(0.0f, 0.6f));
    Rgba cap = flat ? Rgb(140, 130, 116) : Rgb(40, 30, 25);
    float wpx = cv.S(width);
    Paint(cv.image, Grow(section, 2),
          WithAlpha(flat ? Rgb(160, 146, 116) : Rgb(128, 100, 64), 0.95f));
    Paint(cv.image, section, [&](Vec2 p) {
        Vec2 q = unbend(p);
        float across = (q.x - c.x) / wpx;
        // Round in cross-section: lit a little left of the middle, darker at both rims.
        float lit = 1 - std::pow(Clamp01(std::fabs(across + 0.25f) / 1.25f), 2.0f);
        Rgba col = Lerp(edge, light, lit);
        if (tip) {
            // The end that met the air has oxidised: dark from the middle up, darkest at the top.
            float up =
                SmoothStep(c.y + cv.S(flat ? 0.0f : half * 0.15f), c.y - cv.S(half * 0.6f), q.y);
            col = Mix(col, Shade(cap, 0.8f + 0.5f * lit), up * (flat ? 0.8f : 0.97f));
        }
        return col;
    });
    // Waxy grains, fewer on the dark cap.
    for (int i = 0; i < 5; ++i) {
        // One draw a statement: the order of a call's arguments differs between compilers.
        float gy = rng.Range(-half * 0.7f, half * (tip ? 0.1f : 0.7f));
        float gx = rng.Range(-width * 0.6f, width * 0.6f);
        float alpha = rng.Range(0.3f, 0.6f);
        float radius = rng.Range(0.006f, 0.012f);
        Paint(cv.image, Intersect(Circle(cv.P(gx, gy), cv.S(radius)), section),
              WithAlpha(edge, alpha));
    }
    Shape shine = Capsule(cv.P(-width * 0.42f, -half * 0.45f), cv.P(-width * 0.4f, half * 0.5f),
                          cv.S(width * 0.13f), cv.S(width * 0.16f));
    Shape bentShine{[d = shine.distance, unbend](Vec2 p) { return d(unbend(p)); },
                    shine.x0 - std::fabs(bend), shine.y0, shine.x1 + std::fabs(bend), shine.y1};
    Paint(cv.image, bentShine, WithAlpha(Rgb(255, 255, 250), tip ? 0.7f : 0.5f), 2);
    std::string_view base = kind == Section::BlackTip    ? art::kPlugTip
                            : kind == Section::BlackBody ? art::kPlugBody
                            : kind == Section::FlatTip   ? art::kFlatTip
                                                         : art::kFlatBody;
    return cv.Finish(ArtName(base, type));
}

// The whole plug as one strip of wax: round across (lit left of the middle, darker at both rims,
// its edges soft), the waxy yellow deepening along it and turning to the dark oxidised cap in
// its last tenth, with a few grains.
SpriteArt MakePlugSkin() {
    Random rng(2500);
    ArtCanvas cv(0.25f, 1.0f, kPorePpu, {0.5f, 0}, ArtCanvas::Whole{});
    Rgba wax = Rgb(238, 220, 168), deep = Rgb(214, 188, 126), rim = Rgb(168, 138, 88);
    Rgba cap = Rgb(44, 32, 26);
    const float w = 0.125f;
    Flood(cv.image, [&](Vec2 px) {
        Vec2 u = cv.U(px);
        float across = u.x / w;
        float lit = 1 - std::pow(Clamp01(std::fabs(across + 0.25f) / 1.25f), 2.0f);
        Rgba col = Lerp(rim, Mix(wax, deep, u.y), lit);
        float tip = SmoothStep(0.84f, 0.95f, u.y);
        col = Mix(col, Shade(cap, 0.8f + 0.5f * lit), tip * 0.97f);
        // A soft, slightly translucent rim, so the strip's edge does not read as cut.
        col.a = SmoothStep(1.0f, 0.7f, std::fabs(across));
        return col;
    });
    for (int i = 0; i < 14; ++i) {
        float gy = rng.Range(0.05f, 0.85f);
        float gx = rng.Range(-w * 0.5f, w * 0.5f);
        float alpha = rng.Range(0.25f, 0.5f);
        float radius = rng.Range(0.006f, 0.012f);
        Paint(cv.image, Circle(cv.P(gx, gy), cv.S(radius)), WithAlpha(rim, alpha));
    }
    Paint(cv.image,
          Capsule(cv.P(-w * 0.4f, 0.04f), cv.P(-w * 0.4f, 0.9f), cv.S(w * 0.12f), cv.S(w * 0.1f)),
          WithAlpha(Rgb(255, 255, 250), 0.45f), 3);
    return cv.Finish(std::string(art::kPlugSkin));
}

// ---- dirt ------------------------------------------------------------------------------------

// Dirt spins, and a turned sprite takes the nearest texel: painted finer than the world art and
// with a wider edge ramp, the outline stays smooth whether a piece is drawn shrunk (small
// screens) or blown up (large ones).
constexpr float kDirtPpu = 2 * kWorldPpu, kDirtEdge = 3;

// What a plucked hair leaves: a short broken strand of fine hair, dark as the hair itself,
// gently bent, blunt where it broke and tapering to a fine tip. Its middle lies on the pivot.
SpriteArt MakeHairDirt() {
    // Only as tall as the bent strand: every piece of a burst is drawn over its whole image.
    ArtCanvas cv(0.2f, 0.08f, kDirtPpu, {0.5f, 0.5f});
    constexpr float kLength = 0.17f, kBend = 0.022f, kRadius = 0.007f, kTip = 0.002f;
    constexpr int kSteps = 8;
    auto along = [&](float t) {  // t in [0, 1], blunt end first, bent over its middle
        float x = (t - 0.5f) * kLength;
        return cv.P(x, -4 * kBend * (t - 0.5f) * (t - 0.5f));
    };
    auto radius = [&](float t) { return cv.S(Lerp(kRadius, kTip, SmoothStep(0.6f, 1, t))); };
    Shape strand = Capsule(along(0), along(1.0f / kSteps), radius(0), radius(1.0f / kSteps));
    for (int i = 1; i < kSteps; ++i) {
        float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
        strand = Union(std::move(strand), Capsule(along(t0), along(t1), radius(t0), radius(t1)));
    }
    Vec2 blunt = along(0), tip = along(1);
    Paint(cv.image, strand, Linear(blunt, tip, Rgb(34, 23, 18), Rgb(86, 62, 48)), kDirtEdge);
    return cv.Finish(ArtName(art::kDirt, 0));
}

// A crumb of dirt: a lumpy core with a few loose grains, darker than anything that is goo.
// Type 1 is the gritty crumbs that come out with the pus, 2 the dark grains of a plug.
SpriteArt MakeDirt(int type) {
    Random rng(4000 + type);
    ArtCanvas cv(0.2f, 0.2f, kDirtPpu, {0.5f, 0.5f});
    struct Look {
        Rgba rim, light, dark, grain;
        float radius, lumpiness;
    };
    const Look looks[] = {
        {Rgb(84, 60, 30), Rgb(176, 140, 78), Rgb(112, 84, 44), Rgb(58, 40, 22), 0.038f, 0.25f},
        {Rgb(20, 14, 10), Rgb(96, 74, 56), Rgb(40, 30, 24), Rgb(12, 8, 6), 0.036f, 0.3f},
    };
    const Look& look = looks[type - 1];
    Vec2 c = cv.P(0, 0);
    Shape core = WobblyBlob(c, cv.S(look.radius), rng, look.lumpiness);
    // Loose grains beside the core.
    for (int i = 0; i < 4; ++i) {
        float a = rng.Range(0.0f, 6.28f);
        float d = cv.S(look.radius * rng.Range(1.1f, 1.6f));
        Shape grain = Circle(c + Vec2(std::cos(a) * d, std::sin(a) * d),
                             cv.S(look.radius * rng.Range(0.18f, 0.32f)));
        Paint(cv.image, Grow(grain, 1.6f), look.rim, kDirtEdge);
        Paint(cv.image, grain, look.dark, kDirtEdge);
    }
    Paint(cv.image, Grow(core, 2.4f), look.rim, kDirtEdge);
    Paint(cv.image, core,
          Radial(c - cv.S(Vec2(0.3f, 0.3f) * look.radius), cv.S(look.radius * 1.6f), look.light,
                 look.dark),
          kDirtEdge);
    // Grit: specks of darker and lighter matter all over the crumb.
    for (int i = 0; i < 14; ++i) {
        float gy = rng.Range(-0.8f, 0.8f);
        float gx = rng.Range(-0.8f, 0.8f);
        Vec2 g = c + cv.S(Vec2(gx, gy) * look.radius);
        Shape speck = Intersect(Circle(g, cv.S(look.radius * rng.Range(0.08f, 0.16f))), core);
        Paint(cv.image, speck,
              i % 3 == 0 ? WithAlpha(look.light, 0.7f) : WithAlpha(look.grain, 0.8f));
    }
    return cv.Finish(ArtName(art::kDirt, type));
}

SpriteArt MakePulledHead(int index) {
    Random rng(5000 + index);
    ArtCanvas cv(0.16f, 0.36f, kPorePpu, {0.5f, 0.12f});
    float h = rng.Range(0.2f, 0.26f), w = rng.Range(0.04f, 0.05f);
    Shape plug = Capsule(cv.P(0, 0), cv.P(rng.Range(-0.012f, 0.012f), h), cv.S(w), cv.S(w * 0.85f));
    Paint(cv.image, Grow(plug, 1.5f), Rgb(150, 136, 108));
    Vec2 top = cv.P(0, h);
    Paint(cv.image, plug, [&](Vec2 p) {
        Rgba col = Lerp(Rgb(250, 244, 222), Rgb(214, 202, 170), std::fabs(p.x - top.x) / cv.S(w));
        return Mix(col, Rgb(120, 110, 98),
                   SmoothStep(top.y + cv.S(0.06f), top.y - cv.S(0.02f), p.y));
    });
    Paint(cv.image, Capsule(cv.P(-w * 0.4f, 0.02f), cv.P(-w * 0.4f, h - 0.02f), 1.5f, 1.5f),
          WithAlpha(Rgb(255, 255, 255), 0.6f), 1.5f);
    return cv.Finish(ArtName(art::kPulledHead, index));
}

}  // namespace

void AddEffectArt(std::vector<SpriteArt>& out) {
    for (int i = 0; i < art::kGooCount; ++i) out.push_back(MakeGoo(i));
    for (Section kind :
         {Section::BlackTip, Section::BlackBody, Section::FlatTip, Section::FlatBody})
        for (int t = 0; t < art::kSectionTypes; ++t) out.push_back(MakeSection(kind, t));
    out.push_back(MakePlugSkin());
    out.push_back(MakeHairDirt());
    for (int i = 1; i < art::kDirtCount; ++i) out.push_back(MakeDirt(i));
    for (int i = 0; i < art::kPulledHeadCount; ++i) out.push_back(MakePulledHead(i));
}

}  // namespace sq
