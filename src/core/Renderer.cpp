#include "core/Renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/MeshRenderer.h"
#include "core/Png.h"
#include "core/SceneObject.h"
#include "core/SortingGroup.h"
#include "core/SortingLayers.h"
#include "core/SpriteMask.h"
#include "core/SpriteRenderer.h"
#include "core/Texture.h"
#include "core/Ui.h"

namespace sq {

namespace {

SDL_Color ToSdl(Rgba c) {
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool Drawn(const Component& c) {
    return c.enabled && c.object->activeInHierarchy() && !c.object->removed();
}

// A snapshot of a frame's unchanged start pays off when that start covers the screen at least
// this many times over (the clear counts once): keeping it costs one full-screen copy a frame.
constexpr float kSnapshotWorth = 2;
// A stretched copy unused for this many frames is freed.
constexpr int kScaledLifetime = 120;

// A fragment smaller than this (in square pixels) covers no pixel and is dropped.
constexpr float kMinPieceArea = 1e-4f;

float TwiceArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& q = p[i];
        const Vec2& r = p[(i + 1) % n];
        a += q.x * r.y - r.x * q.y;
    }
    return a;
}

// Mesa's llvmpipe and softpipe, its older swrast, and SwiftShader: a GPU interface drawn by the
// CPU, slower at this game's frames than SDL's own software renderer.
bool RasterisesOnCpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return false;
    std::string_view s(reinterpret_cast<const char*>(name));
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (s.find(cpu) != std::string_view::npos) return true;
    return false;
}

// Whether the GPU renderer's OpenGL is drawn by the CPU, asked in a child process: the OpenGL
// driver it loads (tens of megabytes with Mesa's llvmpipe) stays in the child. Only while SDL
// video is down here, since a child would otherwise talk over this process's display
// connection; then it is asked in this process. An unanswered question (no child, a child that
// hangs or crashes) counts as a CPU-drawn one: the software renderer is always there.
bool GpuDrawnByCpu() {
#ifdef __EMSCRIPTEN__
    return WebGlDrawnByCpu();
#endif
    auto ask = [] {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        bool cpu = !r || RasterisesOnCpu(r);
        if (r) SDL_DestroyRenderer(r);
        if (w) SDL_DestroyWindow(w);
        return cpu;
    };
    if (SDL_WasInit(SDL_INIT_VIDEO)) return ask();
    int fds[2];
    if (pipe(fds) != 0) return true;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        char verdict = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && !ask() ? 'g' : 'c';
        ssize_t written = write(fds[1], &verdict, 1);
        _exit(written == 1 ? 0 : 1);
    }
    close(fds[1]);
    char verdict = 'c';
    pollfd answer{fds[0], POLLIN, 0};
    if (child > 0 && poll(&answer, 1, 5000) == 1 && read(fds[0], &verdict, 1) != 1) verdict = 'c';
    close(fds[0]);
    if (child > 0) {
        kill(child, SIGKILL);  // gone already unless it hangs
        waitpid(child, nullptr, 0);
    }
    return verdict != 'g';
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::InitHeadless(int w, int h, std::string& error) {
    Shutdown();
    if (w <= 0 || h <= 0) {
        error = "renderer: bad headless size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    // Video is only needed for events here; a headless run must not depend on a display, so a
    // failing driver falls back to the dummy one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("renderer: cannot start SDL video: ") + SDL_GetError();
            return false;
        }
    }
    videoInited_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    targetFormat_ = SDL_PIXELFORMAT_RGBA32;
    if (!sdl_) {
        error = std::string("renderer: cannot make the offscreen renderer: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool Renderer::InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                          std::string& error) {
    Shutdown();
    if (choice == RendererChoice::Automatic && GpuDrawnByCpu()) choice = RendererChoice::Software;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("renderer: no display (") + SDL_GetError() + ")";
        return false;
    }
    videoInited_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ && choice != RendererChoice::Software) {
        sdl_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
#ifdef __EMSCRIPTEN__
    if (window_ && !sdl_ && choice != RendererChoice::Accelerated) return OpenCanvas(error);
#endif
    if (window_ && !sdl_ && choice != RendererChoice::Accelerated) {
        // SDL would otherwise show the software frame through an OpenGL texture on X11, which on
        // a CPU-drawn OpenGL costs as much again as drawing the frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        error = !window_                                ? "renderer: cannot open a window: "
                : choice == RendererChoice::Accelerated ? "renderer: no accelerated renderer: "
                                                        : "renderer: cannot make a renderer: ";
        error += SDL_GetError();
        Shutdown();
        return false;
    }
    // Snapshots only pay where the CPU draws; they are drawn in the window surface's format so
    // that copying one changes no pixel.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
            targetFormat_ = surface->format->format;
    Log::Line(std::string("renderer: ") + (info.name ? info.name : "?"));
    OnResize();
    return true;
}

