// The backdrop layers: sky, the skin's far surface and the near ground, all tiling in x.
#include <algorithm>
#include <cmath>

#include "content/ArtCanvas.h"
#include "core/Random.h"

namespace sq {

namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kBackdropPpu = 100;
// Every tile is painted this far past its 8 units on each side, with the content its neighbour
// has there (all of it repeats in x), so where two tiles meet they overlap by a sliver of the
// same skin and no pixel between them is left to the clear colour, at any scale.
constexpr float kTileWidth = 8 + 2 * 0.03f;

// The skin colour without its finest grain, with the x period of the texture it paints (a
// multiple of 8 world units). Smooth enough to be sampled at half resolution.
Rgba SkinBase(Vec2 w, float depth, int period) {
    float tone = FractalNoise(w.x * 0.5f, w.y * 0.5f, 3, 11, period / 2);
    float blotch = FractalNoise(w.x * 1.5f, w.y * 1.5f, 2, 23, period * 3 / 2);
    float fine = FractalNoise(w.x * 12, w.y * 12, 2, 37, period * 12);
    Rgba light = Rgb(251, 213, 190), dark = Rgb(236, 180, 154), red = Rgb(238, 160, 146);
    Rgba c = Lerp(dark, light, 0.55f + 0.6f * tone);
    c = Mix(c, red, std::max(0.0f, blotch) * 0.45f);
    c = Shade(c, 1 + fine * 0.04f - 0.035f * Clamp01(depth / 8));
    // Far skin fades into a pale haze, as distance would blur it.
    float haze = std::exp(-std::max(depth, 0.0f) / 1.1f) * 0.65f;
    return Mix(c, Rgb(248, 218, 214), haze);
}

float SkinGrain(Vec2 w, int period) {
    return 1 + 0.018f * ValueNoise(w.x * 40, w.y * 40, 41, period * 40);
}

}  // namespace

