#pragma once
// Draws the loaded scene and the UI through SDL_Renderer. A window and a headless offscreen
// surface share one draw path; only the target and the final present differ.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/Math.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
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

// Which SDL renderer a window gets. Automatic takes the GPU's unless the GPU interface is itself
// drawn by the CPU (llvmpipe and the like), where SDL's software renderer is faster.
enum class RendererChoice { Automatic, Software, Accelerated };

#ifdef __EMSCRIPTEN__
// Whether the browser's WebGL is missing or drawn by the CPU (SwiftShader, llvmpipe); asked on a
// canvas of its own, since the page's canvas takes only one kind of context. In WebCanvas.cpp.
bool WebGlDrawnByCpu();
#endif

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The software renderer on an offscreen RGBA surface of w x h pixels.
    bool InitHeadless(int w, int h, std::string& error);
    // A resizable, high-DPI window with this title and the renderer chosen (accelerated ones with
    // vsync; Automatic falls back to software). Fails with a message when there is no display, or
    // no accelerated renderer when that was asked for.
    bool InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                    std::string& error);
    // Re-reads the output size in pixels (call after the window changed size).
    void OnResize();
    // Clears with the main camera's background, draws the world renderers in sorting order, then
    // the UI, then presents (window) or finishes the frame on the surface (headless).
    void Render();
    SDL_Renderer* sdl() const { return sdl_; }
    // Null headless. In a browser the renderer draws on a surface of its own, not on the window.
    SDL_Window* window() const { return window_; }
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
    // order at the end of the frame; texture nullptr draws a plain colour.
    void Geometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
    // A rectangle of the texture onto a rectangle in pixels, colour- and alpha-modulated.
    void Copy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
              const SDL_Color& color);

    int width = 1080;  // output size in pixels
    int height = 1920;
    // The software renderer's kept frame start and pre-stretched copies. Off, every call is drawn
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
    struct ClipVertex {
        float x, y, u, v;
    };
    struct Piece {
        int first, count;
    };
    struct MaskShape {
        int first, count;
        float minX, minY, maxX, maxY;
        float winding;  // +1 or -1: which side of each edge is inside
    };

    // One draw call, as recorded. Two calls are the same when every field and the vertices and
    // indices they point at are.
    struct Command {
        enum class Kind { Clear, Copy, Geometry };
        Kind kind = Kind::Clear;
        Texture* source = nullptr;
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;  // the texture's, 0 without one
        int src[4] = {};
        float dst[4] = {};
        uint8_t color[4] = {};
        int flip = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        float area = 0;  // pixels of the screen it may touch
        bool operator==(const Command&) const = default;
    };
    // A texture rectangle stretched to a size in pixels, made as the software renderer would make
    // it for every copy at that size, and kept while copies at that size go on.
    struct Scaled {
        uint64_t serial;  // the source texture's
        int src[4];
        int w, h;
        SDL_Texture* texture;
        int lastUsed;  // frame number
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void Draw();
    // The commands of frame_ in [first, last) onto the current target; prescaled: copies from
    // textures already stretched to their size (see ScaledCopy) where worth it.
    void Run(int first, int last, bool prescaled);
    // How many commands at the start of this frame repeat the last frame's.
    int RepeatedPrefix() const;
    // Brings the snapshot of the frame's unchanged start up to date, then draws the rest over
    // a copy of it.
    void Present();
#ifdef __EMSCRIPTEN__
    // In src/core/WebCanvas.cpp: the browser's side of the software renderer.
    bool OpenCanvas(std::string& error);
    void PutOnCanvas();
#endif
    bool MakeSnapshot();
    void DropSnapshot();
    // The copy's texture already stretched to its size on the screen, or nullptr when SDL
    // stretches it.
    SDL_Texture* ScaledCopy(const Command& c);
    void DropUnusedScaled();
    // Frees the stretched copies the copies among frame_'s commands in [first, last) use.
    void DropScaled(int first, int last);
    static bool IsScaledFor(const Scaled& s, const Command& c);
    void AddArea(Command& c, float minX, float minY, float maxX, float maxY) const;
    void DrawWorld(const Camera& camera);
    void BuildSortKey(const Drawable& d, DrawItem& item) const;
    void BuildMasks();
    void DrawSprite(const SpriteRenderer& r);
    bool DrawUpright(const SpriteRenderer& r, const Vec2 corners[4], const SDL_Color& color);
    void DrawMesh(const MeshRenderer& r);
    // False when no mask comes near the box, so the sprite draws as a plain quad.
    bool SubtractMasks(float minX, float minY, float maxX, float maxY);
    void SubtractConvex(const Piece& piece, const MaskShape& mask);
    void Weld();
    Vec2 ToPixels(Vec2 world) const;

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool videoInited_ = false;
    uint32_t targetFormat_ = 0;  // pixel format of the frame; 0: no snapshots (a GPU renderer)

    // The draw calls of this frame and of the last one. The start of a frame that repeats the
    // last one is drawn once into snapshot_ and copied from there while it stays the same.
    Frame frame_, last_;
    SDL_Texture* snapshot_ = nullptr;
    int snapshotLength_ = 0;  // commands of frame_ that snapshot_ holds drawn
    // How many commands at the start repeated the frame before, over the last frames.
    static constexpr int kSteadyFrames = 8;
    int repeats_[kSteadyFrames] = {};
    std::vector<Scaled> scaled_;
    int frameNumber_ = 0;
#ifdef __EMSCRIPTEN__
    // What the page's canvas shows, opaque, for putting only the rows that change.
    std::vector<uint32_t> shown_;
#endif

    std::vector<Drawable> drawables_;
    std::vector<Group> groups_;
    std::vector<SpriteMask*> masks_;
    uint32_t nextSeq_ = 0;

    // World to pixels for the frame being drawn.
    float viewX_ = 0, viewY_ = 0, pixelsPerUnit_ = 1;

    // Per-frame buffers, reused so that a warm frame allocates nothing.
    std::vector<DrawItem> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // scratch for a clipped sprite's fan
    std::vector<Vec2> maskPoints_;
    std::vector<MaskShape> maskShapes_;
    std::vector<ClipVertex> pool_, nextPool_, clipA_, clipB_;
    std::vector<Piece> pieces_, nextPieces_;
    std::vector<std::pair<float, int>> onEdge_;
};

}  // namespace sq
