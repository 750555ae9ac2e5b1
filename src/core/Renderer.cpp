#include "core/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Camera.h"
#include "core/Engine.h"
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

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::InitHeadless(int w, int h, std::string& error) {
    DropKept();
    bool ok = device_.InitHeadless(w, h, error);
    Resized();
    return ok;
}

bool Renderer::InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                          std::string& error) {
    DropKept();
    bool ok = device_.InitWindow(title, w, h, choice, error);
    Resized();
    return ok;
}

void Renderer::OnResize() {
    if (!device_.Resize()) return;
    DropKept();
    Resized();
}

void Renderer::Resized() {
    width = device_.width;
    height = device_.height;
    // The kept frame's pixels are made now, not in the first frames, which have enough to do.
    PixelRect screen;
    bool bgr = false;
    if (device_.Target(screen, bgr)) cache_.Fit(screen.width, screen.height);
}

void Renderer::Shutdown() {
    DropKept();
    device_.Shutdown();
}

void Renderer::DropKept() {
    cache_.Clear();
    last_.Clear();
}

bool Renderer::ReadPixels(Image& out) {
    return device_.ReadPixels(out);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!device_.sdl) return false;
    if (device_.window) Draw();
    Image frame;
    return ReadPixels(frame) && SavePng(frame, path);
}

void Renderer::Render() {
    if (!device_.sdl) return;
    Draw();
    device_.Show();
}

void Renderer::Draw() {
    frame_.Clear();
    const Camera* camera = Camera::main();
    frame_.AddClear(ToSdl(camera ? camera->backgroundColor : Rgba{0, 0, 0, 1}), width, height);
    if (camera) DrawWorld(*camera);
    engine_.ui().Render();
    Present();
}

void Renderer::Geometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    SDL_Texture* handle = nullptr;
    if ((texture && !Usable(*texture, handle)) || vertexCount <= 0 || indexCount <= 0) return;
    frame_.AddGeometry(texture, handle, vertices, vertexCount, indices, indexCount, width, height);
}

void Renderer::Copy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
                    const SDL_Color& color) {
    SDL_Texture* handle = nullptr;
    if (!Usable(texture, handle)) return;
    frame_.AddCopy(texture, handle, src, dst, flip, color, width, height);
}

bool Renderer::Usable(Texture& texture, SDL_Texture*& handle) {
    PixelRect texels;
    if (device_.software) return texture.Texels(texels);
    handle = texture.Get(device_.sdl);
    return handle != nullptr;
}

