#pragma once
// Where frames are drawn: an SDL renderer on a window, on an offscreen surface (headless), or on
// the page's canvas in a browser. It says whether the CPU draws the frames and, if so, which
// pixels to draw them on; the drawing itself is the renderer's.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/Rasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace sq {

// Which SDL renderer a window gets. Automatic takes the GPU's unless the GPU interface is itself
// drawn by the CPU (llvmpipe and the like), where SDL's software renderer is faster.
enum class RendererChoice { Automatic, Software, Accelerated };

#ifdef __EMSCRIPTEN__
// Whether the browser's WebGL is missing or drawn by the CPU (SwiftShader, llvmpipe); asked on a
// canvas of its own, since the page's canvas takes only one kind of context. In WebCanvas.cpp.
bool WebGlDrawnByCpu();
#endif

class RenderDevice {
public:
    RenderDevice() = default;
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The software renderer on an offscreen RGBA surface of w x h pixels.
    bool InitHeadless(int w, int h, std::string& error);
    // A resizable, high-DPI window with this title and the renderer chosen (accelerated ones with
    // vsync; Automatic falls back to software). Fails with a message when there is no display, or
    // no accelerated renderer when that was asked for.
    bool InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                    std::string& error);
    // Re-reads the output size; true when it changed (every kept frame is then stale).
    bool Resize();
    // The frame drawn so far onto the screen: presented in a window, put on the page's canvas in
    // a browser, finished on the surface headless.
    void Show();
    // The current frame, top row first. False without a renderer.
    bool ReadPixels(Image& out);
    void Shutdown();

    // The pixels the CPU draws this frame on, in bgr order or not; false on a GPU renderer or a
    // surface format the rasteriser does not speak.
    bool Target(PixelRect& pixels, bool& bgr) const;

    SDL_Renderer* sdl = nullptr;
    // Null headless. In a browser the renderer draws on a surface of its own, not on the window.
    SDL_Window* window = nullptr;
    int width = 1080;  // output size in pixels
    int height = 1920;
    // Whether the CPU draws the frames (the software renderer), so that the renderer's kept
    // frames and its own rasteriser pay off.
    bool software = false;

private:
    // The software renderer on a new surface of w x h pixels in that format, in place of the
    // renderer and surface before; failure names what could not be made.
    bool OpenSurface(int w, int h, uint32_t format, const char* failure, std::string& error);
#ifdef __EMSCRIPTEN__
    // In src/core/WebCanvas.cpp: the browser's side of the software renderer.
    bool OpenCanvas(std::string& error);
    void PutOnCanvas();
    // What the page's canvas shows, opaque, for putting only the rows that change.
    std::vector<uint32_t> shown_;
#endif
    SDL_Surface* surface_ = nullptr;  // headless, and the page's in a browser
    bool videoInited_ = false;
};

}  // namespace sq
