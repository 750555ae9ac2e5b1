#include "core/Rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/FrameCache.h"

namespace sq {

namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}
// The same in two 16-bit lanes, at bits 0 and 16.
inline uint32_t Div255Lanes(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline uint32_t SwapRB(uint32_t p) {
    return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

// A draw's colour, in the target's channel order: each texel channel is multiplied by it, over
// 255, before blending.
struct Modulation {
    uint32_t c0, c1, c2, a;
    bool colour, alpha;
    bool swap;
};

Modulation ModulationOf(Rgba8 m, bool bgr) {
    return {bgr ? m.b : m.r, m.g, bgr ? m.r : m.b, m.a, m.r != 255 || m.g != 255 || m.b != 255,
            m.a != 255,      bgr};
}

// One texel (R, G, B, A bytes) blended over *d: modulated, its colour multiplied by its alpha
// and added to what is left of the target, each step rounded down as SDL's blitter does.
inline void Blend(uint32_t* d, uint32_t s, const Modulation& m) {
    if (m.swap) s = SwapRB(s);
    uint32_t a = s >> 24;
    if (m.alpha) a = Div255(a * m.a);
    if (a == 0) return;
    if (m.colour) {
        s = Div255((s & 0xff) * m.c0) | Div255(((s >> 8) & 0xff) * m.c1) << 8 |
            Div255(((s >> 16) & 0xff) * m.c2) << 16;
    }
    uint32_t rb = s & 0x00ff00ffu, g = (s >> 8) & 0xffu;
    if (a == 255) {
        *d = rb | g << 8 | 0xff000000u;
        return;
    }
    uint32_t keep = 255 - a, t = *d;
    rb = Div255Lanes(rb * a) + Div255Lanes((t & 0x00ff00ffu) * keep);
    uint32_t ga = (Div255(g * a) | a << 16) + Div255Lanes(((t >> 8) & 0x00ff00ffu) * keep);
    *d = rb | ga << 8;
}

// n texels from s blended over d, as Blend does each.
void BlendSpan(uint32_t* d, const uint32_t* s, int n, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    // Four pixels at a time in 16-bit lanes. The same arithmetic as Blend with no branch: a
    // multiplier of 255 and a division by 255 change nothing, an alpha of 255 keeps nothing of
    // the target and an alpha of 0 keeps all of it.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i mod = _mm_setr_epi16(short(m.c0), short(m.c1), short(m.c2), short(m.a),
                                       short(m.c0), short(m.c1), short(m.c2), short(m.a));
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i low = _mm_set1_epi32(0xff), rb = _mm_set1_epi32(0x00ff00ff);
    auto div255 = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    auto blend = [&](__m128i src, __m128i dst) {
        src = div255(_mm_mullo_epi16(src, mod));
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
        // Colour times alpha; alpha itself stays.
        __m128i premultiplied = div255(_mm_mullo_epi16(
            src, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full))));
        return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a))));
    };
    const bool plain = !m.colour && !m.alpha;
    const __m128i alphas = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (m.swap)
            src = _mm_or_si128(_mm_andnot_si128(rb, src),
                               _mm_or_si128(_mm_slli_epi32(_mm_and_si128(src, low), 16),
                                            _mm_and_si128(_mm_srli_epi32(src, 16), low)));
        // Four clear texels leave the target as it is; four opaque ones unmodulated replace it.
        __m128i alpha = _mm_and_si128(src, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        if (!m.alpha && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphas)) == 0xffff) {
            if (!plain)
                src = _mm_packus_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), mod)),
                                       div255(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), mod)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) Blend(d + i, s[i], m);
}

// One colour (in the target's channel order) blended over n pixels, as Blend does it: its
// premultiplied colour is the same for all, so only the target's part is worked out per pixel.
void FillSpan(uint32_t* d, int n, uint32_t colour) {
    uint32_t a = colour >> 24;
    if (a == 255) return std::fill(d, d + n, colour);
    Modulation none{255, 255, 255, 255, false, false, false};
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto div255 = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i keep = _mm_set1_epi16(short(255 - a));
    const uint32_t premultiplied = Div255((colour & 0xff) * a) |
                                   Div255(((colour >> 8) & 0xff) * a) << 8 |
                                   Div255(((colour >> 16) & 0xff) * a) << 16 | a << 24;
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(premultiplied)), zero);
    for (; i + 4 <= n; i += 4) {
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo =
            _mm_add_epi16(add, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep)));
        __m128i hi =
            _mm_add_epi16(add, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) Blend(d + i, colour, none);
}

