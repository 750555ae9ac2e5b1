#include "core/FrameCache.h"

#include <algorithm>

namespace sq {

namespace {
// A stretched copy unused for this many frames is freed; one seen only once, sooner.
constexpr int kScaledLifetime = 30;
constexpr int kSpareLifetime = 10;
// Larger stretches are kept only once asked for in two frames.
constexpr int64_t kLargest = 256 * 1024;
// A camera shake throws the view at most this share of the screen's height off.
constexpr int kShakeReach = 30;
}  // namespace

const PixelRect* FrameCache::Stretched(uint64_t serial, const PixelRect& texels, int w, int h,
                                       Rasteriser& r) {
    if (w <= 0 || h <= 0) return nullptr;
    Scaled* found = nullptr;
    Scaled* spare = nullptr;
    for (Scaled& s : scaled_) {
        if (s.serial == serial && s.from == texels.data && s.fromW == texels.width &&
            s.fromH == texels.height && s.w == w && s.h == h)
            found = &s;
        else if (!s.kept && s.lastUsed < frame && !s.texels.empty())
            spare = &s;
    }
    if (found) {
        // Asked for again in a later frame: a size that lasts, kept.
        found->kept = found->kept || found->lastUsed < frame;
        found->lastUsed = frame;
        if (found->texels.empty()) {
            if (!found->kept || LargeKept() + int64_t(w) * h > largeBudget) return nullptr;
            found->texels.resize(size_t(w) * h);
            found->rect = {found->texels.data(), w, h, w};
            r.Stretch(texels, found->rect);
        }
        return &found->rect;
    }
    if (int64_t(w) * h > kLargest) {
        // Too large to keep for a frame or two on the chance: noted, and made once it lasts.
        scaled_.push_back(
            {serial, texels.data, texels.width, texels.height, w, h, {}, {}, frame, false});
        return nullptr;
    }
    // A size seen once is made in the buffer of one seen once before and not since, so that a
    // sprite that grows or shrinks goes on in the same buffer instead of a new one each frame.
    if (!spare) spare = &scaled_.emplace_back();
    *spare = {serial, texels.data, texels.width, texels.height, w, h, std::move(spare->texels),
              {},     frame,       false};
    spare->texels.resize(size_t(w) * h);
    spare->rect = {spare->texels.data(), w, h, w};
    r.Stretch(texels, spare->rect);
    return &spare->rect;
}

int64_t FrameCache::LargeKept() const {
    int64_t pixels = 0;
    for (const Scaled& s : scaled_)
        if (int64_t(s.w) * s.h > kLargest) pixels += int64_t(s.texels.size());
    return pixels;
}

void FrameCache::DropUnused() {
    std::erase_if(scaled_, [&](const Scaled& s) {
        return frame - s.lastUsed >= (s.kept ? kScaledLifetime : kSpareLifetime);
    });
}

void FrameCache::DropKept() {
    length = 0;
}

void FrameCache::Fit(int w, int h) {
    int m = (h + kShakeReach - 1) / kShakeReach;
    if (keptWidth == w + 2 * m && keptHeight == h + 2 * m) return;
    DropKept();
    margin = m;
    keptWidth = w + 2 * m;
    keptHeight = h + 2 * m;
    kept.assign(size_t(keptWidth) * keptHeight, 0);
}

void FrameCache::Clear() {
    DropKept();
    kept = {};
    keptWidth = keptHeight = 0;
    std::fill(std::begin(repeats), std::end(repeats), INT_MAX);
    scaled_.clear();
}

}  // namespace sq
