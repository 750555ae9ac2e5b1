// The engine's rasteriser against SDL's software renderer, whose frames it replaces: the same
// shapes drawn by both onto the same background must differ by at most a few steps of a channel
// anywhere (rounding of blends and stretches), so that no pixel is covered, missed or textured
// differently.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Rasteriser.h"

namespace sq {
namespace {

// The background gradient relies on this size: x * 4 peaks at 63 * 4 = 252 and y * 5 at 47 * 5 =
// 235, so each stays within its own byte. A width above 64 or a height above 52 would carry into
// the next channel.
constexpr int kW = 64, kH = 48;
// Largest difference allowed per colour channel, in steps of 0 to 255.
constexpr int kTolerance = 4;

// One draw call: indices are taken in threes, each three naming a triangle's corners in vertices.
// With textured false the texture coordinates play no part and the vertex colours are drawn alone.
struct Shape {
    std::string name;
    bool textured;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Positions are in pixels and u, v run from 0 to 1 across the texture. The default white leaves
// the texels unmodulated.
SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
    return {{x, y}, c, {u, v}};
}

// Noise with every alpha from clear to opaque.
std::vector<uint32_t> Texels(int w, int h) {
    std::vector<uint32_t> t(size_t(w) * h);
    // A fixed seed with wrapping unsigned arithmetic gives the same texels on each call, so a
    // failure repeats exactly.
    uint32_t seed = 12345;
    for (uint32_t& p : t) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    return t;
}

TEST(RasteriserTest, DrawsWhatSdlsSoftwareRendererDraws) {
    const SDL_Color tint{200, 120, 60, 180};
    const std::vector<Shape> shapes = {
        {"a turned textured quad",
         true,
         {V(10.3f, 4.7f, 0, 0), V(50.9f, 12.2f, 1, 0), V(42.1f, 44.6f, 1, 1), V(3.5f, 36.8f, 0, 1)},
         {0, 1, 2, 0, 2, 3}},
        {"a tinted, see-through turned quad",
         true,
         {V(30, 2, 0, 0, tint), V(60, 20, 1, 0, tint), V(34, 46, 1, 1, tint), V(5, 25, 0, 1, tint)},
         {0, 1, 2, 0, 2, 3}},
        {"triangles of both windings sharing edges",
         true,
         {V(5, 5, 0, 0), V(40, 8, 0.7f, 0.1f), V(20, 40, 0.3f, 0.9f), V(60, 44, 1, 1)},
         {0, 1, 2, 2, 1, 3}},
        {"a triangle partly off the frame",
         true,
         {V(-20, -10, 0, 0), V(70, 10, 1, 0.2f), V(30, 70, 0.5f, 1)},
         {0, 1, 2}},
        {"an upright quad stretched",
         true,
         {V(6, 4, 0, 0), V(58, 4, 1, 0), V(58, 41, 1, 1), V(6, 41, 0, 1)},
         {0, 1, 2, 0, 2, 3}},
        {"an upright quad at its own size, mirrored",
         true,
         {V(50, 3, 0, 0), V(13, 3, 1, 0), V(13, 26, 1, 1), V(50, 26, 0, 1)},
         {0, 1, 2, 0, 2, 3}},
        {"a plain see-through colour",
         false,
         {V(4, 30, 0, 0, tint), V(30, 2, 0, 0, tint), V(61, 40, 0, 0, tint)},
         {0, 1, 2}},
        {"a plain rectangle",
         false,
         {V(8, 8, 0, 0, tint), V(40, 8, 0, 0, tint), V(40, 30, 0, 0, tint), V(8, 30, 0, 0, tint)},
         {0, 1, 2, 0, 2, 3}},
    };
    // The mirrored quad spans 50 - 13 = 37 by 26 - 3 = 23 pixels, so it is drawn at its own size
    // only while these match; change them together.
    const int tw = 37, th = 23;
    std::vector<uint32_t> texels = Texels(tw, th);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The same background under both: a gradient, opaque.
        std::vector<uint32_t> background(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                background[size_t(y) * kW + x] =
                    0xff000000u | uint32_t(x * 4) | uint32_t(y * 5) << 8 | 0x400000u;

        std::vector<uint32_t> theirs = background;
        // The surface draws straight into theirs rather than a copy, so the vector must outlive
        // it. SDL counts the pitch in bytes, hence kW * 4.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), kW, kH, 32, kW * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        SDL_Texture* texture = nullptr;
        if (shape.textured) {
            texture =
                SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
            SDL_UpdateTexture(texture, nullptr, texels.data(), tw * 4);
            // With a texture, SDL_RenderGeometry blends by the texture's own mode; the renderer's
            // draw blend mode set below serves the untextured shapes.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, texture, shape.vertices.data(), int(shape.vertices.size()),
                           shape.indices.data(), int(shape.indices.size()));
        // SDL may queue draw commands, so they are flushed to get the pixels into theirs. The
        // renderer then goes before the surface it draws on, and takes its texture with it.
        SDL_RenderFlush(sdl);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);

        std::vector<uint32_t> ours = background;
        Rasteriser r;
        // The last field is the row length in pixels, not bytes as in SDL.
        r.target = {ours.data(), kW, kH, kW};
        PixelRect source{texels.data(), tw, th, tw};
        r.Triangles(shape.textured ? &source : nullptr, shape.vertices.data(),
                    int(shape.vertices.size()), shape.indices.data(), int(shape.indices.size()));

        int changed = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            changed += theirs[i] != background[i];
            // Red, green and blue; the alpha byte at shift 24 is not compared.
            for (int shift : {0, 8, 16}) {
                int d = std::abs(int((ours[i] >> shift) & 0xff) - int((theirs[i] >> shift) & 0xff));
                // Turns the index back into x,y: i = 130 is reported as 2,2.
                ASSERT_LE(d, kTolerance) << "pixel " << i % kW << "," << i / kW;
            }
        }
        EXPECT_GT(changed, 100);  // the shape was drawn at all
    }
}