void Renderer::OnResize() {
    if (!window_ || !sdl_) return;
    int w = width, h = height;
#ifdef __EMSCRIPTEN__
    if (surface_) {
        std::string error;
        if (!OpenCanvas(error)) Log::Line(error);
        return;
    }
#endif
    SDL_GetRendererOutputSize(sdl_, &width, &height);
    if (w == width && h == height) return;
    DropSnapshot();
    last_.commands.clear();
}

void Renderer::Shutdown() {
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);  // frees every texture made for it
        Texture::RendererDestroyed();
        sdl_ = nullptr;
    }
    snapshot_ = nullptr;
    snapshotLength_ = 0;
    targetFormat_ = 0;
    last_.commands.clear();
    scaled_.clear();  // freed with the renderer
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInited_ = false;
}

void Renderer::Render() {
    if (!sdl_) return;
    Draw();
#ifdef __EMSCRIPTEN__
    if (window_ && surface_) return PutOnCanvas();
#endif
    if (window_)
        SDL_RenderPresent(sdl_);
    else
        SDL_RenderFlush(sdl_);
}

void Renderer::Draw() {
    frame_.commands.clear();
    frame_.vertices.clear();
    frame_.indices.clear();
    const Camera* camera = Camera::main();
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Rgba{0, 0, 0, 1});
    Command& clear = frame_.commands.emplace_back();
    clear.color[0] = bg.r;
    clear.color[1] = bg.g;
    clear.color[2] = bg.b;
    clear.color[3] = bg.a;
    clear.area = float(width) * float(height);
    if (camera) DrawWorld(*camera);
    engine_.ui().Render();
    Present();
}

void Renderer::AddArea(Command& c, float minX, float minY, float maxX, float maxY) const {
    float w = std::min(maxX, float(width)) - std::max(minX, 0.0f);
    float h = std::min(maxY, float(height)) - std::max(minY, 0.0f);
    c.area = w > 0 && h > 0 ? w * h : 0;
}

void Renderer::Geometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    SDL_Texture* handle = texture ? texture->Get(sdl_) : nullptr;
    if ((texture && !handle) || vertexCount <= 0 || indexCount <= 0) return;
    Command& c = frame_.commands.emplace_back();
    c.kind = Command::Kind::Geometry;
    c.texture = handle;
    c.serial = texture ? texture->serial() : 0;
    c.firstVertex = static_cast<int>(frame_.vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(frame_.indices.size());
    c.indexCount = indexCount;
    frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertexCount);
    frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxX = std::max(maxX, vertices[i].position.x);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    AddArea(c, minX, minY, maxX, maxY);
}

