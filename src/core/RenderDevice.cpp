#include "core/RenderDevice.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "core/Log.h"
#include "core/Texture.h"

namespace sq {

namespace {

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

RenderDevice::~RenderDevice() {
    Shutdown();
}

bool RenderDevice::InitHeadless(int w, int h, std::string& error) {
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
    return OpenSurface(w, h, SDL_PIXELFORMAT_RGBA32, "cannot make the offscreen renderer", error);
}

bool RenderDevice::OpenSurface(int w, int h, uint32_t format, const char* failure,
                               std::string& error) {
    if (sdl) {
        SDL_DestroyRenderer(sdl);  // frees every texture made for it
        Texture::RendererDestroyed();
        sdl = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (surface_) sdl = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl) {
        error = std::string("renderer: ") + failure + ": " + SDL_GetError();
        Shutdown();
        return false;
    }
    software = true;
    width = w;
    height = h;
    return true;
}

bool RenderDevice::InitWindow(const std::string& title, int w, int h, RendererChoice choice,
                              std::string& error) {
    Shutdown();
    if (choice == RendererChoice::Automatic && GpuDrawnByCpu()) choice = RendererChoice::Software;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("renderer: no display (") + SDL_GetError() + ")";
        return false;
    }
    videoInited_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window && choice != RendererChoice::Software) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
#ifdef __EMSCRIPTEN__
    if (window && !sdl && choice != RendererChoice::Accelerated) return OpenCanvas(error);
#endif
    if (window && !sdl && choice != RendererChoice::Accelerated) {
        // SDL would otherwise show the software frame through an OpenGL texture on X11, which on
        // a CPU-drawn OpenGL costs as much again as drawing the frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        error = !window                                 ? "renderer: cannot open a window: "
                : choice == RendererChoice::Accelerated ? "renderer: no accelerated renderer: "
                                                        : "renderer: cannot make a renderer: ";
        error += SDL_GetError();
        Shutdown();
        return false;
    }
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    Log::Line(std::string("renderer: ") + (info.name ? info.name : "?"));
    Resize();
    return true;
}

bool RenderDevice::Resize() {
    if (!window || !sdl) return false;
    int w = width, h = height;
#ifdef __EMSCRIPTEN__
    if (surface_) {
        std::string error;
        if (!OpenCanvas(error)) Log::Line(error);
        return w != width || h != height;
    }
#endif
    SDL_GetRendererOutputSize(sdl, &width, &height);
    return w != width || h != height;
}

void RenderDevice::Shutdown() {
    if (sdl) {
        SDL_DestroyRenderer(sdl);  // frees every texture made for it
        Texture::RendererDestroyed();
        sdl = nullptr;
    }
    software = false;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInited_ = false;
}

bool RenderDevice::ReadPixels(Image& out) {
    if (!sdl) return false;
    SDL_RenderFlush(sdl);
    if (out.width != width || out.height != height) out = Image(width, height);
    return SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) ==
           0;
}

void RenderDevice::Show() {
    if (!sdl) return;
#ifdef __EMSCRIPTEN__
    if (window && surface_) return PutOnCanvas();
#endif
    if (window)
        SDL_RenderPresent(sdl);
    else
        SDL_RenderFlush(sdl);
}

bool RenderDevice::Target(PixelRect& pixels, bool& bgr) const {
    if (!software) return false;
    // The software renderer of a window draws on the window's surface.
    SDL_Surface* s = surface_ ? surface_ : SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    switch (s->format->format) {
        case SDL_PIXELFORMAT_RGBA32:
        case SDL_PIXELFORMAT_XBGR8888:
            bgr = false;
            break;
        case SDL_PIXELFORMAT_BGRA32:
        case SDL_PIXELFORMAT_RGB888:
            bgr = true;
            break;
        default:
            return false;
    }
    pixels = {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    return true;
}

}  // namespace sq
