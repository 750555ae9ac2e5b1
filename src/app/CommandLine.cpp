/*
 * Turns the argument list into Options in a single pass from left to right, and builds the help
 * text. Parsing stops at the first bad argument and returns a message, leaving in opt whatever was
 * stored before it, so opt should be used only when the result is empty. When an option is
 * repeated, the later value replaces the earlier one. The window size is settled after the pass
 * because its default depends on another option.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "app/Product.h"
#include "base/Names.h"
#include "core/CharConv.h"
#include "core/Quote.h"

namespace sq {

namespace {

// The number must fill the whole text. For "12x" parsing stops at the x, so end falls short of the
// text's end and the result is false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Sane ranges: a frame time below 0.1 ms would make ten seconds of game time a hundred thousand
// frames, and a run of more frames than a day at 60 a second is a typo.
constexpr float kMinDt = 1e-4f, kMaxDt = 1;
// Comes to 5184000, a figure that Usage also spells out as text; change both together.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not wholly a number. Each side must be from 1 to 16384. A failure can leave w already changed,
// as "540x" does, so callers must discard the sizes when this returns false.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), w) &&
           ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string Usage() {
    const std::string name = kProductName;
    // The 8 covers the seven characters of "usage: " and the space after the name, so continuation
    // lines start under the first bracket. A six-letter name gives 14 spaces.
    const std::string indent(name.size() + 8, ' ');
    return "usage: " + name +
           " [--data-dir DIR] [--scene NAME] [--window WxH] [--headless] [--frames N]\n" + indent +
           "[--dt S] [--seed N] [--play FILE] [--record FILE] [--screenshot FILE]\n" + indent +
           "[--log FILE] [--renderer software|accelerated] [--boot-debug] [--ads MODE]\n" + indent +
           "[--help]\n"
           "  --data-dir DIR     where prefs.db and the user data live (default: the platform's)\n"
           "  --scene NAME       the scene the boot ends in (default " +
           GameSettings{}.mainScene +
           "); a level opens through\n"
           "                     the menu\n"
           "  --window WxH       window or headless surface size in pixels\n"
           "                     (default 540x960 in a window, 1080x1920 headless)\n"
           "  --headless         no window and no audio device; runs as fast as it can\n"
           "  --frames N         run N frames (at most 5184000, a day at 60 a second), then exit\n"
           "  --dt S             fixed frame time of a headless run, 0.0001 to 1 (default 1/60 s)\n"
           "  --seed N           seed of the game's random source (default 1)\n"
           "  --play FILE        play an input script; a headless run ends with it\n"
           "  --record FILE      write the input of this run as an input script\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --log FILE         copy every log line to FILE\n"
           "  --renderer KIND    a window's renderer: software or accelerated (default: the\n"
           "                     GPU's, unless the GPU interface is drawn by the CPU)\n"

           "  --boot-debug       the boot waits for its button and shows its messages\n"
           "  --ads MODE         the house ads: ok (default), off, init-fail, load-fail,\n"
           "                     show-fail, or slow (every answer a few seconds late)\n";
}

std::string ParseCommandLine(int argc, const char* const* argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. It accepts whatever comes next, even text that starts with dashes,
        // and returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still returns its
            // error.
            opt.help = true;
        } else if (arg == "--headless") {
            opt.headless = true;
        } else if (arg == "--boot-debug") {
            opt.game.bootDebug = true;
        } else if (arg == "--data-dir" || arg == "--scene" || arg == "--play" ||
                   arg == "--record" || arg == "--screenshot" || arg == "--log") {
            // An empty value is refused because empty already has a meaning in Options: for
            // dataDir it selects the platform's folder. value(v) has to come first, since it fills
            // v.
            if (!value(v) || v.empty()) return arg + " needs a value";
            if (arg == "--data-dir") opt.dataDir = v;
            // Every run boots first; a boot that ended in the boot would start over for ever.
            if (arg == "--scene" && v == SceneName::Boot)
                return "--scene cannot be the boot itself, which every run starts with";
            if (arg == "--scene") opt.game.mainScene = v;
            if (arg == "--play") opt.play = v;
            if (arg == "--record") opt.record = v;
            if (arg == "--screenshot") opt.screenshot = v;
            if (arg == "--log") opt.log = v;
        } else if (arg == "--renderer") {
            if (!value(v) || (v != "software" && v != "accelerated"))
                return "--renderer needs software or accelerated";
            opt.renderer = v == "software" ? RendererChoice::Software : RendererChoice::Accelerated;
        } else if (arg == "--ads") {
            if (!value(v) || !ParseAdsMode(v, opt.game.ads))
                return "--ads needs ok, off, init-fail, load-fail, show-fail or slow";
        } else if (arg == "--window") {
            // ParseSize rejects zero, so a width of 0 after the loop can only mean that no size
            // was given.
            if (!value(v) || !ParseSize(v, opt.width, opt.height))
                return "--window needs a size such as 540x960";
        } else if (arg == "--frames") {
            // Negative counts are refused, which keeps the default of -1, meaning no count given,
            // from being typed in. Zero is accepted.
            if (!value(v) || !ParseNumber(std::string_view(v), opt.frames) || opt.frames < 0 ||
                opt.frames > kMaxFrames)
                return "--frames needs a whole number of frames from 0 to " +
                       std::to_string(kMaxFrames);
        } else if (arg == "--dt") {
            // The range test is written as a negated "inside" check so that NaN is refused too:
            // its comparisons are all false, so a test for "below or above" would let it through.
            if (!value(v) || !ParseNumber(std::string_view(v), opt.dt) ||
                !(opt.dt >= kMinDt && opt.dt <= kMaxDt))
                return "--dt needs seconds from 0.0001 to 1, such as 0.0166667";
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(std::string_view(v), opt.seed))
                return "--seed needs a whole number, 0 or more";
        } else {
            return "unknown argument " + Quote(arg);
        }
    }
    // Done after the loop because --headless may follow --window or stand alone. Testing the width
    // is enough, as ParseSize sets both sides. With neither option the size is 540x960; --headless
    // alone gives 1080x1920, and an explicit 800x600 is kept in both modes.
    if (opt.width == 0) {
        opt.width = opt.headless ? 1080 : 540;
        opt.height = opt.headless ? 1920 : 960;
    }
    return "";
}

}  // namespace sq
