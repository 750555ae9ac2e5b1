#include "core/FrameCache.h"

#include <algorithm>

namespace sq {

namespace {
// A stretched copy unused for this many frames is freed.
constexpr int kScaledLifetime = 120;
}  // namespace

const PixelRect* FrameCache::Stretched(uint64_t serial, const PixelRect& texels, int w, int h,
                                       Rasteriser& r) {
    if (w <= 0 || h <= 0) return nullptr;
    Scaled* found = nullptr;
    for (Scaled& s : scaled_)
        if (s.serial == serial && s.from == texels.data && s.fromW == texels.width &&
            s.fromH == texels.height && s.w == w && s.h == h)
            found = &s;
    if (!found) {
        scaled_.push_back({serial, texels.data, texels.width, texels.height, w, h, {}, {}, frame});
        return nullptr;
    }
    bool seenBefore = found->lastUsed < frame;
    found->lastUsed = frame;
    if (found->texels.empty()) {
        if (!seenBefore) return nullptr;
        found->texels.resize(size_t(w) * h);
        found->rect = {found->texels.data(), w, h, w};
        r.Stretch(texels, found->rect);
    }
    return &found->rect;
}

void FrameCache::DropUnused() {
    // A size seen once is forgotten unless the next frame asks for it again.
    std::erase_if(scaled_, [&](const Scaled& s) {
        return frame - s.lastUsed >= (s.texels.empty() ? 2 : kScaledLifetime);
    });
}

void FrameCache::DropKept() {
    length = 0;
}

void FrameCache::Clear() {
    DropKept();
    kept = {};
    scaled_.clear();
}

}  // namespace sq
