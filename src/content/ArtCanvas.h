#pragma once
// Shared by the art generators (not part of the public art interface): a canvas that maps a
// sprite's own units (y up, origin at the pivot) onto image pixels, the skin palette that the
// backdrop and the pores share, and the generator families that GameArt() runs.
#include <cmath>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/Paint.h"

namespace sq {

struct ArtCanvas {
    // Clear pixels around every sprite, so that soft edges, rings and shadows that reach past its
    // box are not cut off, and a sprite drawn at any scale never shows the edge of its image.
    static constexpr int kMargin = 16;
    // For art that fills its whole image: tiles, mesh textures, UI drawn into a rectangle.
    struct Whole {};

    Image image;
    float ppu;
    Vec2 pivot;  // fraction of the box, (0, 0) bottom-left
    int margin;

    // A canvas of w x h units plus the margin; the pivot is where unit (0, 0) lies.
    ArtCanvas(float w, float h, float pixelsPerUnit, Vec2 pivotFraction)
        : ArtCanvas(w, h, pixelsPerUnit, pivotFraction, kMargin) {}
    ArtCanvas(float w, float h, float pixelsPerUnit, Vec2 pivotFraction, Whole)
        : ArtCanvas(w, h, pixelsPerUnit, pivotFraction, 0) {}

    // Pixel position of a point in units.
    Vec2 P(float x, float y) const {
        return {margin + pivot.x * boxW() + x * ppu, margin + (1 - pivot.y) * boxH() - y * ppu};
    }
    Vec2 P(Vec2 u) const { return P(u.x, u.y); }
    // Unit position of a pixel position (inverse of P).
    Vec2 U(Vec2 px) const {
        return {(px.x - margin - pivot.x * boxW()) / ppu,
                (margin + (1 - pivot.y) * boxH() - px.y) / ppu};
    }
    // A length in units as pixels.
    float S(float units) const { return units * ppu; }
    Vec2 S(Vec2 units) const { return units * ppu; }

    SpriteArt Finish(std::string name) {
        Vec2 at{(margin + pivot.x * boxW()) / image.width,
                (margin + pivot.y * boxH()) / image.height};
        BleedEdges(image);
        return {std::move(name), std::move(image), at, ppu};
    }

private:
    ArtCanvas(float w, float h, float pixelsPerUnit, Vec2 pivotFraction, int m)
        : image(static_cast<int>(std::lround(w * pixelsPerUnit)) + 2 * m,
                static_cast<int>(std::lround(h * pixelsPerUnit)) + 2 * m),
          ppu(pixelsPerUnit),
          pivot(pivotFraction),
          margin(m) {}
    float boxW() const { return static_cast<float>(image.width - 2 * margin); }
    float boxH() const { return static_cast<float>(image.height - 2 * margin); }
};

// Pixels per unit of the pore family (pore-local units) and of the world family.
inline constexpr float kPorePpu = 150;
inline constexpr float kWorldPpu = 150;

// Skin colour at a backdrop position (world units, x repeating every 8), depth being how far
// below the skin's horizon the point lies (far skin is paler and hazier).
Rgba SkinColor(Vec2 world, float depth);
// Fills a skin texture: colour(u) is the smooth colour at a unit position, sampled at half
// resolution and interpolated; coverage(u) is the alpha, per pixel; the skin's fine grain is
// added per pixel at u + grainOffset, repeating every grainPeriod units in x.
void PaintSkin(ArtCanvas& cv, Vec2 grainOffset, int grainPeriod,
               const std::function<Rgba(Vec2)>& colour, const std::function<float(Vec2)>& coverage);
// Mean skin depth of the pore rows below the horizon, so pore textures match the backdrop.
inline constexpr float kPoreRowDepth = 3.6f;

// A cartoon hand pointing up with one or two fingers, its fingertip at unit position tip and
// scale units to the hand (1 is the tutorial hand, 1.95 units tall).
Shape HandShape(const ArtCanvas& cv, int fingers, Vec2 tip, float scale);

void AddSkinArt(std::vector<SpriteArt>& out);
void AddPoreArt(std::vector<SpriteArt>& out);
void AddEffectArt(std::vector<SpriteArt>& out);
void AddToolArt(std::vector<SpriteArt>& out);
void AddUiArt(std::vector<SpriteArt>& out);

}  // namespace sq
