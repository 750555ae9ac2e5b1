#pragma once
// What the software path keeps between frames so as not to draw the same pixels again: the
// frame's unchanged start drawn once, and textures already stretched to the sizes they are drawn
// at.
#include <climits>
#include <cstdint>
#include <vector>

#include "core/DrawList.h"
#include "core/Rasteriser.h"

namespace sq {

class FrameCache {
public:
    // The kept start of the frame: frame pixels with the first `length` commands drawn, `margin`
    // pixels more on every side than the screen, so that while the camera shakes the world
    // drawn there is copied at its offset instead of drawn again. keptWidth and keptHeight
    // include the margins.
    std::vector<uint32_t> kept;
    int keptWidth = 0, keptHeight = 0;
    int margin = 0;
    int length = 0;
    // Those commands as they were drawn, and the camera, in whole pixels, they were drawn for.
    DrawList keptCommands;
    int cameraX = 0, cameraY = 0;

    // How many commands at the start have repeated the frame before over each of the last frames.
    // A fresh screen has seen nothing change: its first frames (the boot's) are kept at once,
    // for about what drawing them on the screen costs.
    static constexpr int kSteadyFrames = 3;
    int repeats[kSteadyFrames] = {INT_MAX, INT_MAX, INT_MAX};

    // The copy's texels stretched to its size on the screen, made the first time that size is
    // asked for; a large one only the second time (null the first: draw it as it is stretched).
    // texels is a rectangle of the texture with that serial.
    const PixelRect* Stretched(uint64_t serial, const PixelRect& texels, int w, int h,
                               Rasteriser& r);
    int frame = 0;  // the frame being drawn
    // Pixels the large stretches kept may hold in all (the backdrop's and the sky's, say); set
    // from the screen's size.
    int64_t largeBudget = 0;
    // Frees stretched copies not used lately: those drawn into the kept start among them.
    void DropUnused();
    void DropKept();
    void Clear();
    // Sizes the kept pixels for a screen of w x h, forgetting what they held if that changes.
    void Fit(int w, int h);

private:
    struct Scaled {
        uint64_t serial;       // the source texture's
        const uint32_t* from;  // its rectangle
        int fromW, fromH;
        int w, h;
        std::vector<uint32_t> texels;
        PixelRect rect;
        int lastUsed;  // frame number
        bool kept;     // asked for in more than one frame
    };

    int64_t LargeKept() const;
    std::vector<Scaled> scaled_;
};

}  // namespace sq
