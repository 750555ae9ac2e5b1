#pragma once
// A small antialiased painter over Image. Shapes are signed distance functions in pixel
// coordinates (x right, y down, row 0 at the top), so one coverage rule gives smooth edges to
// every shape, soft edges are a wider feather, and outlines are grown shapes.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Image.h"
#include "core/Math.h"

namespace sq {

// Colour from 0..255 channels and 0..1 alpha, for readable palettes.
constexpr Rgba Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
constexpr Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
// Multiplies the colour channels (darker below 1, lighter above), alpha kept.
Rgba Shade(Rgba c, float factor);
// Blends towards another colour, alpha included.
Rgba Mix(Rgba a, Rgba b, float t);

// Distance from p to the shape's edge in pixels, negative inside, with a bounding box.
struct Shape {
    std::function<float(Vec2)> distance;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundRect(Vec2 centre, Vec2 halfSize, float cornerRadius);
// A segment from a to b swept by a radius that runs from ra at a to rb at b.
Shape Capsule(Vec2 a, Vec2 b, float ra, float rb);
// Any simple polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
// A circle whose radius is scaled by wobble(angle in radians), for organic outlines.
Shape Blob(Vec2 centre, float radius, std::function<float(float)> wobble);
// Grown outward by d pixels (negative shrinks).
Shape Grow(Shape s, float d);
// Smooth union: k pixels of blend between the two (0 gives a sharp union).
Shape Union(Shape a, Shape b, float k = 0.0f);
// The part of a inside b.
Shape Intersect(Shape a, Shape b);
// The part of a outside b.
Shape Subtract(Shape a, Shape b);

// Colour as a function of the pixel position.
using Fill = std::function<Rgba(Vec2)>;
Fill Solid(Rgba c);
// Two stops from a to b, clamped outside.
Fill Linear(Vec2 a, Vec2 b, Rgba ca, Rgba cb);
// From the centre colour at c to the outer colour at radius r, clamped outside.
Fill Radial(Vec2 c, float r, Rgba inner, Rgba outer);
// Radial on an ellipse with radii (rx, ry).
Fill RadialEllipse(Vec2 c, Vec2 radii, Rgba inner, Rgba outer);

// Source-over of colour c at the given coverage onto one pixel (straight alpha).
void BlendPixel(uint8_t* px, Rgba c, float coverage);
// Paints the shape. feather is the width of the edge ramp in pixels: 1 is crisp antialiasing,
// more gives a soft edge centred on the outline.
void Paint(Image& img, const Shape& s, const Fill& fill, float feather = 1.0f);
void Paint(Image& img, const Shape& s, Rgba c, float feather = 1.0f);
// A line of the given width centred on the shape's edge.
void Stroke(Image& img, const Shape& s, float width, Rgba c, float feather = 1.0f);
// Fills every pixel (a background).
void Flood(Image& img, const Fill& fill);
// A blurred copy of the shape, offset, under whatever is painted afterwards.
void SoftShadow(Image& img, const Shape& s, Vec2 offset, float blurRadius, Rgba c);

// src over dst with its top-left at (x, y).
void Composite(Image& dst, const Image& src, int x, int y, float opacity = 1.0f);
// Near-Gaussian blur (three box passes) on premultiplied colour; the edges clamp, or wrap
// horizontally for textures that tile.
void Blur(Image& img, float radius, bool wrapX = false);
// Bilinear resampling to w x h (weights by alpha, so edges keep their colour).
Image Resize(const Image& src, int w, int h);
// Gives clear and nearly clear pixels next to painted ones the colour of their painted neighbours
// (a few pixels deep), so that a filtered edge fades out in its own colour instead of darkening.
void BleedEdges(Image& img);
// Multiplies every pixel's alpha by f(x, y) in 0..1 (fading edges).
void MultiplyAlpha(Image& img, const std::function<float(Vec2)>& f);

// Value noise in about -1..1, smooth, one lattice cell per unit. A positive periodX makes it
// repeat every periodX units in x, so textures built from it tile horizontally.
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0);
// Sum of octaves of value noise, each twice the frequency and gain times the amplitude,
// normalised to about -1..1.
float FractalNoise(float x, float y, int octaves, uint32_t seed, int periodX = 0,
                   float gain = 0.5f);

float SmoothStep(float e0, float e1, float x);

}  // namespace sq