void Renderer::RunSdl(int first, int last) {
    SDL_Renderer* sdl = device_.sdl;
    // Untextured geometry blends by its alpha like everything else.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (int i = first; i < last; ++i) {
        const DrawCommand& c = frame_.commands[i];
        switch (c.kind) {
            case DrawCommand::Kind::Clear:
                SDL_SetRenderDrawColor(sdl, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_RenderClear(sdl);
                break;
            case DrawCommand::Kind::Copy: {
                SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
                SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
                SDL_SetTextureAlphaMod(c.texture, c.color[3]);
                SDL_RenderCopyExF(sdl, c.texture, &src, &dst, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
                // Geometry draws take their colour from the vertices alone.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                break;
            }
            case DrawCommand::Kind::Geometry:
                SDL_RenderGeometry(sdl, c.texture, &frame_.vertices[c.firstVertex], c.vertexCount,
                                   &frame_.indices[c.firstIndex], c.indexCount);
                break;
        }
    }
}

void Renderer::RunOwn(int first, int last, bool prescaled) {
    Rasteriser& r = rasteriser_;
    r.cache = prescaled ? &cache_ : nullptr;
    for (int i = first; i < last; ++i) {
        const DrawCommand& c = frame_.commands[i];
        Rgba8 colour{c.color[0], c.color[1], c.color[2], c.color[3]};
        PixelRect texels;
        if (c.source && !c.source->Texels(texels)) continue;
        r.serial = c.serial;
        r.solid = c.source && c.source->solid();
        switch (c.kind) {
            case DrawCommand::Kind::Clear:
                r.Fill(colour);
                break;
            case DrawCommand::Kind::Copy: {
                int x = r.PixelX(c.dst[0]), y = r.PixelY(c.dst[1]);
                int w = int(c.dst[2]), h = int(c.dst[3]);
                int sx = std::clamp(c.src[0], 0, texels.width);
                int sy = std::clamp(c.src[1], 0, texels.height);
                PixelRect src{texels.data + size_t(sy) * texels.pitch + sx,
                              std::min(c.src[2], texels.width - sx),
                              std::min(c.src[3], texels.height - sy), texels.pitch};
                if (w == src.width && h == src.height)
                    r.Copy(src, x, y, c.flip, colour);
                else
                    r.CopyStretched(src, x, y, w, h, c.flip, colour);
                break;
            }
            case DrawCommand::Kind::Geometry:
                r.Triangles(c.source ? &texels : nullptr, &frame_.vertices[c.firstVertex],
                            c.vertexCount, &frame_.indices[c.firstIndex], c.indexCount);
                break;
        }
    }
}

void Renderer::Present() {
    int count = static_cast<int>(frame_.commands.size());
    PixelRect screen;
    bool bgr = false;
    if (!device_.Target(screen, bgr)) {
        RunSdl(0, count);
        std::swap(frame_, last_);
        return;
    }
    rasteriser_.bgr = bgr;
    FrameCache& k = cache_;
    k.Fit(screen.width, screen.height);
    // A screen and a half: the backdrop, the sky and the ground of a level, kept stretched,
    // within the memory a phone gives a game.
    k.largeBudget = int64_t(screen.width) * screen.height * 3 / 2;
    // How far what stands still in the world has moved on the screen since the kept start was
    // drawn, and since the last frame.
    int dx = k.cameraX - cameraX_, dy = cameraY_ - k.cameraY;
    int stepX = lastCameraX_ - cameraX_, stepY = cameraY_ - lastCameraY_;
    stillFrames_ = stepX == 0 && stepY == 0 ? stillFrames_ + 1 : 0;
    lastCameraX_ = cameraX_;
    lastCameraY_ = cameraY_;
    if (shortcuts) {
        int repeated = frame_.RepeatedPrefix(last_, stepX, stepY);
        bool inReach = std::abs(dx) <= k.margin && std::abs(dy) <= k.margin;
        if (k.length > (inReach ? frame_.RepeatedPrefix(k.keptCommands, dx, dy) : 0))
            k.DropKept();  // part of what it holds changed
        // Only what has stayed the same for a while goes in: a sprite that changes every few
        // frames would otherwise throw the whole kept start away each time it does.
        // The first frame has none before it to repeat, and tells nothing.
        if (!last_.commands.empty()) k.repeats[k.frame % FrameCache::kSteadyFrames] = repeated;
        int steady =
            std::min(repeated, *std::min_element(std::begin(k.repeats), std::end(k.repeats)));
        float area = 0;
        for (int i = 0; i < steady; ++i) area += frame_.commands[i].area;
        // More is added on top of the part it holds only where that was drawn; anywhere else it
        // is drawn afresh, once the camera has come to rest (not at every pause of a shake).
        bool moved = dx != 0 || dy != 0;
        if (moved && k.length > 0 && stillFrames_ < FrameCache::kSteadyFrames) steady = k.length;
        if (steady > k.length && area >= kSnapshotWorth * float(width) * float(height)) {
            if (moved) k.DropKept();
            if (k.length == 0) {
                k.cameraX = cameraX_;
                k.cameraY = cameraY_;
                dx = dy = 0;
            }
            rasteriser_.target = {k.kept.data(), k.keptWidth, k.keptHeight, k.keptWidth};
            rasteriser_.originX = rasteriser_.originY = k.margin;
            RunOwn(k.length, steady, true);
            k.keptCommands.AssignPrefix(frame_, steady);
            k.length = steady;
        }
    } else {
        k.DropKept();
    }
    rasteriser_.target = screen;
    rasteriser_.originX = rasteriser_.originY = 0;
    // Nothing under an opaque cover of the whole screen shows.
    int from = shortcuts ? FirstShown() : 0;
    if (from > k.length) {
        RunOwn(from, count, true);
    } else {
        Show(k, screen, dx, dy);
        RunOwn(k.length, count, shortcuts);
    }
    std::swap(frame_, last_);
    ++k.frame;
    k.DropUnused();
}

void Renderer::Show(const FrameCache& k, const PixelRect& screen, int dx, int dy) {
    if (k.length == 0) return;
    const uint32_t* from = k.kept.data() + size_t(k.margin - dy) * k.keptWidth + (k.margin - dx);
    for (int y = 0; y < screen.height; ++y)
        std::copy_n(from + size_t(y) * k.keptWidth, screen.width,
                    screen.data + size_t(y) * screen.pitch);
}

bool Renderer::OpaqueRect(const DrawCommand& c, int& x0, int& y0, int& x1, int& y1) const {
    // In whole pixels, as a rectangle is drawn.
    auto box = [&](float x, float y, float w, float h) {
        x0 = int(std::floor(x));
        y0 = int(std::floor(y));
        x1 = x0 + int(w);
        y1 = y0 + int(h);
        return true;
    };
    if (c.kind == DrawCommand::Kind::Copy)
        return c.color[3] == 255 && c.source->opaque() &&
               box(c.dst[0], c.dst[1], c.dst[2], c.dst[3]);
    if (c.kind != DrawCommand::Kind::Geometry || c.vertexCount != 4 || c.indexCount != 6)
        return false;
    // An upright rectangle in one colour: every corner on the box of the four.
    const SDL_Vertex* v = &frame_.vertices[c.firstVertex];
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, v[k].position.x);
        maxX = std::max(maxX, v[k].position.x);
        minY = std::min(minY, v[k].position.y);
        maxY = std::max(maxY, v[k].position.y);
    }
    bool upright = v[0].color.a == 255 && (!c.source || c.source->opaque());
    for (int k = 0; k < 4; ++k)
        upright = upright && (v[k].position.x == minX || v[k].position.x == maxX) &&
                  (v[k].position.y == minY || v[k].position.y == maxY) &&
                  std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) == 0;
    return upright && box(minX, minY, maxX - minX, maxY - minY);
}