void Renderer::Copy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
                    const SDL_Color& color) {
    SDL_Texture* handle = texture.Get(sdl_);
    if (!handle) return;
    Command& c = frame_.commands.emplace_back();
    c.kind = Command::Kind::Copy;
    c.source = &texture;
    c.texture = handle;
    c.serial = texture.serial();
    c.src[0] = src.x;
    c.src[1] = src.y;
    c.src[2] = src.w;
    c.src[3] = src.h;
    c.dst[0] = dst.x;
    c.dst[1] = dst.y;
    c.dst[2] = dst.w;
    c.dst[3] = dst.h;
    c.color[0] = color.r;
    c.color[1] = color.g;
    c.color[2] = color.b;
    c.color[3] = color.a;
    c.flip = flip;
    AddArea(c, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
}

void Renderer::Run(int first, int last, bool prescaled) {
    // Untextured geometry blends by its alpha like everything else.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (int i = first; i < last; ++i) {
        const Command& c = frame_.commands[i];
        switch (c.kind) {
            case Command::Kind::Clear:
                SDL_SetRenderDrawColor(sdl_, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_RenderClear(sdl_);
                break;
            case Command::Kind::Copy: {
                SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
                SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                SDL_Texture* texture = c.texture;
                if (SDL_Texture* scaled = prescaled ? ScaledCopy(c) : nullptr) {
                    texture = scaled;
                    src = {0, 0, int(dst.w), int(dst.h)};
                }
                SDL_SetTextureColorMod(texture, c.color[0], c.color[1], c.color[2]);
                SDL_SetTextureAlphaMod(texture, c.color[3]);
                SDL_RenderCopyExF(sdl_, texture, &src, &dst, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
                // Geometry draws take their colour from the vertices alone.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                break;
            }
            case Command::Kind::Geometry:
                SDL_RenderGeometry(sdl_, c.texture, &frame_.vertices[c.firstVertex], c.vertexCount,
                                   &frame_.indices[c.firstIndex], c.indexCount);
                break;
        }
    }
}

int Renderer::RepeatedPrefix() const {
    size_t n = std::min(frame_.commands.size(), last_.commands.size());
    size_t i = 0;
    for (; i < n; ++i) {
        const Command& c = frame_.commands[i];
        if (!(c == last_.commands[i])) break;
        // Equal commands so far put their vertices and indices at the same places in both.
        if (c.vertexCount > 0 &&
            (std::memcmp(&frame_.vertices[c.firstVertex], &last_.vertices[c.firstVertex],
                         sizeof(SDL_Vertex) * c.vertexCount) != 0 ||
             std::memcmp(&frame_.indices[c.firstIndex], &last_.indices[c.firstIndex],
                         sizeof(int) * c.indexCount) != 0))
            break;
    }
    return static_cast<int>(i);
}

// The software renderer stretches a texture for a copy into a scratch image of the copy's whole
// size in pixels, made afresh each time, and blends that onto the frame. Made once, that image
// turns every later copy at the same size into a plain blend of the same pixels. (A flipped copy
// takes another path and is left to SDL.) A size is kept only once it is asked for in two frames
// in a row: a sprite that grows or shrinks wants a new one every frame.
SDL_Texture* Renderer::ScaledCopy(const Command& c) {
    int w = int(c.dst[2]), h = int(c.dst[3]);
    if (!shortcuts || targetFormat_ == 0 || c.flip != 0 || w <= 0 || h <= 0 ||
        (w == c.src[2] && h == c.src[3]))
        return nullptr;
    Scaled* found = nullptr;
    for (Scaled& s : scaled_)
        if (IsScaledFor(s, c)) found = &s;
    if (!found) {
        scaled_.push_back(
            {c.serial, {c.src[0], c.src[1], c.src[2], c.src[3]}, w, h, nullptr, frameNumber_});
        return nullptr;
    }
    bool seenBefore = found->lastUsed < frameNumber_;
    found->lastUsed = frameNumber_;
    if (found->texture || !seenBefore) return found->texture;

    // Stretched straight into the texture's own pixels.
    found->texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!found->texture || SDL_LockTexture(found->texture, nullptr, &pixels, &pitch) != 0)
        return found->texture = nullptr;
    const Image& image = *c.source->image;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
    SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    bool ok = from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    SDL_UnlockTexture(found->texture);
    if (!ok) {
        SDL_DestroyTexture(found->texture);
        return found->texture = nullptr;
    }
    SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
    return found->texture;
}

bool Renderer::IsScaledFor(const Scaled& s, const Command& c) {
    return s.serial == c.serial && s.w == int(c.dst[2]) && s.h == int(c.dst[3]) &&
           std::equal(s.src, s.src + 4, c.src);
}

void Renderer::DropScaled(int first, int last) {
    for (int i = first; i < last; ++i) {
        const Command& c = frame_.commands[i];
        if (c.kind != Command::Kind::Copy) continue;
        std::erase_if(scaled_, [&](const Scaled& s) {
            if (!IsScaledFor(s, c)) return false;
            if (s.texture) SDL_DestroyTexture(s.texture);
            return true;
        });
    }
}

void Renderer::DropUnusedScaled() {
    // A size seen once is forgotten unless the next frame asks for it again.
    std::erase_if(scaled_, [&](const Scaled& s) {
        if (frameNumber_ - s.lastUsed < (s.texture ? kScaledLifetime : 2)) return false;
        if (s.texture) SDL_DestroyTexture(s.texture);
        return true;
    });
}

void Renderer::DropSnapshot() {
    if (snapshot_) SDL_DestroyTexture(snapshot_);
    snapshot_ = nullptr;
    snapshotLength_ = 0;
}

bool Renderer::MakeSnapshot() {
    if (snapshot_) return true;
    snapshot_ = SDL_CreateTexture(sdl_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!snapshot_) return false;
    SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(snapshot_, SDL_ScaleModeNearest);
    return true;
}

void Renderer::Present() {
    int count = static_cast<int>(frame_.commands.size());
    if (targetFormat_ != 0 && shortcuts) {
        int repeated = RepeatedPrefix();
        if (snapshotLength_ > repeated) DropSnapshot();  // part of what it holds changed
        // Only what has stayed the same for a while goes in: a sprite that changes every few
        // frames would otherwise throw the whole snapshot away each time it does.
        repeats_[frameNumber_ % kSteadyFrames] = repeated;
        int steady = *std::min_element(std::begin(repeats_), std::end(repeats_));
        float area = 0;
        for (int i = 0; i < steady; ++i) area += frame_.commands[i].area;
        if (steady > snapshotLength_ && area >= kSnapshotWorth * float(width) * float(height)) {
            // What goes in is drawn once, so its stretched copies go first: they and the
            // snapshot holding them are never kept together, which keeps memory down.
            DropScaled(snapshotLength_, steady);
            if (MakeSnapshot() && SDL_SetRenderTarget(sdl_, snapshot_) == 0) {
                // Drawn from the clear, or on top of the part it already holds.
                Run(snapshotLength_, steady, false);
                SDL_SetRenderTarget(sdl_, nullptr);
                snapshotLength_ = steady;
            }
        }
        if (snapshotLength_ > 0) SDL_RenderCopy(sdl_, snapshot_, nullptr, nullptr);
    }
    Run(snapshotLength_, count, true);
    std::swap(frame_, last_);
    ++frameNumber_;
    DropUnusedScaled();
}

bool Renderer::ReadPixels(Image& out) {
    if (!sdl_) return false;
    SDL_RenderFlush(sdl_);
    if (out.width != width || out.height != height) out = Image(width, height);
    return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                width * 4) == 0;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!sdl_) return false;
    if (window_) Draw();
    Image frame;
    return ReadPixels(frame) && SavePng(frame, path);
}

