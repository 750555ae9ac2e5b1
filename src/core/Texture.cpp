#include "core/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace sq {

namespace {
// Bumped whenever a renderer is destroyed; a copy from an older lifetime is already freed, and a
// new renderer may even reuse the old one's address.
unsigned gEpoch = 1;
// Serials start at 1, so 0 on a texture means no copy was ever made.
uint64_t gLastSerial = 0;
}  // namespace

Texture::~Texture() {
    Release();
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (Made(renderer)) return handle_;
    Release();
    // The pixels are empty after DropPixels, so a lost copy cannot be rebuilt here.
    if (!renderer || image->width <= 0 || image->height <= 0 || image->rgba.empty()) return nullptr;
    handle_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                image->width, image->height);
    if (!handle_) return nullptr;
    SDL_UpdateTexture(handle_, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle_, SDL_ScaleModeLinear);
    owner_ = renderer;
    epoch_ = gEpoch;
    serial_ = ++gLastSerial;
    return handle_;
}

void Texture::Release() {
    if (handle_ && epoch_ == gEpoch) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    owner_ = nullptr;
    read_ = nullptr;
}

bool Texture::Texels(PixelRect& out) {
    if (image->width <= 0 || image->height <= 0 || image->rgba.empty()) return false;
    if (read_ != image.get()) {
        // New pixels: a new name, and their facts read off once.
        read_ = image.get();
        serial_ = ++gLastSerial;
        const auto* texels = reinterpret_cast<const uint32_t*>(image->rgba.data());
        size_t n = image->rgba.size() / 4;
        // Every alpha byte 255 when the texels ANDed together keep theirs.
        uint32_t all = ~0u;
        for (size_t i = 0; i < n; ++i) all &= texels[i];
        opaque_ = (all >> 24) == 0xff;
        solid_ = std::all_of(texels, texels + n, [&](uint32_t t) { return t == texels[0]; });
    }
    // Read only; the rasteriser's rectangles are not const so as to serve targets too.
    out = {reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(image->rgba.data())), image->width,
           image->height, image->width};
    return true;
}

bool Texture::Made(SDL_Renderer* renderer) const {
    return handle_ && owner_ == renderer && epoch_ == gEpoch;
}

// Swaps in a new Image without pixels rather than clearing the old one, which others may share.
void Texture::DropPixels() {
    auto bare = std::make_shared<Image>();
    bare->width = image->width;
    bare->height = image->height;
    image = std::move(bare);
}

void Texture::RendererDestroyed() {
    ++gEpoch;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> t, float pivotX, float pivotY,
                                            float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Size and name are read before t is moved from; t must not be null.
    s->w = t->image->width;
    s->h = t->image->height;
    s->name = t->name;
    s->texture = std::move(t);
    s->pivotX = pivotX;
    s->pivotY = pivotY;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace sq