// a + (b - a) * w / 256 in both lanes of two 0x00ff00ff-masked words.
inline uint32_t LerpLanes(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00ff00ffu;
}

inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    return LerpLanes(a & 0x00ff00ffu, b & 0x00ff00ffu, w) |
           LerpLanes((a >> 8) & 0x00ff00ffu, (b >> 8) & 0x00ff00ffu, w) << 8;
}

// The first x >= 0 where start + x * step >= limit, with step > 0.
int64_t FirstAtLeast(int64_t start, int64_t step, int64_t limit) {
    if (start >= limit) return 0;
    return (limit - start + step - 1) / step;
}

struct Point {
    int64_t x, y;
};

int64_t Cross(Point a, Point b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n / d rounded down, stepped along a row: n grows by a fixed amount a pixel.
struct Stepper {
    int64_t q, r, dq, dr, d;
    Stepper(int64_t n, int64_t step, int64_t den) : d(den) {
        q = n / den;
        r = n % den;
        if (r < 0) r += den, --q;
        dq = step / den;
        dr = step % den;
        if (dr < 0) dr += den, --dq;
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= d) r -= d, ++q;
    }
};

// A colour as a pixel of the target: R, G, B, A bytes, or B, G, R, A.
uint32_t Pixel(Rgba8 c, bool bgr) {
    return bgr ? uint32_t(c.b) | c.g << 8 | c.r << 16 | uint32_t(c.a) << 24
               : uint32_t(c.r) | c.g << 8 | c.b << 16 | uint32_t(c.a) << 24;
}

// The columns [first, last) of a row, from its start, where all three edge functions reach their
// least value.
void RowSpan(const int64_t wRow[3], const int64_t stepX[3], const int64_t least[3], int64_t width,
             int64_t& first, int64_t& last) {
    first = 0;
    last = width;
    for (int k = 0; k < 3; ++k) {
        if (stepX[k] > 0) {
            first = std::max(first, FirstAtLeast(wRow[k], stepX[k], least[k]));
        } else if (stepX[k] < 0) {
            // Inside while wRow + x stepX >= least: x <= (wRow - least) / -stepX.
            int64_t room = wRow[k] - least[k];
            last = room < 0 ? 0 : std::min(last, room / -stepX[k] + 1);
        } else if (wRow[k] < least[k]) {
            last = 0;
        }
    }
}

// n texels stepped along a row blended onto out, gathered a run at a time and blended as spans.
void TexelSpan(uint32_t* out, int64_t n, Stepper& u, Stepper& v, const PixelRect& texture,
               const Modulation& m) {
    int64_t maxU = texture.width - 1, maxV = texture.height - 1;
    uint32_t run[64];
    for (int64_t x = 0; x < n;) {
        int count = int(std::min<int64_t>(64, n - x));
        for (int i = 0; i < count; ++i) {
            // Texture coordinates outside 0..1 take the edge's texels.
            size_t tu = size_t(std::clamp(u.q, int64_t{0}, maxU));
            size_t tv = size_t(std::clamp(v.q, int64_t{0}, maxV));
            run[i] = texture.data[tv * texture.pitch + tu];
            u.Next();
            v.Next();
        }
        BlendSpan(out + x, run, count, m);
        x += count;
    }
}

}  // namespace

void Rasteriser::Fill(Rgba8 c) {
    uint32_t p = Pixel(c, bgr);
    for (int y = 0; y < target.height; ++y) {
        uint32_t* row = target.data + size_t(y) * target.pitch;
        std::fill(row, row + target.width, p);
    }
}

void Rasteriser::Copy(const PixelRect& src, int x, int y, int flip, Rgba8 modulate) {
    if (solid && src.width > 0 && src.height > 0) {
        // The texel modulated, as Blend would modulate each.
        uint32_t t = src.data[0];
        Rgba8 c{uint8_t(Div255((t & 0xff) * modulate.r)),
                uint8_t(Div255(((t >> 8) & 0xff) * modulate.g)),
                uint8_t(Div255(((t >> 16) & 0xff) * modulate.b)),
                uint8_t(Div255((t >> 24) * modulate.a))};
        return FillRect(x, y, src.width, src.height, c);
    }
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + src.width, target.width), y1 = std::min(y + src.height, target.height);
    if (x0 >= x1 || y0 >= y1) return;
    Modulation m = ModulationOf(modulate, bgr);
    bool mirror = flip & SDL_FLIP_HORIZONTAL;
    for (int ty = y0; ty < y1; ++ty) {
        int sy = ty - y;
        if (flip & SDL_FLIP_VERTICAL) sy = src.height - 1 - sy;
        const uint32_t* s = src.data + size_t(sy) * src.pitch;
        uint32_t* d = target.data + size_t(ty) * target.pitch;
        if (mirror) {
            for (int tx = x0; tx < x1; ++tx) Blend(d + tx, s[src.width - 1 - (tx - x)], m);
        } else {
            BlendSpan(d + x0, s + (x0 - x), x1 - x0, m);
        }
    }
}

