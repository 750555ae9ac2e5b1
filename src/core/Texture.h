#pragma once
// A texture made from an RGBA image. The GPU copy is made on first draw against the renderer in
// use, so textures can be made before (or without) a window. The image may be shared: the
// painted art is drawn from the pixels the art list keeps, not from a copy of them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Image.h"
#include "core/Rasteriser.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sq {

class Texture {
public:
    explicit Texture(Image img, std::string n = {})
        : image(std::make_shared<const Image>(std::move(img))), name(std::move(n)) {}
    Texture(std::shared_ptr<const Image> img, std::string n)
        : image(std::move(img)), name(std::move(n)) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The renderer's copy, made on first use; nullptr when SDL cannot make it.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // Names the pixels handed out last (the renderer's copy, or the image through Texels),
    // unique for the run: a texture freed and another made at the same address never share one,
    // so drawing can tell whether pixels may have changed.
    uint64_t serial() const { return serial_; }
    // Drops the renderer's copy.
    void Release();
    // The image's own pixels for the engine's rasteriser, where the CPU draws: read in place,
    // with no renderer copy made. False when the image has none.
    bool Texels(PixelRect& out);
    // Read off the pixels as Texels first hands them out: every texel opaque, every texel the
    // same. They let drawing skip what an opaque cover hides and fill a one-colour texture.
    bool opaque() const { return opaque_; }
    bool solid() const { return solid_; }
    // Whether the renderer's copy is made and still alive.
    bool Made(SDL_Renderer* renderer) const;
    // Frees the pixels, keeping their size, once the renderer's copy is made, for an owner that
    // can make them again: from then on the texture draws only while that copy lasts.
    void DropPixels();
    // The renderer went away and took every texture copy with it: forget them without freeing.
    static void RendererDestroyed();

    std::shared_ptr<const Image> image;  // never null
    std::string name;

private:
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* handle_ = nullptr;
    unsigned epoch_ = 0;  // renderer lifetime the copy belongs to
    uint64_t serial_ = 0;
    const Image* read_ = nullptr;  // the image Texels read last
    bool opaque_ = false, solid_ = false;
};

// A rectangle of a texture placed in world units: pivot as a fraction of the rectangle from its
// bottom-left corner, pixelsPerUnit to size it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the texture, y from the top
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100;
    std::string name;

    float worldWidth() const { return w / pixelsPerUnit; }
    float worldHeight() const { return h / pixelsPerUnit; }
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> t, float pivotX,
                                               float pivotY, float pixelsPerUnit);
};

}  // namespace sq
