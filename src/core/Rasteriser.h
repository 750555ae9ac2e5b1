#pragma once
// The software path's own drawing onto 32-bit pixels: fills, rectangle copies and triangles,
// blended by alpha and modulated by a colour. Triangles cover the pixels and take the texels that
// SDL's software renderer picks for them (the same fixed-point edges, fill rule and texel
// arithmetic), but a row is walked as one span with the texel position stepped, where SDL tests
// every pixel of the box, divides twice for each and converts every pixel through its format.
// Blending rounds as SDL's general blitter does, so the frames match the SDL path to within one
// step of a colour channel. Positions round down, where SDL's round toward zero and so put what
// lies across the left or top edge a pixel off.
#include <cmath>
#include <cstdint>
#include <vector>

struct SDL_Vertex;

namespace sq {

class FrameCache;

// Pixels in rows, pitch counted in pixels. Texels are R, G, B, A bytes in memory.
struct PixelRect {
    uint32_t* data = nullptr;
    int width = 0, height = 0, pitch = 0;
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Rasteriser {
public:
    // Where drawing goes. bgr: the target holds B, G, R, X bytes (a window's surface) instead of
    // R, G, B, A.
    PixelRect target;
    bool bgr = false;
    // Where stretched copies are kept from frame to frame, and the serial of the texture being
    // drawn, which names its texels there; null: every stretch is made as it is drawn.
    FrameCache* cache = nullptr;
    uint64_t serial = 0;
    // Every texel of the texture being drawn is the same: a copy of it, stretched or not, is a
    // fill with that texel's colour.
    bool solid = false;
    // Where the screen's top-left pixel lies on the target: a target larger than the screen
    // holds what lies just off it too.
    int originX = 0, originY = 0;
    // The target pixel a position of the screen falls in. Rounded down, so that a shape moved
    // by whole pixels lands whole pixels on, also across the screen's left and top edges.
    int PixelX(float x) const { return int(std::floor(x)) + originX; }
    int PixelY(float y) const { return int(std::floor(y)) + originY; }

    void Fill(Rgba8 colour);
    // The w x h texels at src onto the target with their top-left at target pixel (x, y),
    // clipped; flip as
    // SDL_RendererFlip (1 mirrors left-right, 2 top-bottom).
    void Copy(const PixelRect& src, int x, int y, int flip, Rgba8 modulate);
    // A copy of src stretched to w x h, as a copy of that size of Stretch's result.
    void CopyStretched(const PixelRect& src, int x, int y, int w, int h, int flip, Rgba8 modulate);
    // Triangles of an index list, in SDL's pixel coordinates, each in its first vertex's colour
    // (the game draws every shape in one colour); texture null fills with that colour.
    void Triangles(const PixelRect* texture, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount);

    // Bilinear resampling of the whole of src into the whole of dst.
    void Stretch(const PixelRect& src, const PixelRect& dst);

    // A rectangle of a plain colour, blended.
    void FillRect(int x, int y, int w, int h, Rgba8 colour);

private:
    // Draws the triangles prev and k as a rectangle when they make one; false when not.
    bool Rectangle(const PixelRect* texture, const SDL_Vertex* v, const int prev[3],
                   const int k[3]);
    void Triangle(const PixelRect* texture, const SDL_Vertex* v[3], Rgba8 colour);

    // A stretch made a row at a time: Begin takes the source, the size and the columns wanted,
    // Row writes those columns of a row.
    void StretchBegin(const PixelRect& src, int w, int h, int first, int count);
    void StretchRow(int y, uint32_t* out);
    const uint32_t* Across(int sourceRow);
    static int64_t Place(int i, int64_t step, int64_t max);

    // A row of CopyStretched's stretch, grown as needed and kept.
    std::vector<uint32_t> scratch_;
    struct Column {
        int from, next;
        uint32_t weight;
    };
    PixelRect stretchFrom_;
    int stretchWidth_ = 0;
    int64_t stepY_ = 0;
    std::vector<Column> columns_;
    std::vector<uint16_t> lanes_;  // each column's weight four times, for four channels
    std::vector<uint32_t> rows_;   // two source rows stretched across
    int made_[2] = {-1, -1};       // which
};

}  // namespace sq
