/*
 * Records draw calls into three arrays and compares two recordings from their start. A geometry
 * command holds offsets into the shared vertex and index arrays rather than pointers, so it stays
 * correct when those arrays grow. RepeatedPrefix counts the leading calls that match another list,
 * and AssignPrefix copies such a leading run with the vertices and indices it uses. The three
 * arrays are cleared together because the offsets only mean something against the arrays they were
 * recorded with.
 */
#include "core/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "core/Texture.h"

namespace sq {

namespace {
void SetColor(DrawCommand& c, const SDL_Color& color) {
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    std::copy(rgba, rgba + 4, c.color);
}

// Clips the box to the screen before measuring: x from -10 to 30 and y from 0 to 20 on a 100 by
// 100 screen gives 30 * 20 = 600. Both sides are tested because two negative extents would
// multiply to a positive area.
float Area(float minX, float minY, float maxX, float maxY, int width, int height) {
    float w = std::min(maxX, float(width)) - std::max(minX, 0.0f);
    float h = std::min(maxY, float(height)) - std::max(minY, 0.0f);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

void DrawList::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

void DrawList::AddClear(const SDL_Color& color, int width, int height) {
    DrawCommand& c = commands.emplace_back();
    SetColor(c, color);
    c.area = float(width) * float(height);
}

void DrawList::AddGeometry(Texture* texture, SDL_Texture* handle, const SDL_Vertex* v,
                           int vertexCount, const int* i, int indexCount, int width, int height) {
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawCommand::Kind::Geometry;
    c.source = texture;
    c.texture = handle;
    c.serial = texture ? texture->serial() : 0;
    // Both offsets are read before the inserts below, while the array sizes still mark where this
    // call's data will begin.
    c.firstVertex = static_cast<int>(vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices.size());
    c.indexCount = indexCount;
    vertices.insert(vertices.end(), v, v + vertexCount);
    // Indices are stored unshifted, so they count from this call's first vertex, not from the
    // start of `vertices`.
    indices.insert(indices.end(), i, i + indexCount);
    // The bounds start inside out, so a call without vertices gets an area of 0.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < vertexCount; ++k) {
        minX = std::min(minX, v[k].position.x);
        minY = std::min(minY, v[k].position.y);
        maxX = std::max(maxX, v[k].position.x);
        maxY = std::max(maxY, v[k].position.y);
    }
    c.area = Area(minX, minY, maxX, maxY, width, height);
}

void DrawList::AddCopy(Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                       const SDL_FRect& dst, int flip, const SDL_Color& color, int width,
                       int height) {
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawCommand::Kind::Copy;
    c.source = &texture;
    c.texture = handle;
    c.serial = texture.serial();
    const int from[4] = {src.x, src.y, src.w, src.h};
    const float to[4] = {dst.x, dst.y, dst.w, dst.h};
    std::copy(from, from + 4, c.src);
    std::copy(to, to + 4, c.dst);
    SetColor(c, color);
    c.flip = flip;
    c.area = Area(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, width, height);
}

namespace {
// Exactly d on: float differences are exact in double, so no rounding hides a stray bit.
bool MovedBy(float from, float to, int d) {
    return double(to) - double(from) == double(d);
}

// The vertices v are the vertices w moved by (dx, dy), in colour and texel the same.
bool SameMoved(const SDL_Vertex* v, const SDL_Vertex* w, int n, int dx, int dy) {
    for (int k = 0; k < n; ++k) {
        const SDL_Color &a = v[k].color, &b = w[k].color;
        if (!MovedBy(w[k].position.x, v[k].position.x, dx) ||
            !MovedBy(w[k].position.y, v[k].position.y, dy) || a.r != b.r || a.g != b.g ||
            a.b != b.b || a.a != b.a || v[k].tex_coord.x != w[k].tex_coord.x ||
            v[k].tex_coord.y != w[k].tex_coord.y)
            return false;
    }
    return true;
}
}  // namespace

int DrawList::RepeatedPrefix(const DrawList& other, int dx, int dy) const {
    size_t n = std::min(commands.size(), other.commands.size());
    size_t i = 0;
    for (; i < n; ++i) {
        const DrawCommand& c = commands[i];
        // A copy, so that the fields allowed to differ can be overwritten before the comparison of
        // all fields. With dx = 3, a copy at x = 10 must now be at exactly 13; its size must not
        // change.
        DrawCommand o = other.commands[i];
        if (o.kind == DrawCommand::Kind::Copy) {
            if (!MovedBy(o.dst[0], c.dst[0], dx) || !MovedBy(o.dst[1], c.dst[1], dy)) break;
            o.dst[0] = c.dst[0];
            o.dst[1] = c.dst[1];
        }
        o.area = c.area;  // how much of it is on the screen changes as it moves
        if (!(c == o)) break;
        // Equal calls so far put their vertices and indices at the same places in both.
        if (c.vertexCount > 0 && !SameMoved(&vertices[c.firstVertex],
                                            &other.vertices[c.firstVertex], c.vertexCount, dx, dy))
            break;
        if (c.indexCount > 0 && std::memcmp(&indices[c.firstIndex], &other.indices[c.firstIndex],
                                            sizeof(int) * c.indexCount) != 0)
            break;
    }
    return static_cast<int>(i);
}

// Needs n between 0 and the other list's command count, and a list other than this one.
void DrawList::AssignPrefix(const DrawList& other, int n) {
    commands.assign(other.commands.begin(), other.commands.begin() + n);
    size_t vertexEnd = 0, indexEnd = 0;
    for (const DrawCommand& c : commands) {
        // Clear and Copy calls leave both offset and count at 0 and so add nothing. Two geometry
        // calls of 4 vertices each end at 4 and 8, so 8 vertices are kept. Copying from the front
        // keeps every offset valid.
        vertexEnd = std::max(vertexEnd, size_t(c.firstVertex + c.vertexCount));
        indexEnd = std::max(indexEnd, size_t(c.firstIndex + c.indexCount));
    }
    vertices.assign(other.vertices.begin(), other.vertices.begin() + long(vertexEnd));
    indices.assign(other.indices.begin(), other.indices.begin() + long(indexEnd));
}

}  // namespace sq
