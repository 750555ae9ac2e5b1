/*
 * Draws soft-edged shapes into 8-bit RGBA images and filters the results. The shape builders
 * return a distance closure with a bounding box, and the combining functions move those closures
 * into new ones, so a drawing is a small tree of functions. Paint samples that tree at pixel
 * centres, turns distance into coverage, asks the fill for a colour and hands both to BlendPixel,
 * which Flood and Composite also use. Pixels hold straight alpha, so Blur and Resize weight colour
 * by alpha while averaging. Calls blend over what the image already holds, so they must run back
 * to front.
 */
#include "content/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sq {

// Each channel is clamped on its own, so strong lightening shifts the hue: (0.8, 0.4, 0) times 2
// gives (1, 0.8, 0).
Rgba Shade(Rgba c, float factor) {
    return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return Lerp(a, b, t);
}

// The edges may be given in falling order for a ramp that runs down: SmoothStep(10, 4, 7) has t =
// -3 / -6 = 0.5 and returns 0.5, while x = 4 returns 1.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- shapes ----------------------------------------------------------------------------------

Shape Circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return (p - c).Length() - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    // Gradient-scaled implicit distance: exact on the edge, close enough nearby for coverage.
    return {[=](Vec2 p) {
                Vec2 q = p - c;
                // k0 is 1 on the edge, below 1 inside and above 1 outside; k1 measures how fast k0
                // changes there and turns it back into pixels.
                float k0 = Vec2(q.x / radii.x, q.y / radii.y).Length();
                float k1 = Vec2(q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)).Length();
                // At the centre both lengths vanish and the formula below would be 0 / 0; the
                // nearest edge lies one smaller radius away.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                // With radii (20, 10) and a point 30 to the right, k0 = 1.5 and k1 = 0.075, giving
                // 1.5 * 0.5 / 0.075 = 10 pixels outside.
                return k0 * (k0 - 1.0f) / k1;
            },
            c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y};
}