// Registries. The sequence number is shared by all kinds, so that creation order can break ties
// between a group and a plain renderer too.

void Renderer::Register(SpriteRenderer* r) {
    drawables_.push_back({r, nullptr, nextSeq_++});
}
void Renderer::Register(MeshRenderer* r) {
    drawables_.push_back({nullptr, r, nextSeq_++});
}
void Renderer::Register(SortingGroup* g) {
    groups_.push_back({g, nextSeq_++});
}
void Renderer::Register(SpriteMask* m) {
    masks_.push_back(m);
}

void Renderer::Unregister(SpriteRenderer* r) {
    std::erase_if(drawables_, [r](const Drawable& d) { return d.sprite == r; });
}
void Renderer::Unregister(MeshRenderer* r) {
    std::erase_if(drawables_, [r](const Drawable& d) { return d.mesh == r; });
}
void Renderer::Unregister(SortingGroup* g) {
    std::erase_if(groups_, [g](const Group& e) { return e.group == g; });
}
void Renderer::Unregister(SpriteMask* m) {
    std::erase(masks_, m);
}

Vec2 Renderer::ToPixels(Vec2 world) const {
    // SDL's y runs down from the top; the world's runs up.
    return {(world.x - viewX_) * pixelsPerUnit_ + width * 0.5f,
            height * 0.5f - (world.y - viewY_) * pixelsPerUnit_};
}

