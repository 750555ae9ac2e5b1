// The browser's side of the renderer: the software renderer's frames onto the page's canvas, and
// whether the browser's WebGL is worth drawing with.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "core/Log.h"
#include "core/RenderDevice.h"

// clang-format off
// Rows [top, bottom) of the opaque RGBA frame at pixels onto the page's canvas. The image is a
// view of the program's memory, made again when that memory has grown (which moves it).
EM_JS(void, PutRows, (const void* pixels, int w, int h, int top, int bottom), {
    var canvas = Module['canvas'];
    var put = Module.framePut;
    if (!put || put.canvas !== canvas || put.buffer !== HEAPU8.buffer || put.pixels !== pixels ||
        put.image.width !== w || put.image.height !== h) {
        var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4);
        put = Module.framePut = {canvas: canvas, context: canvas.getContext('2d', {alpha: false}),
                                 buffer: HEAPU8.buffer, pixels: pixels, image: new ImageData(data, w, h)};
    }
    put.context.putImageData(put.image, 0, 0, 0, top, w, bottom - top);
});

// 1 when the canvas has lost what it showed since the last call (and on the first): setting its
// size clears it, even to the size it has, and a browser may drop a hidden page's canvas.
EM_JS(int, CanvasCleared, (), {
    var canvas = Module['canvas'];
    var watch = Module.canvasWatch;
    if (!watch || watch.canvas !== canvas) {
        watch = Module.canvasWatch = {canvas: canvas, cleared: true};
        var clear = function () { watch.cleared = true; };
        new MutationObserver(clear).observe(canvas, {attributes: true, attributeFilter: ['width', 'height']});
        canvas.addEventListener('contextrestored', clear);
    }
    var cleared = watch.cleared;
    watch.cleared = false;
    return cleared ? 1 : 0;
});

// 1 when WebGL is missing or drawn by the CPU (SwiftShader, llvmpipe): there the software
// renderer's frames are the cheaper ones. A browser that hides the GPU's name has a GPU.
EM_JS(int, WebGlOnCpu, (), {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 1;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software Rasterizer/i.test(name) ? 1 : 0;
});
// clang-format on

namespace sq {

namespace {

// The frame's alpha byte is not shown; the canvas's must be opaque.
constexpr uint32_t kOpaque = 0xff000000u;
// Changed rows this close together go onto the canvas in one piece.
constexpr int kRowGap = 16;

// Copies one row of n pixels over what the canvas shows when its colours differ; true if so.
bool CopyChangedRow(const uint32_t* from, uint32_t* to, int n) {
    int i = 0;
    while (i < n && ((from[i] ^ to[i]) & ~kOpaque) == 0) ++i;
    if (i == n) return false;
    for (; i < n; ++i) to[i] = from[i] | kOpaque;
    return true;
}

}  // namespace

bool WebGlDrawnByCpu() {
    return WebGlOnCpu() != 0;
}

// In a browser SDL's own software window draws at CSS pixels, a third of a phone's in each
// direction. The software renderer draws on a surface of the canvas's device pixels instead, and
// puts what changed of each frame on the canvas; SDL keeps the canvas at the page's size times
// the pixel ratio.
bool RenderDevice::OpenCanvas(std::string& error) {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    if (surface_ && w == width && h == height) return true;
    if (!OpenSurface(w, h, SDL_PIXELFORMAT_XBGR8888, "cannot draw on the page", error))
        return false;
    // A canvas that changes size is cleared to opaque black.
    shown_.assign(size_t(w) * size_t(h), kOpaque);
    Log::Line("renderer: software, on the page's canvas");
    return true;
}

void RenderDevice::PutOnCanvas() {
    SDL_RenderFlush(sdl);
    bool whole = CanvasCleared() != 0;
    const auto* rows = static_cast<const uint8_t*>(surface_->pixels);
    int first = -1, last = -1;  // the changed rows gathered for one put
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(rows + size_t(y) * surface_->pitch);
        if (!CopyChangedRow(from, &shown_[size_t(y) * width], width) || whole) continue;
        if (first >= 0 && y - last > kRowGap) {
            PutRows(shown_.data(), width, height, first, last + 1);
            first = -1;
        }
        if (first < 0) first = y;
        last = y;
    }
    if (whole) {
        PutRows(shown_.data(), width, height, 0, height);
    } else if (first >= 0) {
        PutRows(shown_.data(), width, height, first, last + 1);
    }
}

}  // namespace sq
#endif