Shape RoundRect(Vec2 c, Vec2 half, float r) {
    // A radius larger than a half side would push the corner centres past the middle, so it stops
    // at the shorter half side, which gives a pill.
    r = std::min({r, half.x, half.y});
    return {[=](Vec2 p) {
                // qx and qy are measured from the centre of the nearest corner circle; both are
                // positive only in the corner region, where the edge is round.
                float qx = std::fabs(p.x - c.x) - half.x + r;
                float qy = std::fabs(p.y - c.y) - half.y + r;
                float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
                // The second term serves points inside: half (10, 6) with r = 2 gives q = (-8, -4)
                // at the centre, so 0 - 4 - 2 = -6, the distance to the nearer side.
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            },
            c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

Shape Capsule(Vec2 a, Vec2 b, float ra, float rb) {
    // The box uses the larger radius at both ends, which is a little loose at the thin end but
    // never cuts the shape.
    float rmax = std::max(ra, rb);
    Shape s;
    s.x0 = std::min(a.x, b.x) - rmax;
    s.y0 = std::min(a.y, b.y) - rmax;
    s.x1 = std::max(a.x, b.x) + rmax;
    s.y1 = std::max(a.y, b.y) + rmax;
    s.distance = [=](Vec2 p) {
        // Exact distance to a cone capped by two circles.
        Vec2 ba = b - a;
        float l2 = ba.Dot(ba);
        // With the ends together there is no axis to project on and 1 / l2 would blow up, so the
        // shape becomes the larger circle.
        if (l2 < 1e-6f) return (p - a).Length() - rmax;
        float rr = ra - rb;
        float a2 = l2 - rr * rr;
        float il2 = 1.0f / l2;
        Vec2 pa = p - a;
        // y is the position along the axis scaled by its length: 0 at a and l2 at b. z is the same
        // measured from b.
        float y = pa.Dot(ba);
        float z = y - l2;
        // The part of pa across the axis, scaled by l2. That puts x2, y2 and z2 on one scale, so
        // each square root below needs a single il2 to return to pixels.
        Vec2 xv = pa * l2 - ba * y;
        float x2 = xv.Dot(xv);
        float y2 = y * y * l2;
        float z2 = z * z * l2;
        // The signed slant of the side. It tilts the borders between the caps and the side when
        // the radii differ, so the round ends meet the straight edge without a step.
        float k = (rr > 0 ? 1.0f : (rr < 0 ? -1.0f : 0.0f)) * rr * rr * x2;
        // Past the border at b the nearest edge is b's circle, and the next test does the same for
        // a. What is left is the slanted side.
        if ((z > 0 ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
        if ((y > 0 ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
        // For a = (0, 0), b = (10, 0), both radii 2 and p = (5, 5), x2 is 250000 and a2 * il2 is
        // 1, so the result is 500 * 0.01 - 2 = 3.
        return (std::sqrt(std::max(x2 * a2 * il2, 0.0f)) + y * rr) * il2 - ra;
    };
    return s;
}

// Needs at least one point, since the box and the distance both start from pts[0]. The box is
// taken before the points move into the closure.
Shape Polygon(std::vector<Vec2> pts) {
    Shape s;
    s.x0 = s.x1 = pts[0].x;
    s.y0 = s.y1 = pts[0].y;
    for (Vec2 v : pts) {
        s.x0 = std::min(s.x0, v.x);
        s.x1 = std::max(s.x1, v.x);
        s.y0 = std::min(s.y0, v.y);
        s.y1 = std::max(s.y1, v.y);
    }
    s.distance = [pts = std::move(pts)](Vec2 p) {
        // d holds a squared distance throughout, so only one square root is needed at the end.
        float d = (p - pts[0]).Dot(p - pts[0]);
        float sign = 1.0f;
        size_t n = pts.size();
        // j trails i by one and starts at the last point, so the closing edge is covered without
        // repeating the first point in the list.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec2 e = pts[j] - pts[i];
            Vec2 w = p - pts[i];
            // Clamping keeps the nearest point on the segment; without it the edge would act as an
            // endless line.
            Vec2 b = w - e * Clamp01(w.Dot(e) / e.Dot(e));
            d = std::min(d, b.Dot(b));
            // The height test is half open, so a ray through a vertex shared by two edges is not
            // counted twice. Each crossing flips the sign, and an odd number leaves it negative,
            // meaning inside.
            bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
    return s;
}

Shape Blob(Vec2 c, float r, std::function<float(float)> wobble) {
    // The box allows a wobble of up to 1.5; larger bulges can be cut off by it. The angle jumps
    // from pi to -pi on the left side, so wobble must agree at both values to close the outline.
    float reach = r * 1.5f;
    return {[=, wobble = std::move(wobble)](Vec2 p) {
                Vec2 q = p - c;
                return q.Length() - r * wobble(std::atan2(q.y, q.x));
            },
            c.x - reach, c.y - reach, c.x + reach, c.y + reach};
}

Shape Grow(Shape s, float d) {
    // Only the closure is moved out, so the box fields of s are still good to read below.
    auto f = std::move(s.distance);
    return {[f = std::move(f), d](Vec2 p) { return f(p) - d; }, s.x0 - d, s.y0 - d, s.x1 + d,
            s.y1 + d};
}

Shape Union(Shape a, Shape b, float k) {
    Shape s;
    s.x0 = std::min(a.x0, b.x0) - k;
    s.y0 = std::min(a.y0, b.y0) - k;
    s.x1 = std::max(a.x1, b.x1) + k;
    s.y1 = std::max(a.y1, b.y1) + k;
    s.distance = [fa = std::move(a.distance), fb = std::move(b.distance), k](Vec2 p) {
        float da = fa(p), db = fb(p);
        // Besides giving the sharp union, this keeps k = 0 out of the division below.
        if (k <= 0) return std::min(da, db);
        float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        // Where the distances are equal, h is 0.5 and the edge swells by k / 4: with da = db = 1
        // and k = 4 the result is 0. Once they differ by k or more, h is 0 or 1 and the plain
        // minimum returns.
        return db + (da - db) * h - k * h * (1 - h);
    };
    return s;
}

Shape Intersect(Shape a, Shape b) {
    Shape s;
    // The overlap of the boxes. For shapes far apart x0 ends up above x1, and the loops in Paint
    // then do not run.
    s.x0 = std::max(a.x0, b.x0);
    s.y0 = std::max(a.y0, b.y0);
    s.x1 = std::min(a.x1, b.x1);
    s.y1 = std::min(a.y1, b.y1);
    s.distance = [fa = std::move(a.distance), fb = std::move(b.distance)](Vec2 p) {
        return std::max(fa(p), fb(p));
    };
    return s;
}

Shape Subtract(Shape a, Shape b) {
    // Cutting can only remove area, so a's box still holds the result and b's is ignored.
    Shape s{nullptr, a.x0, a.y0, a.x1, a.y1};
    s.distance = [fa = std::move(a.distance), fb = std::move(b.distance)](Vec2 p) {
        return std::max(fa(p), -fb(p));
    };
    return s;
}

// ---- fills -----------------------------------------------------------------------------------

Fill Solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Fill Linear(Vec2 a, Vec2 b, Rgba ca, Rgba cb) {
    Vec2 ab = b - a;
    // The projection is divided by the squared length, so t is 0 at a and 1 at b: a = (0, 0), b =
    // (10, 0), p = (5, 3) gives 50 * 0.01 = 0.5. The floor covers a equal to b, where t is 0
    // everywhere.
    float inv = 1.0f / std::max(ab.Dot(ab), 1e-6f);
    return [=](Vec2 p) { return Lerp(ca, cb, (p - a).Dot(ab) * inv); };
}

Fill Radial(Vec2 c, float r, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return Lerp(inner, outer, (p - c).Length() / r); };
}

Fill RadialEllipse(Vec2 c, Vec2 radii, Rgba inner, Rgba outer) {
    return [=](Vec2 p) {
        Vec2 q = p - c;
        return Lerp(inner, outer, Vec2(q.x / radii.x, q.y / radii.y).Length());
    };
}

// ---- painting --------------------------------------------------------------------------------

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>((v <= 0 ? 0 : (v >= 1 ? 1 : v)) * 255.0f + 0.5f);
}
}  // namespace

// Coverage must already lie in 0..1; only the colour's alpha is clamped here.
void BlendPixel(uint8_t* px, Rgba c, float coverage) {
    float sa = Clamp01(c.a) * coverage;
    if (sa <= 0) return;
    float da = px[3] / 255.0f;
    // oa is above 0 after the early return, so the divisions are sound. Over a clear pixel keep is
    // 0 and the new colour lands undiluted, whatever colour bytes were stored there.
    float oa = sa + da * (1 - sa);
    float keep = da * (1 - sa);
    px[0] = ToByte((c.r * sa + px[0] / 255.0f * keep) / oa);
    px[1] = ToByte((c.g * sa + px[1] / 255.0f * keep) / oa);
    px[2] = ToByte((c.b * sa + px[2] / 255.0f * keep) / oa);
    px[3] = ToByte(oa);
}

void Paint(Image& img, const Shape& s, const Fill& fill, float feather) {
    // The ramp reaches half a feather past the outline; the rest of the pad leaves room for
    // rounding.
    float pad = feather + 1;
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0 - pad)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0 - pad)));
    int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(s.x1 + pad)));
    int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(s.y1 + pad)));
    // Blocks whose centre lies well inside or outside skip the per-pixel distance. The margin
    // allows for distances that stretch a little (ellipses, wobbles, bends).
    constexpr int kBlock = 8;
    // 8 * 0.7072 is half a block's diagonal, the farthest a pixel can be from the centre. With
    // feather 1 the margin is about 9.5 pixels, so a shape whose distance changes by more than
    // about 1.5 per pixel could lose parts of its edge.
    const float margin = kBlock * 0.7072f * 1.5f + feather;
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            // The last blocks are trimmed to the box, and the centre is taken from the trimmed
            // size.
            int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            float dc = s.distance({(bx + ex + 1) * 0.5f, (by + ey + 1) * 0.5f});
            if (dc > margin) continue;
            bool inside = dc < -margin;
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    Vec2 p{x + 0.5f, y + 0.5f};
                    // Coverage is 0.5 on the outline, 1 at half a feather inside and 0 at half a
                    // feather outside. The feather must be above 0.
                    float coverage = inside ? 1.0f : Clamp01(0.5f - s.distance(p) / feather);
                    if (coverage > 0) BlendPixel(img.At(x, y), fill(p), coverage);
                }
            }
        }
    }
}