void Rasteriser::CopyStretched(const PixelRect& src, int x, int y, int w, int h, int flip,
                               Rgba8 modulate) {
    if (w <= 0 || h <= 0 || x >= target.width || y >= target.height || x + w <= 0 || y + h <= 0 ||
        src.width <= 0 || src.height <= 0)
        return;
    if (solid) return Copy({src.data, w, h, src.pitch}, x, y, flip, modulate);
    if (const PixelRect* kept = cache ? cache->Stretched(serial, src, w, h, *this) : nullptr)
        return Copy(*kept, x, y, flip, modulate);
    // Made a row at a time as it is drawn, with no buffer of its size, and only the columns that
    // land on the target (a mirrored copy shows its stretch's columns from the right).
    bool mirror = flip & SDL_FLIP_HORIZONTAL;
    int left = std::max(x, 0) - x, right = std::min(x + w, target.width) - x;
    int first = mirror ? w - right : left, count = right - left;
    if (scratch_.size() < size_t(count)) scratch_.resize(size_t(count));
    StretchBegin(src, w, h, first, count);
    bool upsideDown = flip & SDL_FLIP_VERTICAL;
    for (int row = 0; row < h; ++row) {
        int ty = upsideDown ? y + h - 1 - row : y + row;
        if (ty < 0 || ty >= target.height) continue;
        StretchRow(row, scratch_.data());
        Copy({scratch_.data(), count, 1, count}, x + left, ty, mirror ? SDL_FLIP_HORIZONTAL : 0,
             modulate);
    }
}

void Rasteriser::Stretch(const PixelRect& src, const PixelRect& dst) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    StretchBegin(src, dst.width, dst.height, 0, dst.width);
    for (int y = 0; y < dst.height; ++y) StretchRow(y, dst.data + size_t(y) * dst.pitch);
}

void Rasteriser::StretchBegin(const PixelRect& src, int w, int h, int first, int count) {
    stretchFrom_ = src;
    stretchWidth_ = count;
    stepY_ = (int64_t(src.height) << 16) / h;
    int64_t stepX = (int64_t(src.width) << 16) / w;
    int64_t maxX = int64_t(src.width - 1) << 16;
    if (columns_.size() < size_t(count)) columns_.resize(count);
    if (lanes_.size() < size_t(count) * 4) lanes_.resize(size_t(count) * 4);
    for (int x = 0; x < count; ++x) {
        int64_t fx = Place(first + x, stepX, maxX);
        int from = int(fx >> 16);
        columns_[x] = {from, from + 1 < src.width ? from + 1 : from, uint32_t(fx >> 8) & 0xff};
        std::fill_n(lanes_.begin() + x * 4, 4, uint16_t(columns_[x].weight));
    }
    if (rows_.size() < 2 * size_t(count)) rows_.resize(2 * size_t(count));
    made_[0] = made_[1] = -1;
}

int64_t Rasteriser::Place(int i, int64_t step, int64_t max) {
    // A destination pixel's centre on the source, in 16.16 fixed point.
    return std::clamp(i * step + step / 2 - 0x8000, int64_t{0}, max);
}

const uint32_t* Rasteriser::Across(int sy) {
    // Each source row is stretched across once, into one of two rows kept for the rows of the
    // destination that blend it with the row below.
    int slot = sy & 1;
    uint32_t* row = rows_.data() + slot * size_t(stretchWidth_);
    if (made_[slot] != sy) {
        const uint32_t* in = stretchFrom_.data + size_t(sy) * stretchFrom_.pitch;
        int x = 0;
#ifdef __SSE2__
        // Four at a time, the same steps: each column's weight repeated in its pixel's lanes.
        const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
        auto mix = [&](__m128i a, __m128i b, __m128i w) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, w)), _mm_mullo_epi16(b, w)),
                8);
        };
        for (; x + 4 <= stretchWidth_; x += 4) {
            const Column* c = &columns_[x];
            __m128i a = _mm_setr_epi32(int(in[c[0].from]), int(in[c[1].from]), int(in[c[2].from]),
                                       int(in[c[3].from]));
            __m128i b = _mm_setr_epi32(int(in[c[0].next]), int(in[c[1].next]), int(in[c[2].next]),
                                       int(in[c[3].next]));
            const auto* w = reinterpret_cast<const __m128i*>(lanes_.data() + size_t(x) * 4);
            __m128i lo =
                mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_loadu_si128(w));
            __m128i hi =
                mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_loadu_si128(w + 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < stretchWidth_; ++x) {
            const Column& c = columns_[x];
            row[x] = Lerp(in[c.from], in[c.next], c.weight);
        }
        made_[slot] = sy;
    }
    return row;
}