int Renderer::FirstShown() const {
    int last = 0;
    // Bands across the whole width, which together may hide the clear.
    constexpr int kBands = 16;
    std::pair<int, int> bands[kBands];
    int n = 0;
    for (int i = 1; i < int(frame_.commands.size()); ++i) {
        int x0, y0, x1, y1;
        if (!OpaqueRect(frame_.commands[i], x0, y0, x1, y1) || x0 > 0 || x1 < width) continue;
        if (y0 <= 0 && y1 >= height) last = i;
        if (n < kBands) bands[n++] = {y0, y1};
    }
    if (last > 0) return last;
    std::sort(bands, bands + n);
    int covered = 0;
    for (int i = 0; i < n && bands[i].first <= covered; ++i)
        covered = std::max(covered, bands[i].second);
    return covered >= height ? 1 : 0;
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
    // SDL's y runs down from the top; the world's runs up. The camera's part is a whole number
    // added last, so that a thing at rest moves by exactly that when the camera does.
    return {world.x * pixelsPerUnit_ + originX_, originY_ - world.y * pixelsPerUnit_};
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
    pixelsPerUnit_ = camera.pixelsPerUnit();
    cameraX_ = int(std::lround(eye.x * pixelsPerUnit_));
    cameraY_ = int(std::lround(eye.y * pixelsPerUnit_));
    originX_ = float(width) * 0.5f - float(cameraX_);
    originY_ = float(height) * 0.5f + float(cameraY_);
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
    clipper_.ClearMasks();
    for (const SpriteMask* m : masks_) {
        if (m->points.size() < 3 || !Drawn(*m)) continue;
        clipper_.BeginMask();
        for (const Vec2& p : m->points)
            clipper_.AddPoint(ToPixels(m->object->TransformPoint(p).xy()));
        clipper_.EndMask();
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
    SDL_Texture* handle = nullptr;
    if (!Usable(*r.sprite->texture, handle)) return;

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
    clipper_.pool.clear();
    clipper_.pieces.clear();
    for (int i = 0; i < 4; ++i)
        clipper_.pool.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y});
    clipper_.pieces.push_back({0, 4});
    bool clipped = r.maskInteraction == MaskInteraction::VisibleOutsideMask &&
                   clipper_.Subtract(minX, minY, maxX, maxY);
    if (!clipped && DrawUpright(r, corners, color)) return;
    if (!clipped) {
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {{corners[i].x, corners[i].y}, color, {uvs[i].x, uvs[i].y}};
        Geometry(r.sprite->texture.get(), quad, 4, kQuad, 6);
        return;
    }
    if (clipper_.pieces.empty()) return;
    if (clipper_.pieces.size() > 1) clipper_.Weld();

    // Each fragment is fanned from its centre rather than from a corner: welded edges carry
    // points in a line, and a fan from a corner would make slivers that the rasteriser's vertex
    // snapping turns into stray pixels.
    size_t count = clipper_.pool.size() + clipper_.pieces.size();
    if (vertices_.size() < count) vertices_.resize(count);
    for (size_t i = 0; i < clipper_.pool.size(); ++i) {
        const MaskClipper::ClipVertex& v = clipper_.pool[i];
        vertices_[i] = {{v.x, v.y}, color, {v.u, v.v}};
    }
    indices_.clear();
    int centre = static_cast<int>(clipper_.pool.size());
    for (const MaskClipper::Piece& p : clipper_.pieces) {
        MaskClipper::ClipVertex mid{0, 0, 0, 0};
        for (int i = 0; i < p.count; ++i) {
            const MaskClipper::ClipVertex& v = clipper_.pool[p.first + i];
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

void Renderer::DrawMesh(const MeshRenderer& r) {
    const Mesh& mesh = r.mesh;
    size_t n = mesh.vertices.size();
    int indexCount = static_cast<int>(mesh.triangles.size() / 3 * 3);
    if (n == 0 || indexCount == 0 || r.color.a <= 0) return;
    SDL_Texture* handle = nullptr;
    bool texture = r.texture != nullptr;
    if (texture && (!Usable(*r.texture, handle) || mesh.uv.size() < n)) return;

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