void Paint(Image& img, const Shape& s, Rgba c, float feather) {
    Paint(img, s, Solid(c), feather);
}

void Stroke(Image& img, const Shape& s, float width, Rgba c, float feather) {
    float half = width * 0.5f;
    // The absolute distance folds inside and outside together, so a width of 4 keeps points within
    // 2 pixels of the edge on either side. Holding s by reference is fine because ring lives only
    // for this call.
    Shape ring{[&s, half](Vec2 p) { return std::fabs(s.distance(p)) - half; }, s.x0 - half,
               s.y0 - half, s.x1 + half, s.y1 + half};
    Paint(img, ring, c, feather);
}

void Flood(Image& img, const Fill& fill) {
    // The fill is blended at full coverage, so a translucent one lets the old picture show
    // through.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) BlendPixel(img.At(x, y), fill({x + 0.5f, y + 0.5f}), 1);
}

void SoftShadow(Image& img, const Shape& s, Vec2 offset, float blurRadius, Rgba c) {
    // Blurred at reduced size: a shadow has no detail to lose, and the blur is the cost.
    int f = std::max(1, static_cast<int>(blurRadius / 2));
    // Three box passes spread about three radii, so a smaller margin would cut the shadow off in a
    // straight line.
    int margin = static_cast<int>(std::ceil(blurRadius * 3)) + 2 * f;
    int ox = static_cast<int>(std::floor(s.x0)) - margin;
    int oy = static_cast<int>(std::floor(s.y0)) - margin;
    int w = (static_cast<int>(s.x1 - s.x0) + 2 * margin) / f + 2;
    int h = (static_cast<int>(s.y1 - s.y0) + 2 * margin) / f + 2;
    Image layer(w, h);
    float k = static_cast<float>(f);
    Shape local{[&s, ox, oy, k](Vec2 p) {
                    // Dividing by k turns the distance into layer pixels, so Paint's one-pixel
                    // feather stays one layer pixel wide.
                    return s.distance({p.x * k + ox, p.y * k + oy}) / k;
                },
                (s.x0 - ox) / k, (s.y0 - oy) / k, (s.x1 - ox) / k, (s.y1 - oy) / k};
    Paint(layer, local, c);
    Blur(layer, blurRadius / k);
    Composite(img, f > 1 ? Resize(layer, w * f, h * f) : layer,
              ox + static_cast<int>(std::lround(offset.x)),
              oy + static_cast<int>(std::lround(offset.y)));
}