void Rasteriser::StretchRow(int y, uint32_t* out) {
    const PixelRect& src = stretchFrom_;
    int64_t fy = Place(y, stepY_, int64_t(src.height - 1) << 16);
    int sy = int(fy >> 16);
    uint32_t wy = uint32_t(fy >> 8) & 0xff;
    const uint32_t* upper = Across(sy);
    if (wy == 0 || sy + 1 >= src.height) {
        std::copy_n(upper, stretchWidth_, out);
        return;
    }
    const uint32_t* lower = Across(sy + 1);
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i down = _mm_set1_epi16(short(wy)), up = _mm_set1_epi16(short(256 - wy));
    auto mix = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, up), _mm_mullo_epi16(b, down)), 8);
    };
    for (; x + 4 <= stretchWidth_; x += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
        __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < stretchWidth_; ++x) out[x] = Lerp(upper[x], lower[x], wy);
}

void Rasteriser::FillRect(int x, int y, int w, int h, Rgba8 colour) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, target.width), y1 = std::min(y + h, target.height);
    if (x0 >= x1 || y0 >= y1 || colour.a == 0) return;
    uint32_t plain = Pixel(colour, bgr);
    for (int ty = y0; ty < y1; ++ty)
        FillSpan(target.data + size_t(ty) * target.pitch + x0, x1 - x0, plain);
}

// SDL's software renderer takes two triangles that make an upright rectangle for a rectangle copy
// (stretched, and so filtered) or fill, which looks smoother than its triangles; so does this.
bool Rasteriser::Rectangle(const PixelRect* texture, const SDL_Vertex* v, const int prev[3],
                           const int k[3]) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    int a, b;  // top left and bottom right, among the second triangle's corners
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    auto third = [&](const int* t) {
        return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2];
    };
    for (int c : {third(k), third(prev)}) {
        if (!((x(a) == x(c) && y(b) == y(c)) || (y(a) == y(c) && x(b) == x(c)))) return false;
        const SDL_Color &p = v[c].color, &q = v[a].color;
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
    }
    const SDL_Color& q = v[b].color;
    const SDL_Color& c0 = v[k[0]].color;
    if (q.r != v[a].color.r || q.g != v[a].color.g || q.b != v[a].color.b || q.a != v[a].color.a)
        return false;
    Rgba8 colour{c0.r, c0.g, c0.b, c0.a};
    float dx = x(a), dy = y(a), dw = x(b) - dx, dh = y(b) - dy;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (texture) {
        sx = int(v[a].tex_coord.x * float(texture->width));
        sy = int(v[a].tex_coord.y * float(texture->height));
        sw = int(v[b].tex_coord.x * float(texture->width) - float(sx));
        sh = int(v[b].tex_coord.y * float(texture->height) - float(sy));
    }
    if (texture && sw != 0 && sh != 0) {
        int flip = 0;
        if (sw < 0) flip |= SDL_FLIP_HORIZONTAL, sw = -sw, sx -= sw;
        if (sh < 0) flip |= SDL_FLIP_VERTICAL, sh = -sh, sy -= sh;
        int x0 = std::clamp(sx, 0, texture->width), y0 = std::clamp(sy, 0, texture->height);
        sw = std::min(sx + sw, texture->width) - x0;
        sh = std::min(sy + sh, texture->height) - y0;
        if (sw <= 0 || sh <= 0) return true;
        PixelRect src{texture->data + size_t(y0) * texture->pitch + x0, sw, sh, texture->pitch};
        int w = int(dw), h = int(dh);
        if (w == sw && h == sh)
            Copy(src, PixelX(dx), PixelY(dy), flip, colour);
        else
            CopyStretched(src, PixelX(dx), PixelY(dy), w, h, flip, colour);
    } else if (dw != 0 && dh != 0) {
        FillRect(PixelX(dx), PixelY(dy), std::max(int(dw), 1), std::max(int(dh), 1), colour);
    }
    return true;
}