void Renderer::BuildSortKey(const Drawable& d, DrawItem& item) const {
    const SceneObject* object;
    Level self;
    if (d.sprite) {
        object = d.sprite->object;
        self = {SortingLayers::IndexOf(d.sprite->sortingLayerName), d.sprite->sortingOrder, d.seq};
    } else {
        object = d.mesh->object;
        self = {SortingLayers::IndexOf(d.mesh->sortingLayerName), d.mesh->sortingOrder, d.seq};
    }
    // Enclosing groups, innermost first; past the limit the outermost replaces the last kept.
    const Group* chain[kMaxDepth - 1];
    int n = 0;
    if (!groups_.empty()) {
        for (const SceneObject* o = object; o; o = o->parent()) {
            for (const Group& g : groups_) {
                if (g.group->object != o || !g.group->enabled) continue;
                if (n < kMaxDepth - 1)
                    chain[n++] = &g;
                else
                    chain[kMaxDepth - 2] = &g;
            }
        }
    }
    item.depth = 0;
    for (int i = n - 1; i >= 0; --i) {
        const SortingGroup& g = *chain[i]->group;
        item.levels[item.depth++] = {SortingLayers::IndexOf(g.sortingLayerName), g.sortingOrder,
                                     chain[i]->seq};
    }
    item.levels[item.depth++] = self;
    item.drawable = &d;
}

void Renderer::DrawWorld(const Camera& camera) {
    Vec3 eye = camera.object->position();
    viewX_ = eye.x;
    viewY_ = eye.y;
    pixelsPerUnit_ = camera.pixelsPerUnit();
    BuildMasks();

    items_.clear();
    for (const Drawable& d : drawables_) {
        if (!Drawn(d.sprite ? static_cast<const Component&>(*d.sprite) : *d.mesh)) continue;
        items_.emplace_back();
        BuildSortKey(d, items_.back());
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        int n = std::min(a.depth, b.depth);
        for (int i = 0; i < n; ++i) {
            const Level& x = a.levels[i];
            const Level& y = b.levels[i];
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            if (x.seq != y.seq) return x.seq < y.seq;
        }
        return a.depth < b.depth;
    });
    for (const DrawItem& item : items_) {
        if (item.drawable->sprite)
            DrawSprite(*item.drawable->sprite);
        else
            DrawMesh(*item.drawable->mesh);
    }
}

void Renderer::BuildMasks() {
    maskPoints_.clear();
    maskShapes_.clear();
    for (const SpriteMask* m : masks_) {
        int n = static_cast<int>(m->points.size());
        if (n < 3 || !Drawn(*m)) continue;
        MaskShape shape{static_cast<int>(maskPoints_.size()), n, 1e30f, 1e30f, -1e30f, -1e30f, 1};
        for (const Vec2& p : m->points) {
            Vec2 s = ToPixels(m->object->TransformPoint(p).xy());
            maskPoints_.push_back(s);
            shape.minX = std::min(shape.minX, s.x);
            shape.minY = std::min(shape.minY, s.y);
            shape.maxX = std::max(shape.maxX, s.x);
            shape.maxY = std::max(shape.maxY, s.y);
        }
        float area = TwiceArea(&maskPoints_[shape.first], n);
        if (std::fabs(area) < kMinPieceArea) {
            maskPoints_.resize(shape.first);  // a flat mask covers nothing
            continue;
        }
        shape.winding = area > 0 ? 1.0f : -1.0f;
        maskShapes_.push_back(shape);
    }
}

// An unrotated sprite is copied as a rectangle: SDL's copy samples the texture exactly, where the
// software rasteriser's triangles let the texture drift by a few texels across a large quad and
// show it as steps at tile seams. corners are in SDL pixels: bottom-left, bottom-right,
// top-right, top-left of the sprite.
bool Renderer::DrawUpright(const SpriteRenderer& r, const Vec2 corners[4], const SDL_Color& color) {
    constexpr float kSlack = 1e-3f;
    if (std::fabs(corners[0].y - corners[1].y) > kSlack ||
        std::fabs(corners[0].x - corners[3].x) > kSlack)
        return false;
    const Sprite& sprite = *r.sprite;
    SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
    SDL_FRect dst{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y),
                  std::fabs(corners[1].x - corners[0].x), std::fabs(corners[3].y - corners[0].y)};
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[3].y > corners[0].y) flip |= SDL_FLIP_VERTICAL;  // the top lies below the bottom
    Copy(*sprite.texture, src, dst, flip, color);
    return true;
}