Image Resize(const Image& src, int w, int h) {
    // Separable taps: each output column and row reads two source columns and rows.
    struct Tap {
        int i0, i1;
        float t;
    };
    auto taps = [](int n, int srcN) {
        std::vector<Tap> out(static_cast<size_t>(n));
        float scale = static_cast<float>(srcN) / n;
        for (int i = 0; i < n; ++i) {
            // Pixel centres are matched, not corners. From 2 to 4 pixels the positions are 0,
            // 0.25, 0.75 and 1; the clamp holds the outer ones on the border pixels.
            float f = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, srcN - 1.0f);
            int i0 = static_cast<int>(f);
            out[static_cast<size_t>(i)] = {i0, std::min(i0 + 1, srcN - 1), f - i0};
        }
        return out;
    };
    std::vector<Tap> tx = taps(w, src.width), ty = taps(h, src.height);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const Tap& r = ty[static_cast<size_t>(y)];
        const uint8_t* row0 = src.At(0, r.i0);
        const uint8_t* row1 = src.At(0, r.i1);
        uint8_t* o = out.At(0, y);
        for (int x = 0; x < w; ++x, o += 4) {
            const Tap& c = tx[static_cast<size_t>(x)];
            const uint8_t* q[4] = {row0 + c.i0 * 4, row0 + c.i1 * 4, row1 + c.i0 * 4,
                                   row1 + c.i1 * 4};
            float wgt[4] = {(1 - c.t) * (1 - r.t), c.t * (1 - r.t), (1 - c.t) * r.t, c.t * r.t};
            // Weighting by alpha keeps the colour of clear pixels out: halfway between opaque red
            // and clear black the result is still full red, at alpha 128.
            float a0 = q[0][3] * wgt[0], a1 = q[1][3] * wgt[1], a2 = q[2][3] * wgt[2],
                  a3 = q[3][3] * wgt[3];
            float a = a0 + a1 + a2 + a3;
            if (a <= 0) continue;
            float inv = 1.0f / a;
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = static_cast<uint8_t>(
                    (q[0][ch] * a0 + q[1][ch] * a1 + q[2][ch] * a2 + q[3][ch] * a3) * inv + 0.5f);
            o[3] = static_cast<uint8_t>(a + 0.5f);
        }
    }
    return out;
}