void Rasteriser::Triangles(const PixelRect* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    auto draw = [&](const int* k) {
        const SDL_Vertex* v[3] = {&vertices[k[0]], &vertices[k[1]], &vertices[k[2]]};
        const SDL_Color& c = v[0]->color;
        Triangle(texture, v, {c.r, c.g, c.b, c.a});
    };
    // Each triangle waits to see whether the next one makes a rectangle with it.
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int* k = indices + i;
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
        } else if (Rectangle(texture, vertices, prev, k)) {
            prev[0] = -1;
        } else {
            draw(prev);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1) draw(prev);
}

void Rasteriser::Triangle(const PixelRect* texture, const SDL_Vertex* v[3], Rgba8 colour) {
    // Corners on a half-pixel grid; pixel centres sit at odd positions of it.
    Point d[3], s[3] = {};
    for (int i = 0; i < 3; ++i) {
        d[i] = {int64_t(PixelX(v[i]->position.x)) * 2, int64_t(PixelY(v[i]->position.y)) * 2};
        if (texture)
            s[i] = {int(v[i]->tex_coord.x * float(texture->width)),
                    int(v[i]->tex_coord.y * float(texture->height))};
    }
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;

    int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    int64_t boxX = minX >> 1, boxY = minY >> 1, boxW = (maxX - minX) >> 1,
            boxH = (maxY - minY) >> 1;
    if (boxW <= 0 || boxH <= 0) return;
    int64_t x0 = std::max<int64_t>(boxX, 0), y0 = std::max<int64_t>(boxY, 0);
    int64_t x1 = std::min<int64_t>(boxX + boxW, target.width);
    int64_t y1 = std::min<int64_t>(boxY + boxH, target.height);
    if (x0 >= x1 || y0 >= y1) return;

    if (texture) {
        // A texel position interpolated to the largest one is taken one before it.
        int64_t sMaxX = std::max({s[0].x, s[1].x, s[2].x}),
                sMaxY = std::max({s[0].y, s[1].y, s[2].y});
        bool wide = sMaxX > std::min({s[0].x, s[1].x, s[2].x});
        bool tall = sMaxY > std::min({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            if (wide && p.x == sMaxX) --p.x;
            if (tall && p.y == sMaxY) --p.y;
        }
    }

    bool clockwise = area > 0;
    int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Edge functions at the first pixel's centre and their steps a pixel right and a row down.
    int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;
    int64_t wRow[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                       sign * Cross(d[0], d[1], px, py)};
    int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2,
                        sign * (d[0].y - d[1].y) * 2};
    int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2,
                        sign * (d[1].x - d[0].x) * 2};
    // Pixels on an edge that is not a top or left one belong to the neighbour.
    int64_t least[3] = {IsTopLeft(d[1], d[2], clockwise) ? 0 : 1,
                        IsTopLeft(d[2], d[0], clockwise) ? 0 : 1,
                        IsTopLeft(d[0], d[1], clockwise) ? 0 : 1};

    // Texel numerators: w0 (s0 - s2) + w1 (s1 - s2) + s2 area, over area.
    int64_t ax = s[0].x - s[2].x, bx = s[1].x - s[2].x, ay = s[0].y - s[2].y, by = s[1].y - s[2].y;
    int64_t stepU = stepX[0] * ax + stepX[1] * bx, stepV = stepX[0] * ay + stepX[1] * by;

    Modulation m = ModulationOf(colour, bgr);
    uint32_t plain = Pixel(colour, bgr);
    for (int64_t y = y0; y < y1; ++y) {
        int64_t first, last;
        RowSpan(wRow, stepX, least, x1 - x0, first, last);
        if (first < last) {
            uint32_t* out = target.data + size_t(y) * target.pitch + x0 + first;
            if (texture) {
                int64_t w0 = wRow[0] + first * stepX[0], w1 = wRow[1] + first * stepX[1];
                Stepper u(w0 * ax + w1 * bx + s[2].x * area, stepU, area);
                Stepper v(w0 * ay + w1 * by + s[2].y * area, stepV, area);
                TexelSpan(out, last - first, u, v, *texture, m);
            } else {
                FillSpan(out, int(last - first), plain);
            }
        }
        for (int k = 0; k < 3; ++k) wRow[k] += stepY[k];
    }
}

}  // namespace sq