void Renderer::DrawSprite(const SpriteRenderer& r) {
    if (r.color.a <= 0) return;
    Vec2 corners[4], uvs[4];
    if (!r.WorldQuad(corners, uvs)) return;
    if (!r.sprite->texture->Get(sdl_)) return;

    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2& c : corners) {
        c = ToPixels(c);
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    if (maxX < 0 || maxY < 0 || minX > width || minY > height) return;

    SDL_Color color = ToSdl(r.color);
    pool_.clear();
    pieces_.clear();
    for (int i = 0; i < 4; ++i) pool_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y});
    pieces_.push_back({0, 4});
    bool clipped = r.maskInteraction == MaskInteraction::VisibleOutsideMask &&
                   SubtractMasks(minX, minY, maxX, maxY);
    if (!clipped && DrawUpright(r, corners, color)) return;
    if (!clipped) {
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {{corners[i].x, corners[i].y}, color, {uvs[i].x, uvs[i].y}};
        Geometry(r.sprite->texture.get(), quad, 4, kQuad, 6);
        return;
    }
    if (pieces_.empty()) return;
    if (pieces_.size() > 1) Weld();

    // Each fragment is fanned from its centre rather than from a corner: welded edges carry
    // points in a line, and a fan from a corner would make slivers that the rasteriser's vertex
    // snapping turns into stray pixels.
    size_t count = pool_.size() + pieces_.size();
    if (vertices_.size() < count) vertices_.resize(count);
    for (size_t i = 0; i < pool_.size(); ++i) {
        const ClipVertex& v = pool_[i];
        vertices_[i] = {{v.x, v.y}, color, {v.u, v.v}};
    }
    indices_.clear();
    int centre = static_cast<int>(pool_.size());
    for (const Piece& p : pieces_) {
        ClipVertex mid{0, 0, 0, 0};
        for (int i = 0; i < p.count; ++i) {
            const ClipVertex& v = pool_[p.first + i];
            mid = {mid.x + v.x, mid.y + v.y, mid.u + v.u, mid.v + v.v};
        }
        float k = 1.0f / p.count;
        vertices_[centre] = {{mid.x * k, mid.y * k}, color, {mid.u * k, mid.v * k}};
        for (int i = 0; i < p.count; ++i) {
            indices_.push_back(centre);
            indices_.push_back(p.first + i);
            indices_.push_back(p.first + (i + 1) % p.count);
        }
        ++centre;
    }
    Geometry(r.sprite->texture.get(), vertices_.data(), static_cast<int>(count), indices_.data(),
             static_cast<int>(indices_.size()));
}

bool Renderer::SubtractMasks(float minX, float minY, float maxX, float maxY) {
    bool touched = false;
    for (const MaskShape& mask : maskShapes_) {
        if (mask.maxX <= minX || mask.minX >= maxX || mask.maxY <= minY || mask.minY >= maxY)
            continue;
        touched = true;
        nextPool_.clear();
        nextPieces_.clear();
        for (const Piece& p : pieces_) SubtractConvex(p, mask);
        pool_.swap(nextPool_);
        pieces_.swap(nextPieces_);
        if (pieces_.empty()) break;
    }
    return touched;
}

// Convex piece minus convex mask: for each mask edge in turn, what lies outside that edge is one
// convex fragment, and clipping continues with what lies inside. Whatever is left at the end is
// under the mask. Fragments share their cut edges exactly, so no seam opens between them.
void Renderer::SubtractConvex(const Piece& piece, const MaskShape& mask) {
    auto emit = [this](const std::vector<ClipVertex>& poly) {
        int n = static_cast<int>(poly.size());
        if (n < 3) return;
        float area = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) < 2 * kMinPieceArea) return;
        nextPieces_.push_back({static_cast<int>(nextPool_.size()), n});
        nextPool_.insert(nextPool_.end(), poly.begin(), poly.end());
    };

    // Skips the clipping when the piece misses the mask's box.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < piece.count; ++i) {
        const ClipVertex& v = pool_[piece.first + i];
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    clipA_.assign(pool_.begin() + piece.first, pool_.begin() + piece.first + piece.count);
    if (mask.maxX <= minX || mask.minX >= maxX || mask.maxY <= minY || mask.minY >= maxY) {
        emit(clipA_);
        return;
    }

    // Keeps the part of `in` where sign * side >= 0; side > 0 is inside the edge a->b.
    auto clip = [&mask](const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, Vec2 a,
                        Vec2 b, float sign) {
        out.clear();
        Vec2 e = b - a;
        auto side = [&](const ClipVertex& p) {
            return sign * mask.winding * (e.x * (p.y - a.y) - e.y * (p.x - a.x));
        };
        size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % n];
            float dp = side(p), dq = side(q);
            if (dp >= 0) out.push_back(p);
            if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
                float t = dp / (dp - dq);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                               p.v + (q.v - p.v) * t});
            }
        }
    };

    const Vec2* m = &maskPoints_[mask.first];
    for (int k = 0; k < mask.count && clipA_.size() >= 3; ++k) {
        Vec2 a = m[k], b = m[(k + 1) % mask.count];
        clip(clipA_, clipB_, a, b, -1.0f);
        emit(clipB_);
        clip(clipA_, clipB_, a, b, 1.0f);
        clipA_.swap(clipB_);
    }
}