// Clipping is done per pixel, so src may hang over any side of dst. Opacity is passed on as
// coverage.
void Composite(Image& dst, const Image& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.height; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = src.At(x, y);
            if (s[3] == 0) continue;
            BlendPixel(dst.At(dx, dy), {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f},
                       opacity);
        }
    }
}

namespace {
// One box pass of radius r along a line of n samples spaced by stride, four channels.
void BoxLine(float* data, int n, int stride, int r, bool wrap, std::vector<float>& tmp) {
    tmp.resize(static_cast<size_t>(n) * 4);
    auto index = [n, wrap](int i) {
        // The remainder of a negative number is negative, so n is added once more: -1 with n = 5
        // becomes 4. This also holds for r larger than n.
        if (wrap) return ((i % n) + n) % n;
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    };
    const size_t step = static_cast<size_t>(stride) * 4;
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = -r; i <= r; ++i) {
        const float* v = data + index(i) * step;
        s0 += v[0], s1 += v[1], s2 += v[2], s3 += v[3];
    }
    float inv = 1.0f / (2 * r + 1);
    float* t = tmp.data();
    for (int i = 0; i < n; ++i, t += 4) {
        t[0] = s0 * inv, t[1] = s1 * inv, t[2] = s2 * inv, t[3] = s3 * inv;
        // Moves the window from i to i + 1: the sample entering on the right is added and the
        // leftmost one dropped.
        const float* add = data + index(i + r + 1) * step;
        const float* sub = data + index(i - r) * step;
        s0 += add[0] - sub[0], s1 += add[1] - sub[1], s2 += add[2] - sub[2], s3 += add[3] - sub[3];
    }
    t = tmp.data();
    for (int i = 0; i < n; ++i, t += 4) {
        float* d = data + i * step;
        d[0] = t[0], d[1] = t[1], d[2] = t[2], d[3] = t[3];
    }
}
}  // namespace