void PaintSkin(ArtCanvas& cv, Vec2 grainOffset, int grainPeriod,
               const std::function<Rgba(Vec2)>& colour,
               const std::function<float(Vec2)>& coverage) {
    Image& img = cv.image;
    Image half((img.width + 1) / 2, (img.height + 1) / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            BlendPixel(half.At(x, y), colour(cv.U({x * 2 + 1.0f, y * 2 + 1.0f})), 1);
    Image full = Resize(half, img.width, img.height);
    for (int py = 0; py < img.height; ++py) {
        for (int px = 0; px < img.width; ++px) {
            Vec2 u = cv.U({px + 0.5f, py + 0.5f});
            float a = coverage(u);
            uint8_t* out = img.At(px, py);
            const uint8_t* f = full.At(px, py);
            if (a <= 0) {
                // Clear pixels take the skin's colour, so a filtered edge fades to skin rather
                // than darkening towards black.
                if (out[3] == 0) std::copy(f, f + 3, out);
                continue;
            }
            Rgba c = Shade({f[0] / 255.0f, f[1] / 255.0f, f[2] / 255.0f, 1},
                           SkinGrain(u + grainOffset, grainPeriod));
            BlendPixel(out, c, a);
        }
    }
}

namespace {

// Faint pores: small dark-pink dents with a lit lower lip, squashed more towards the horizon.
// Drawn on a jittered grid so they never clump; wrapped across the tile's x edges.
void PaintFaintPores(ArtCanvas& cv, float x0, float width, float yTop, float yBottom,
                     float depthAtTop, float cell, float alpha, uint64_t seed) {
    Random rng(seed);
    for (float y = yTop - cell * 0.5f; y > yBottom; y -= cell) {
        for (float x = x0; x < x0 + width - 1e-3f; x += cell) {
            Vec2 u{x + rng.Range(0.0f, cell), y + rng.Range(-cell * 0.4f, cell * 0.4f)};
            float depth = depthAtTop + (yTop - u.y);
            float r = (0.011f + 0.012f * Clamp01(depth / 8)) * rng.Range(0.7f, 1.3f);
            float squash = 0.42f + 0.38f * Clamp01(depth / 7);
            float a = alpha * rng.Range(0.5f, 1.0f);
            for (float wrap : {-width, 0.0f, width}) {
                Vec2 p = cv.P(u.x + wrap, u.y);
                Vec2 radii{cv.S(r), cv.S(r) * squash};
                Paint(cv.image, Ellipse(p + Vec2(0, radii.y * 0.6f), radii * 1.1f),
                      WithAlpha(Rgb(255, 236, 226), a * 0.5f), 1.5f);
                Paint(cv.image, Ellipse(p, radii), WithAlpha(Rgb(196, 122, 112), a), 1.2f);
            }
        }
    }
}

SpriteArt MakeSky() {
    ArtCanvas cv(kTileWidth, 6, 48, {0.5f, 0}, ArtCanvas::Whole{});
    Vec2 bottom = cv.P(0, 0), top = cv.P(0, 6);
    // Ends on the camera's clear colour so nothing shows where the sky stops.
    Flood(cv.image, [&](Vec2 p) {
        float t = (p.y - bottom.y) / (top.y - bottom.y);
        Rgba low = Rgb(253, 226, 214), mid = Rgb(230, 196, 222), high = Rgb(192, 183, 218);
        return t < 0.45f ? Lerp(low, mid, t / 0.45f) : Lerp(mid, high, (t - 0.45f) / 0.55f);
    });
    Image bokeh(cv.image.width, cv.image.height);
    Random rng(505);
    for (int i = 0; i < 22; ++i) {
        Vec2 u{rng.Range(-4.0f, 4.0f), rng.Range(0.6f, 5.6f)};
        float r = rng.Range(0.12f, 0.5f);
        Rgba c = WithAlpha(i % 3 ? Rgb(255, 250, 252) : Rgb(255, 214, 236), rng.Range(0.1f, 0.26f));
        for (float wrap : {-8.0f, 0.0f, 8.0f}) {
            Vec2 p = cv.P(u.x + wrap, u.y);
            Paint(bokeh, Circle(p, cv.S(r)), Radial(p, cv.S(r), WithAlpha(c, c.a * 0.6f), c));
            Stroke(bokeh, Circle(p, cv.S(r) - 1.5f), 2.0f,
                   WithAlpha(Rgb(255, 255, 255), c.a * 0.8f));
        }
    }
    Blur(bokeh, 1.6f, true);
    Composite(cv.image, bokeh, 0, 0);
    return cv.Finish(std::string(art::kSky));
}

// Height of the skin's horizon below the backdrop's top edge, a gentle roll that repeats in 8.
float HorizonY(float x) {
    return -0.2f + 0.09f * std::sin(kTwoPi * x / 8) + 0.05f * std::sin(kTwoPi * 2 * x / 8 + 1.3f);
}

SpriteArt MakeBackdrop() {
    ArtCanvas cv(kTileWidth, 8, kBackdropPpu, {0.5f, 1}, ArtCanvas::Whole{});
    PaintSkin(
        cv, {0, 0}, 8,
        [](Vec2 u) {
            float depth = HorizonY(u.x) - u.y;
            Rgba c = SkinBase(u, depth, 8);
            // The curved surface catches the light at the horizon.
            c = Mix(c, Rgb(255, 234, 226), std::exp(-std::max(depth, 0.0f) / 0.1f) * 0.7f);
            return Shade(c, 1 - 0.06f * std::exp(-std::pow((depth - 0.35f) / 0.22f, 2.0f)));
        },
        // Two texels of edge: one clean line at any scale the backdrop is drawn at.
        [&cv](Vec2 u) { return Clamp01((HorizonY(u.x) - u.y) * cv.ppu * 0.5f + 0.5f); });
    PaintFaintPores(cv, -4, 8, -0.25f, -8, 0.05f, 0.23f, 0.45f, 77);
    return cv.Finish(std::string(art::kBackdrop));
}

// One half of the 16-unit ground: the near skin, warmer and with larger pores, whose top
// fades into the backdrop behind it.
SpriteArt MakeGround(std::string_view name, float worldX0) {
    ArtCanvas cv(kTileWidth, 2.4f, kBackdropPpu, {0.5f, 0}, ArtCanvas::Whole{});
    Vec2 offset{worldX0 + 4, -30};
    PaintSkin(
        cv, offset, 16,
        [offset](Vec2 u) {
            Rgba c = SkinBase(u + offset, 9 + (2.4f - u.y), 16);
            return Shade(c, 0.93f + 0.05f * Clamp01(u.y / 2.4f));
        },
        [](Vec2 u) { return SmoothStep(2.35f, 1.0f, u.y); });
    ArtCanvas pores(kTileWidth, 2.4f, kBackdropPpu, {0.5f, 0}, ArtCanvas::Whole{});
    // Same jitter for both halves, shifted, keeps the pattern continuous across the seam.
    PaintFaintPores(pores, -4 - worldX0, 16, 2.3f, 0, 8.5f, 0.3f, 0.5f, 91);
    MultiplyAlpha(pores.image, [&](Vec2 p) { return SmoothStep(2.2f, 1.1f, pores.U(p).y); });
    Composite(cv.image, pores.image, 0, 0);
    return cv.Finish(std::string(name));
}

}  // namespace

Rgba SkinColor(Vec2 world, float depth) {
    return Shade(SkinBase(world, depth, 8), SkinGrain(world, 8));
}

void AddSkinArt(std::vector<SpriteArt>& out) {
    out.push_back(MakeSky());
    out.push_back(MakeBackdrop());
    out.push_back(MakeGround(art::kGroundA, 0));
    out.push_back(MakeGround(art::kGroundB, 8));
}

}  // namespace sq