// A fragment's edge may run along parts of several neighbours' edges. The rasteriser fills shared
// edges exactly once only when both sides use the same end points, so every neighbour's vertex
// that lies on an edge is inserted into it.
void Renderer::Weld() {
    constexpr float kOnLine = 1e-3f;  // pixels
    nextPool_.clear();
    nextPieces_.clear();
    for (const Piece& piece : pieces_) {
        int first = static_cast<int>(nextPool_.size());
        for (int i = 0; i < piece.count; ++i) {
            const ClipVertex& a = pool_[piece.first + i];
            const ClipVertex& b = pool_[piece.first + (i + 1) % piece.count];
            nextPool_.push_back(a);
            float ex = b.x - a.x, ey = b.y - a.y;
            float len2 = ex * ex + ey * ey;
            if (len2 <= 0) continue;
            onEdge_.clear();
            for (const Piece& other : pieces_) {
                if (&other == &piece) continue;
                for (int j = 0; j < other.count; ++j) {
                    const ClipVertex& v = pool_[other.first + j];
                    float dx = v.x - a.x, dy = v.y - a.y;
                    float cross = ex * dy - ey * dx;
                    if (cross * cross > kOnLine * kOnLine * len2) continue;
                    float t = (ex * dx + ey * dy) / len2;
                    float margin = kOnLine / std::sqrt(len2);
                    if (t > margin && t < 1 - margin) onEdge_.push_back({t, other.first + j});
                }
            }
            std::sort(onEdge_.begin(), onEdge_.end());
            float lastT = -1;
            for (const auto& [t, index] : onEdge_) {
                if (t - lastT < 1e-6f) continue;  // the same vertex seen from two neighbours
                nextPool_.push_back(pool_[index]);
                lastT = t;
            }
        }
        nextPieces_.push_back({first, static_cast<int>(nextPool_.size()) - first});
    }
    pool_.swap(nextPool_);
    pieces_.swap(nextPieces_);
}

void Renderer::DrawMesh(const MeshRenderer& r) {
    const Mesh& mesh = r.mesh;
    size_t n = mesh.vertices.size();
    int indexCount = static_cast<int>(mesh.triangles.size() / 3 * 3);
    if (n == 0 || indexCount == 0 || r.color.a <= 0) return;
    SDL_Texture* texture = r.texture ? r.texture->Get(sdl_) : nullptr;
    if (r.texture && (!texture || mesh.uv.size() < n)) return;

    Vec3 p = r.object->position();
    Vec3 s = r.object->lossyScale();
    float deg = r.object->rotation();
    float c = std::cos(deg * kDeg2Rad), sn = std::sin(deg * kDeg2Rad);
    SDL_Color color = ToSdl(r.color);
    if (vertices_.size() < n) vertices_.resize(n);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t i = 0; i < n; ++i) {
        float x = mesh.vertices[i].x * s.x, y = mesh.vertices[i].y * s.y;
        Vec2 px = ToPixels({p.x + x * c - y * sn, p.y + x * sn + y * c});
        minX = std::min(minX, px.x);
        minY = std::min(minY, px.y);
        maxX = std::max(maxX, px.x);
        maxY = std::max(maxY, px.y);
        // Mesh v runs up the texture; SDL's runs down.
        Vec2 uv = texture ? Vec2{mesh.uv[i].x, 1 - mesh.uv[i].y} : Vec2{};
        vertices_[i] = {{px.x, px.y}, color, {uv.x, uv.y}};
    }
    if (maxX < 0 || maxY < 0 || minX > width || minY > height) return;
    // SDL checks every index against the vertex count.
    Geometry(r.texture.get(), vertices_.data(), static_cast<int>(n), mesh.triangles.data(),
             indexCount);
}

}  // namespace sq