void Blur(Image& img, float radius, bool wrapX) {
    if (radius <= 0 || img.width == 0) return;
    // Three box passes of this radius approach a Gaussian of the given deviation.
    int r =
        std::max(1, static_cast<int>(std::lround((std::sqrt(4 * radius * radius + 1) - 1) / 2)));
    size_t n = static_cast<size_t>(img.width) * img.height;
    std::vector<float> f(n * 4);
    for (size_t i = 0; i < n; ++i) {
        float a = img.rgba[i * 4 + 3] / 255.0f;
        // Colour is multiplied by alpha before averaging, or clear pixels would bleed their stored
        // colour into the edges.
        for (int c = 0; c < 3; ++c) f[i * 4 + c] = img.rgba[i * 4 + c] / 255.0f * a;
        f[i * 4 + 3] = a;
    }
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < img.height; ++y)
            BoxLine(&f[static_cast<size_t>(y) * img.width * 4], img.width, 1, r, wrapX, tmp);
        for (int x = 0; x < img.width; ++x)
            BoxLine(&f[static_cast<size_t>(x) * 4], img.height, img.width, r, false, tmp);
    }
    for (size_t i = 0; i < n; ++i) {
        float a = f[i * 4 + 3];
        // Divides the alpha back out; where almost none is left the quotient would be noise, so
        // the colour is set to 0.
        for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = a > 1e-5f ? ToByte(f[i * 4 + c] / a) : 0;
        img.rgba[i * 4 + 3] = ToByte(a);
    }
}

void MultiplyAlpha(Image& img, const std::function<float(Vec2)>& f) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* px = img.At(x, y);
            px[3] = ToByte(px[3] / 255.0f * Clamp01(f({x + 0.5f, y + 0.5f})));
        }
}

// ---- noise -----------------------------------------------------------------------------------

namespace {
float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // The low 24 bits span 0..16777215, which the division maps to 0..2 and the subtraction to
    // -1..1.
    return static_cast<float>(h & 0xFFFFFF) / 8388607.5f - 1.0f;
}
// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// visible creases.
float Quintic(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int periodX) {
    // Floor, not truncation, keeps the fractions in 0..1 for negative coordinates.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Quintic(x - fx), ty = Quintic(y - fy);
    int ix1 = ix + 1;
    if (periodX > 0) {
        ix = ((ix % periodX) + periodX) % periodX;
        // Taken from the wrapped ix so the last cell joins the first: with a period of 4, x = -0.5
        // and x = 3.5 both blend columns 3 and 0.
        ix1 = (ix + 1) % periodX;
    }
    float a = Lattice(ix, iy, seed), b = Lattice(ix1, iy, seed);
    float c = Lattice(ix, iy + 1, seed), d = Lattice(ix1, iy + 1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Needs at least one octave, as norm would otherwise be 0.
float FractalNoise(float x, float y, int octaves, uint32_t seed, int periodX, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u, periodX) * amp;
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        // The period doubles along with x, so each octave still repeats over the caller's original
        // distance.
        periodX *= 2;
    }
    return sum / norm;
}

void BleedEdges(Image& img) {
    constexpr int kDepth = 3;
    // Below this alpha a pixel's own colour is too faint to be worth keeping (and, divided out of
    // so little coverage, not even exact): it takes its neighbours' instead.
    constexpr uint8_t kSolid = 16;
    const int w = img.width, h = img.height;
    // 1 where a pixel has a colour of its own (painted, or bled in an earlier pass).
    std::vector<uint8_t> known(size_t(w) * h), next;
    for (int i = 0; i < w * h; ++i) known[i] = img.rgba[size_t(i) * 4 + 3] >= kSolid;
    for (int pass = 0; pass < kDepth; ++pass) {
        // Newly filled pixels are marked in a copy, so a pass grows the colour by just one pixel
        // whatever the scan order.
        next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[size_t(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[size_t(ny) * w + nx])
                        continue;
                    const uint8_t* q = img.At(nx, ny);
                    for (int c = 0; c < 3; ++c) sum[c] += q[c];
                    ++n;
                }
                if (n == 0) continue;
                uint8_t* p = img.At(x, y);
                // Only colour is written; alpha stays as it was, so the picture looks the same
                // until it is filtered.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
                next[size_t(y) * w + x] = 1;
            }
        }
        known.swap(next);
    }
}

}  // namespace sq
