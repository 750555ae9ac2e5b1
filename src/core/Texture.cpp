#include "core/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace sq {

namespace {
// Bumped whenever a renderer is destroyed; a copy from an older lifetime is already freed, and a
// new renderer may even reuse the old one's address.
unsigned gEpoch = 1;
uint64_t gLastSerial = 0;
}  // namespace

Texture::~Texture() {
    Release();
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (Made(renderer)) return handle_;
    Release();
    if (!renderer || image->width <= 0 || image->height <= 0 || image->rgba.empty()) return nullptr;
    // A software renderer's streaming texture locks onto its own pixels, with no copy, and they
    // stay where they are for the texture's life.
    SDL_RendererInfo info{};
    bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    handle_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                image->width, image->height);
    if (!handle_) return nullptr;
    SDL_UpdateTexture(handle_, nullptr, image->rgba.data(), image->width * 4);
    texels_ = {};
    const uint8_t* rgba = image->rgba.data();
    size_t bytes = image->rgba.size();
    opaque_ = solid_ = true;
    for (size_t i = 0; i < bytes && (opaque_ || solid_); i += 4) {
        opaque_ = opaque_ && rgba[i + 3] == 255;
        solid_ = solid_ && std::equal(rgba, rgba + 4, rgba + i);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (software && SDL_LockTexture(handle_, nullptr, &pixels, &pitch) == 0) {
        texels_ = {static_cast<uint32_t*>(pixels), image->width, image->height, pitch / 4};
        SDL_UnlockTexture(handle_);
    }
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
    texels_ = {};
}

bool Texture::Texels(PixelRect& out) const {
    if (!handle_ || epoch_ != gEpoch || !texels_.data) return false;
    out = texels_;
    return true;
}

bool Texture::Made(SDL_Renderer* renderer) const {
    return handle_ && owner_ == renderer && epoch_ == gEpoch;
}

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
