#pragma once
// Draws the loaded scene and the UI. Every frame's draw calls are recorded first, then drawn: by
// the engine's own rasteriser where the CPU draws (headless, the software renderer of a window,
// the page's canvas), keeping the frame's unchanged start from frame to frame, or by the GPU's
// SDL renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DrawList.h"
#include "core/FrameCache.h"
#include "core/Image.h"
#include "core/MaskClipper.h"
#include "core/Math.h"
#include "core/Rasteriser.h"
#include "core/RenderDevice.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Window;

namespace sq {

class Engine;
class Camera;
class MeshRenderer;
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
class Texture;

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The software renderer on an offscreen RGBA surface of w x h pixels.
    bool InitHeadless(int w, int h, std::string& error);
    // A window; see RenderDevice::InitWindow.
    bool InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                    std::string& error);
    // Re-reads the output size in pixels (call after the window changed size).
    void OnResize();
    // Clears with the main camera's background, draws the world renderers in sorting order, then
    // the UI, then presents (window) or finishes the frame on the surface (headless).
    void Render();
    SDL_Renderer* sdl() const { return device_.sdl; }
    // Where the CPU draws, from the textures' own pixels, which must then be kept.
    bool drawsFromPixels() const { return device_.software; }
    // Null headless. In a browser the renderer draws on a surface of its own, not on the window.
    SDL_Window* window() const { return device_.window; }
    // The current frame, top row first. False without a renderer.
    bool ReadPixels(Image& out);
    // Writes the current frame as a PNG. In a window the frame is drawn again for the read-back,
    // since a presented frame cannot be read reliably.
    bool SaveScreenshot(const std::string& path);
    void Shutdown();

    // Called by the components as they are attached and destroyed.
    void Register(SpriteRenderer* r);
    void Register(MeshRenderer* r);
    void Register(SortingGroup* g);
    void Register(SpriteMask* m);
    void Unregister(SpriteRenderer* r);
    void Unregister(MeshRenderer* r);
    void Unregister(SortingGroup* g);
    void Unregister(SpriteMask* m);

    // Draw calls of the frame being drawn, for the world and the UI. They are kept and run in
    // order at the end of the frame; texture nullptr draws a plain colour. One colour, the first
    // vertex's, for the whole call.
    void Geometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
    // A rectangle of the texture onto a rectangle in pixels, colour- and alpha-modulated.
    void Copy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
              const SDL_Color& color);

    // The calls of the frame drawn last, as recorded (for measuring the drawing).
    const DrawList& drawn() const { return last_; }

    int width = 1080;  // output size in pixels
    int height = 1920;
    // The kept frame start and pre-stretched copies where the CPU draws. Off, every call is drawn
    // as it comes: the plain path that the shortcuts must match pixel for pixel.
    bool shortcuts = true;
    std::vector<Camera*> cameras;

private:
    // Sorting groups deeper than this merge into the outermost ones kept.
    static constexpr int kMaxDepth = 4;

    struct Drawable {
        SpriteRenderer* sprite;
        MeshRenderer* mesh;
        uint32_t seq;  // creation order, the last tie-breaker
    };
    struct Group {
        SortingGroup* group;
        uint32_t seq;
    };
    // One level of the sort key: a sorting group's place, or the renderer's own.
    struct Level {
        int layer, order;
        uint32_t seq;
    };
    struct DrawItem {
        Level levels[kMaxDepth];
        int depth;
        const Drawable* drawable;
    };
    void Draw();
    // Whether the texture can be drawn: where the CPU draws, from its own pixels; else from the
    // renderer's copy, whose handle it gives.
    bool Usable(Texture& texture, SDL_Texture*& handle);
    // The commands of frame_ in [first, last) through the GPU's SDL renderer.
    void RunSdl(int first, int last);
    // The same by the rasteriser onto its target; prescaled: copies from textures already
    // stretched to their size where worth it.
    void RunOwn(int first, int last, bool prescaled);
    // Draws the frame: where the CPU draws, brings the kept start of the frame up to date, copies
    // it and draws the rest over it; else all of it through SDL. Then shows it.
    void Present();
    // Copies the kept start of the frame onto the screen, with what it shows moved by (dx, dy).
    static void Show(const FrameCache& k, const PixelRect& screen, int dx, int dy);
    // The first command whose pixels may show: the last that covers the whole screen with opaque
    // pixels, or 1 when opaque bands across the screen hide only the clear, else 0.
    int FirstShown() const;
    // The rectangle, in whole pixels, that the command fills with opaque pixels; false if none.
    bool OpaqueRect(const DrawCommand& c, int& x0, int& y0, int& x1, int& y1) const;
    // Forgets every kept frame and stretched copy (the output changed).
    void DropKept();
    // Takes the device's new output size.
    void Resized();
    void DrawWorld(const Camera& camera);
    void BuildSortKey(const Drawable& d, DrawItem& item) const;
    void BuildMasks();
    void DrawSprite(const SpriteRenderer& r);
    bool DrawUpright(const SpriteRenderer& r, const Vec2 corners[4], const SDL_Color& color);
    void DrawMesh(const MeshRenderer& r);
    Vec2 ToPixels(Vec2 world) const;

    Engine& engine_;
    RenderDevice device_;
    Rasteriser rasteriser_;
    FrameCache cache_;
    MaskClipper clipper_;

    // The draw calls of this frame and of the last one.
    DrawList frame_, last_;

    std::vector<Drawable> drawables_;
    std::vector<Group> groups_;
    std::vector<SpriteMask*> masks_;
    uint32_t nextSeq_ = 0;

    // World to pixels for the frame being drawn. The camera stands on whole pixels, so that
    // what it moves past lands whole pixels on, as the kept frame start copied at an offset.
    int cameraX_ = 0, cameraY_ = 0;
    float originX_ = 0, originY_ = 0, pixelsPerUnit_ = 1;
    // Where the camera stood for the frame drawn last, and for how many frames it had stood.
    int lastCameraX_ = 0, lastCameraY_ = 0;
    int stillFrames_ = 0;

    // Per-frame buffers, reused so that a warm frame allocates nothing.
    std::vector<DrawItem> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // scratch for a clipped sprite's fan
};

}  // namespace sq