// A stretch drawn a row at a time, only where it lands, gives the pixels of the whole stretch
// made first and copied: the kept and the plain paths of a frame agree.
TEST(RasteriserTest, StretchDrawnAsItGoesMatchesTheWholeStretchCopied) {
    const int tw = 37, th = 23;
    std::vector<uint32_t> texels = Texels(tw, th);
    PixelRect source{texels.data(), tw, th, tw};
    const Rgba8 tint{230, 200, 160, 210};
    // Destination rectangle, which may start off the frame, and SDL flip bits; 3 is horizontal and
    // vertical together.
    struct Case {
        int x, y, w, h, flip;
    };
    // The first spans x -20 to 70 and y -9 to 61, so it is cut on all four sides; the last, 25 by
    // 19, shrinks the 37 by 23 source and is cut only at the left and top.
    for (const Case& c : {Case{-20, -9, 90, 70, 0}, Case{-20, 5, 90, 33, SDL_FLIP_HORIZONTAL},
                          Case{10, -30, 70, 90, SDL_FLIP_VERTICAL}, Case{-5, -5, 25, 19, 3}}) {
        SCOPED_TRACE(c.flip);
        std::vector<uint32_t> asItGoes(size_t(kW) * kH, 0xff204060u), whole = asItGoes;
        Rasteriser r;
        r.target = {asItGoes.data(), kW, kH, kW};
        r.CopyStretched(source, c.x, c.y, c.w, c.h, c.flip, tint);
        // Holds the full stretch, off-frame parts included, so that clipping is left to Copy.
        std::vector<uint32_t> stretched(size_t(c.w) * c.h);
        // Stretch writes to the rectangle it is given, while Copy draws to r.target, which is why
        // the target is switched in between. Flip and tint enter only at Copy.
        r.Stretch(source, {stretched.data(), c.w, c.h, c.w});
        r.target = {whole.data(), kW, kH, kW};
        r.Copy({stretched.data(), c.w, c.h, c.w}, c.x, c.y, c.flip, tint);
        // Exact equality, alpha included: unlike the comparison with SDL, no rounding difference
        // is allowed between the two paths.
        EXPECT_EQ(asItGoes, whole);
    }
}

}  // namespace
}  // namespace sq
