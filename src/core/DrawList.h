#pragma once
// A frame's draw calls as recorded, in order, with the vertices and indices they point at. The
// renderer records a frame whole before it draws any of it, so that it can tell which start of
// the frame repeats the last one.
#include <cstdint>
#include <vector>

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;

namespace sq {

class Texture;

struct DrawCommand {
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
    // Two calls are the same when every field and the vertices and indices they point at are.
    bool operator==(const DrawCommand&) const = default;
};

class DrawList {
public:
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear();
    // On a screen of this size, for the area each call may touch.
    void AddClear(const SDL_Color& color, int width, int height);
    void AddGeometry(Texture* texture, SDL_Texture* handle, const SDL_Vertex* v, int vertexCount,
                     const int* i, int indexCount, int width, int height);
    void AddCopy(Texture& texture, SDL_Texture* handle, const SDL_Rect& src, const SDL_FRect& dst,
                 int flip, const SDL_Color& color, int width, int height);
    // How many calls at the start of this list repeat the other's, with the other's moved by
    // (dx, dy) whole pixels: every position exactly that far on, all else the same.
    int RepeatedPrefix(const DrawList& other, int dx = 0, int dy = 0) const;
    // This list made the first n calls of the other.
    void AssignPrefix(const DrawList& other, int n);
};

}  // namespace sq
