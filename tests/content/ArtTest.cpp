/*
 * Checks the painted sprites and generated sounds against rules that hold for whole sets:
 * repeatable bytes, complete and unique names, clear edges, overlapping tiles, soft crumbs,
 * readable text and clean sound ends. The tests read the shared art and sound lists and leave them
 * unchanged. The second half is a small software renderer for looking at the art by eye. Its label
 * and sprite drawing helpers fill in-memory images, from which the last test writes contact sheets
 * and a mock level frame as PNG files, but only when an environment variable names a folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "content/Art.h"
#include "content/Paint.h"
#include "content/Sounds.h"
#include "core/Png.h"

namespace sq {
namespace {

// Folds all sprites into one number, byte by byte, with an xor followed by a multiplication that
// wraps at 64 bits. The result depends on the order of the sprites as well as on their contents.
uint64_t Hash(const std::vector<SpriteArt>& sprites) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    };
    for (const SpriteArt& s : sprites) {
        add(s.name.data(), s.name.size());
        // Sizes, pivot and scale go in as raw memory, so the hash depends on the machine's byte
        // order. That is fine for comparing two results within one run, but the number must not be
        // stored as a reference value.
        add(&s.image.width, sizeof s.image.width);
        add(&s.image.height, sizeof s.image.height);
        add(&s.pivot, sizeof s.pivot);
        add(&s.pixelsPerUnit, sizeof s.pixelsPerUnit);
        add(s.image.rgba.data(), s.image.rgba.size());
    }
    return h;
}

TEST(ArtTest, PaintsTheSameBytesEveryTime) {
    // Only the hashes are compared, so a failure tells that some byte differs but not in which
    // sprite.
    EXPECT_EQ(Hash(BuildGameArt()), Hash(GameArt()));
}

TEST(ArtTest, EverySpriteHasOpaquePixelsAndAPivotInside) {
    for (const SpriteArt& s : GameArt()) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.image.width, 0);
        ASSERT_GT(s.image.height, 0);
        // The product is widened before multiplying, and the check also guarantees that the alpha
        // scan below covers whole pixels of four bytes.
        ASSERT_EQ(s.image.rgba.size(), static_cast<size_t>(s.image.width) * s.image.height * 4);
        bool opaque = false;
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the stride of 4. One
        // pixel above 200 is enough and ends the scan.
        for (size_t i = 3; i < s.image.rgba.size() && !opaque; i += 4)
            opaque = s.image.rgba[i] > 200;
        EXPECT_TRUE(opaque);
        // The pivot is a fraction of the image's size, so 0 and 1 are its edges.
        EXPECT_GE(s.pivot.x, 0);
        EXPECT_LE(s.pivot.x, 1);
        EXPECT_GE(s.pivot.y, 0);
        EXPECT_LE(s.pivot.y, 1);
        EXPECT_GT(s.pixelsPerUnit, 0);
    }
}

// A sprite drawn at any scale shows a box wherever its paint reaches its image's edge: every
// sprite leaves its outermost pixels clear, except those meant to fill their whole image (tiles,
// the pore textures and the looks made from them, UI art drawn into its rectangle).
TEST(ArtTest, NoSpriteIsCutOffAtItsEdges) {
    using namespace art;
    // A new sprite that fills its image has to be added here unless its name starts with one of
    // the two prefixes tested below.
    const std::set<std::string_view> whole = {kSky,
                                              kBackdrop,
                                              kGroundA,
                                              kGroundB,
                                              kPoreSkinPimple,
                                              kPoreSkinBlackhead,
                                              kPoreSkinHair,
                                              kPimpleStatic,
                                              kBlackheadStatic,
                                              kHairPoreStatic,
                                              kFlatheadPore,
                                              kPlugSkin,
                                              kStripBody,
                                              kStripBottom,
                                              kStripMask,
                                              kUiFade,
                                              kUiAdBack};
    for (const SpriteArt& s : GameArt()) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test.
        if (whole.contains(s.name) || s.name.rfind("Ui", 0) == 0 || s.name.rfind("Icon", 0) == 0)
            continue;
        int w = s.image.width, h = s.image.height, worst = 0;
        auto alpha = [&](int x, int y) { return s.image.rgba[(size_t(y) * w + x) * 4 + 3]; };
        for (int x = 0; x < w; ++x)
            worst = std::max({worst, int(alpha(x, 0)), int(alpha(x, h - 1))});
        for (int y = 0; y < h; ++y)
            worst = std::max({worst, int(alpha(0, y)), int(alpha(w - 1, y))});
        // The highest alpha on the border must be exactly 0; a single faint pixel of alpha 1 fails
        // the sprite.
        EXPECT_EQ(worst, 0) << s.name << " is cut off at its edge";
    }
}

TEST(ArtTest, NamesAreUniqueAndCoverEveryListedSprite) {
    std::set<std::string> names;
    // Insertion reports false for a name already in the set, so duplicates show up here by name.
    for (const SpriteArt& s : GameArt()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
    using namespace art;
    std::vector<std::string> expected;
    for (std::string_view n : {kSky,
                               kBackdrop,
                               kGroundA,
                               kGroundB,
                               kPoreSkinPimple,
                               kPoreSkinBlackhead,
                               kPlugSkin,
                               kPoreSkinHair,
                               kPimpleStatic,
                               kPimpleHead,
                               kPimpleShine,
                               kPimpleHole,
                               kPimpleEmptied,
                               kBlackheadStatic,
                               kBlackheadFilling,
                               kBlackheadOpening0,
                               kBlackheadOpening1,
                               kBlackheadHole,
                               kBlackheadEmptied,
                               kHairPoreStatic,
                               kHairOpening,
                               kHairRoot,
                               kHairSegment,
                               kHairTip,
                               kFlatheadPore,
                               kFlatheadHole,
                               kStripBody,
                               kStripBottom,
                               kStripMask,
                               kStripTab,
                               kVacuum,
                               kVacuumRedness,
                               kTutorialHand,
                               kUiPanel,
                               kUiPanelSmall,
                               kUiBar,
                               kUiButton,
                               kUiButtonAlt,
                               kUiButtonRound,
                               kUiFade,
                               kUiAdBack,
                               kUiAdPlate,
                               kUiProgressBack,
                               kUiProgressFill,
                               kIconSoundOn,
                               kIconSoundOff,
                               kIconOneFinger,
                               kIconTwoFingers,
                               kIconOptions,
                               kIconClose,
                               kIconBack})
        expected.emplace_back(n);
    // Numbered families run from 0 to their count minus one, and the four plug and flat families
    // share one count. Raising a count makes this test demand the new sprites without further
    // edits.
    for (auto [base, count] : {std::pair{kGoo, kGooCount},
                               {kPlugTip, kSectionTypes},
                               {kPlugBody, kSectionTypes},
                               {kFlatTip, kSectionTypes},
                               {kFlatBody, kSectionTypes},
                               {kDirt, kDirtCount},
                               {kPulledHead, kPulledHeadCount}})
        for (int i = 0; i < count; ++i) expected.push_back(ArtName(base, i));
    for (const std::string& n : expected) EXPECT_EQ(names.count(n), 1u) << n;
    // Together with the loop above this makes the match exact in both directions: each expected
    // name exists, and an additional sprite missing from the list makes the sizes differ.
    EXPECT_EQ(names.size(), expected.size());
    // Pins the two-digit number format: index 7 gives 07, not 7.
    EXPECT_EQ(FindArt(ArtName(kGoo, 7)).name, "Goo07");
}

// Tiles laid 8 units apart reach past their step with their neighbour's skin, so where they meet
// they overlap and no pixel between them is left to the clear colour: the outermost column on
// the right is the column the next tile (the same one, or the other ground half) has 8 units on.
TEST(ArtTest, TilesOverlapTheirNeighbourWithItsOwnContent) {
    using namespace art;
    // The ground halves alternate, so both seams are tested, A followed by B and B followed by A.
    for (auto [left, right] : {std::pair{kSky, kSky},
                               {kBackdrop, kBackdrop},
                               {kGroundA, kGroundB},
                               {kGroundB, kGroundA}}) {
        SCOPED_TRACE(std::string(left) + " then " + std::string(right));
        const SpriteArt& a = FindArt(left);
        const SpriteArt& b = FindArt(right);
        // The step in pixels. For example, at 100 pixels per unit a tile 810 wide has a step of
        // 800 and overlaps its neighbour by 10 columns.
        const int step = static_cast<int>(std::lround(8 * a.pixelsPerUnit));
        const int overlap = a.image.width - step;
        // This has to stop the test, because a tile narrower than its step would give a negative
        // column for the neighbour below.
        ASSERT_GE(overlap, 2) << "the tile ends on its step";
        int worst = 0;
        for (int y = 0; y < a.image.height; ++y) {
            // In the 810-pixel example this compares column 809 with the neighbour's column 9,
            // which land on the same place in the world. Rows are paired by the same y, so both
            // tiles need the same height and scale.
            const uint8_t* p = a.image.At(a.image.width - 1, y);
            const uint8_t* q = b.image.At(a.image.width - 1 - step, y);
            if (p[3] < 250 || q[3] < 250) continue;  // the soft top of a ground half
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
        }
        // Each colour channel may differ by up to 6 of 255, so the two skins have to look alike
        // but need not be identical.
        EXPECT_LE(worst, 6);
    }
}

// Crumbs spin and a turned sprite takes the nearest texel: an edge that goes from solid to clear
// in one texel shows as stairs. Walking out from the centre, every crumb fades over a few texels.
TEST(ArtTest, CrumbsFadeOutOverSeveralTexels) {
    for (int type = 0; type < art::kDirtCount; ++type) {
        const Image& img = FindArt(ArtName(art::kDirt, type)).image;
        SCOPED_TRACE(type);
        // Sixteen rays, 22.5 degrees apart, so a hard edge on one side of a crumb is not averaged
        // away by soft ones elsewhere.
        for (int dir = 0; dir < 16; ++dir) {
            float a = dir * 6.2831853f / 16;
            int ramp = 0;
            bool solid = false;
            // Stopping short of half the smaller side keeps each sample inside the image. In a
            // 40-pixel square r ends at 18, so x and y stay between 2 and 38.
            for (float r = 0; r < std::min(img.width, img.height) / 2.0f - 1; r += 1) {
                int x = img.width / 2 + static_cast<int>(std::lround(std::cos(a) * r));
                int y = img.height / 2 + static_cast<int>(std::lround(std::sin(a) * r));
                uint8_t alpha = img.At(x, y)[3];
                // A solid texel restarts the count, so only the fade after the last solid one
                // matters. Alphas of 255, 255, 180, 90, 0 give a ramp of 2. A ray that meets no
                // solid texel keeps 0 and fails.
                if (alpha == 255)
                    solid = true, ramp = 0;
                else if (solid && alpha > 0)
                    ++ramp;
            }
            EXPECT_GE(ramp, 2) << "direction " << dir << " ramp " << ramp;
        }
    }
}

// The ad break's white title and pale yellow countdown lie on this plate over the moving game:
// they read at 4.5:1 or better over the plate's whole middle, even with white behind it.
TEST(ArtTest, TheAdPlateKeepsTheAdBreakTextsReadableOverAnything) {
    // Relative luminance as the web contrast guidelines define it: each sRGB channel is made
    // linear first, then weighted by how bright the eye finds it.
    auto luminance = [](float r, float g, float b) {
        auto lin = [](float c) {
            return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
    };
    const float texts[] = {luminance(1, 1, 1), luminance(1, 236 / 255.0f, 160 / 255.0f)};
    const Image& img = FindArt(art::kUiAdPlate).image;
    // Any start above 21 works, since white on black, 1.05 / 0.05, is the highest ratio there is.
    float worst = 100;
    // The outer quarter of the rows and outer eighth of the columns on each side are left out, so
    // a soft border does not count.
    for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
        for (int x = img.width / 8; x < img.width * 7 / 8; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            float a = p[3] / 255.0f;  // straight alpha, over white
            // What shows through is white, the worst case for light text. A black plate at alpha
            // 0.8 leaves 0.2 in each channel, a luminance of about 0.033, and white text then
            // reaches about 12.6:1.
            auto over = [&](int c) { return p[c] / 255.0f * a + 1 - a; };
            float back = luminance(over(0), over(1), over(2));
            for (float text : texts) worst = std::min(worst, (text + 0.05f) / (back + 0.05f));
        }
    // For white text this means a background luminance of at most 1.05 / 4.5 - 0.05, about 0.183.
    // The yellow is darker than white, so it needs a darker background still.
    EXPECT_GE(worst, 4.5f);
}

TEST(ArtTest, SoundsAreShortAudibleAndFadeAtBothEnds) {
    const std::vector<ClipPcm>& clips = GameSounds();
    ASSERT_GE(clips.size(), 4u);
    // The tick sound is held apart from the clip list, so it is added here to obey the same rules,
    // unique names included.
    std::vector<const ClipPcm*> all{&TickSound()};
    for (const ClipPcm& c : clips) all.push_back(&c);
    std::set<std::string> names;
    for (const ClipPcm* clip : all) {
        const ClipPcm& c = *clip;
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_EQ(c.sampleRate, 44100);
        float seconds = static_cast<float>(c.samples.size()) / c.sampleRate;
        // At 44100 samples a second the allowed lengths are 3528 to 13230 samples.
        EXPECT_GE(seconds, 0.08f);
        EXPECT_LE(seconds, 0.3f);
        int peak = 0;
        // Widening to int first lets the lowest 16-bit value, -32768, become 32768 instead of
        // overflowing.
        for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 16000);  // loud enough to hear
        EXPECT_LT(peak, 32000);  // and never clipped
        int edge = 0;
        // Looks at 32 samples from each end inward, about 0.7 ms.
        for (size_t i = 0; i < 32; ++i)
            edge = std::max({edge, std::abs(static_cast<int>(c.samples[i])),
                             std::abs(static_cast<int>(c.samples[c.samples.size() - 1 - i]))});
        // The limit follows the clip's own loudness: with a peak of 20000 the ends must stay below
        // 1000.
        EXPECT_LT(edge, peak / 20);  // no click at either end
    }
}

// ---- looking at the art: SQUISH_ART_SHEET=dir writes contact sheets and a level mock ------

// A 3 x 5 pixel font, enough to label the sheet.
const char* Glyph(char c) {
    // Each entry is 15 characters, five rows of three from the top, where a 1 is a filled pixel.
    // Entries must stay in alphabetical order, because the letter's distance from A is the index.
    static const char* const kLetters[] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110",
        "111100110100111", "111100110100100", "011100101101011", "101101111101101",
        "111010010010111", "001001001101010", "101101110101101", "100100100100111",
        "101111111101101", "110101101101101", "010101101101010", "110101110100100",
        "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101",
        "101101010010010", "111001010100111"};
    static const char* const kDigits[] = {"111101101101111", "010110010010111", "110001010100111",
                                          "110001010001110", "101101111001001", "111100110001110",
                                          "011100111101111", "111001010010010", "111101111101111",
                                          "111101111001110"};
    // Lower case shares the capitals' shapes. Anything that is neither a letter nor a digit comes
    // out blank but still takes up its width in a label.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    return "000000000000000";
}

// Writes text with its top left corner at x, y, each font pixel becoming a square of scale by
// scale image pixels.
void Label(Image& img, int x, int y, const std::string& text, int scale) {
    for (char c : text) {
        const char* g = Glyph(c);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (g[r * 3 + k] == '1')
                    Paint(img,
                          RoundRect({x + (k + 0.5f) * scale, y + (r + 0.5f) * scale},
                                    {scale * 0.5f, scale * 0.5f}, 0),
                          Rgb(40, 30, 60));
        // Three columns plus one empty one. At scale 3 a letter is 9 pixels wide and the next
        // starts 12 further on.
        x += 4 * scale;
    }
}

// Draws a sprite with its pivot at screen pixel `at`, pxPerUnit screen pixels per sprite unit,
// turned by deg (counter-clockwise, as in the world), sampled bilinearly.
void Draw(Image& dst, const SpriteArt& s, Vec2 at, float pxPerUnit, float deg = 0) {
    // Screen pixels per image pixel: a sprite of 120 pixels per unit drawn at 240 per unit gets 2.
    float k = pxPerUnit / s.pixelsPerUnit;
    // The pivot's y counts upward from the bottom while image rows count downward, hence the flip.
    Vec2 pivotPx{s.pivot.x * s.image.width, (1 - s.pivot.y) * s.image.height};
    // With the pivot inside the image, no corner is further from it than the diagonal, so a square
    // of this reach holds the sprite at any angle.
    float reach =
        (std::hypot(static_cast<float>(s.image.width), static_cast<float>(s.image.height))) * k;
    float c = std::cos(deg * kDeg2Rad), sn = std::sin(deg * kDeg2Rad);
    int x0 = std::max(0, static_cast<int>(at.x - reach)),
        x1 = std::min(dst.width - 1, static_cast<int>(at.x + reach));
    int y0 = std::max(0, static_cast<int>(at.y - reach)),
        y1 = std::min(dst.height - 1, static_cast<int>(at.y + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Offset from the pivot to the middle of the screen pixel, with y turned to point up
            // as in the world.
            Vec2 d{x + 0.5f - at.x, -(y + 0.5f - at.y)};
            // Turns the offset back by deg, because the loop runs over screen pixels and asks
            // which part of the sprite lies there. At 90 degrees the offset (1, 0) becomes (0,
            // -1): the sprite's lower side now points right.
            Vec2 local{d.x * c + d.y * sn, -d.x * sn + d.y * c};
            // Taking off half a pixel makes whole numbers fall on pixel centres, which the
            // blending weights below rely on.
            float sx = pivotPx.x + local.x / k - 0.5f, sy = pivotPx.y - local.y / k - 0.5f;
            if (sx < -1 || sy < -1 || sx > s.image.width || sy > s.image.height) continue;
            // Rounds down rather than toward zero: -0.3 must give column -1 with a fraction of
            // 0.7, so that the sprite's left and top edges blend properly.
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            // The low bit of j picks the left or right neighbour, the high bit the upper or lower
            // one.
            for (int j = 0; j < 4; ++j) {
                int px = ix + (j & 1), py = iy + (j >> 1);
                // Neighbours outside the image add nothing, so the sprite's border fades out
                // instead of repeating its last pixel.
                if (px < 0 || py < 0 || px >= s.image.width || py >= s.image.height) continue;
                float w = ((j & 1) ? fx : 1 - fx) * ((j >> 1) ? fy : 1 - fy);
                const uint8_t* p = s.image.At(px, py);
                // Colours are weighted by alpha so that the hidden colour of clear pixels does not
                // tint the edge. Half an opaque red pixel and half a clear one sum to red 0.5 and
                // alpha 0.5, and the division below restores full red at half coverage.
                float a = p[3] / 255.0f * w;
                for (int ch = 0; ch < 3; ++ch) acc[ch] += p[ch] / 255.0f * a;
                acc[3] += a;
            }
            // Also keeps the division from running on a zero alpha.
            if (acc[3] > 0)
                BlendPixel(dst.At(x, y), {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 1},
                           acc[3]);
        }
}

void WriteContactSheets(const std::string& dir) {
    const std::vector<SpriteArt>& all = GameArt();
    // Thirty sprites to a page of 1800 by 1630 pixels, each cell with a 26-pixel strip below it
    // for the name.
    const int cols = 6, rows = 5, cell = 300, labelH = 26;
    for (size_t first = 0, page = 0; first < all.size(); first += cols * rows, ++page) {
        Image sheet(cols * cell, rows * (cell + labelH));
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x) {
                // A checkerboard of 16-pixel squares makes transparent parts of a sprite visible.
                bool dark = ((x / 16) + (y / 16)) % 2;
                uint8_t v = dark ? 206 : 232;
                uint8_t* p = sheet.At(x, y);
                p[0] = v, p[1] = v, p[2] = static_cast<uint8_t>(v + 10), p[3] = 255;
            }
        for (size_t i = first; i < std::min(all.size(), first + cols * rows); ++i) {
            const SpriteArt& s = all[i];
            int cx = static_cast<int>((i - first) % cols) * cell;
            int cy = static_cast<int>((i - first) / cols) * (cell + labelH);
            // Shrinks large sprites to at most 280 pixels but does not enlarge small ones: a
            // 560-pixel side gives 0.5, a 100-pixel side stays at 1.
            float fit = std::min(1.0f, (cell - 20.0f) / std::max(s.image.width, s.image.height));
            // Places the pivot so that the image, not the pivot, is centred in its cell. With the
            // pivot at the left edge of a 200-pixel sprite, it lands 100 pixels left of the
            // middle.
            Vec2 at{cx + cell / 2.0f + (s.pivot.x - 0.5f) * s.image.width * fit,
                    cy + cell / 2.0f - (s.pivot.y - 0.5f) * s.image.height * fit};
            Draw(sheet, s, at, s.pixelsPerUnit * fit);
            // Drawn after the sprite so that the pivot stays visible on top of it.
            Paint(sheet, Circle(at, 3), Rgb(0, 160, 255));
            Label(sheet, cx + 6, cy + cell + 4, s.name, 3);
        }
        EXPECT_TRUE(SavePng(sheet, dir + "/art-sheet-" + std::to_string(page) + ".png"));
    }
}

// A 1080 x 1920 frame of a level as the camera sees it: 4.5 units wide, camera y -1.815.
void WriteLevelMock(const std::string& dir) {
    Image frame(1080, 1920);
    const float ppu = 1080 / 4.5f, camY = -1.815f;
    // World to screen at 240 pixels per unit, y flipped. The camera's own height lands on row 960,
    // and world y -4.4 on 960 + 2.585 * 240 = 1580.4.
    auto S = [&](float x, float y) { return Vec2{540 + x * ppu, 960 - (y - camY) * ppu}; };
    // The drawing order from here on is the depth order: nothing sorts the sprites, so whatever
    // comes later covers what came before.
    Flood(frame, Solid(Rgb(192, 183, 218)));
    const float horizon = 1.2f, pore = 0.8f;
    for (float x : {-8.0f, 0.0f, 8.0f}) Draw(frame, FindArt(art::kSky), S(x, horizon - 0.5f), ppu);
    for (float x : {-8.0f, 0.0f, 8.0f}) Draw(frame, FindArt(art::kBackdrop), S(x, horizon), ppu);
    Draw(frame, FindArt(art::kGroundB), S(-8, -6.64f), ppu);
    Draw(frame, FindArt(art::kGroundA), S(0, -6.64f), ppu);
    Draw(frame, FindArt(art::kGroundB), S(8, -6.64f), ppu);
    // Positions given relative to a pore shrink with it: 0.5 above the first pore is 0.4 in the
    // world, so y -0.55. Sprites placed this way are drawn at k, which is 192 pixels per unit.
    auto at = [&](Vec2 p, float lx, float ly) { return S(p.x + lx * pore, p.y + ly * pore); };
    const float k = ppu * pore;

    Vec2 row0{-0.63f, -0.95f}, row1{0.73f, -2.1f}, row2{-1.12f, -3.25f}, row3{1.17f, -4.4f};
    Draw(frame, FindArt(art::kPimpleStatic), at(row0, 0, 0), k);
    Draw(frame, FindArt(art::kPimpleHead), at(row0, 0, 0.5f), k);

    // A blackhead whose plug is half out.
    Draw(frame, FindArt(art::kPoreSkinBlackhead), at(row1, 0, 0), k);
    Draw(frame, FindArt(art::kBlackheadOpening1), at(row1, 0, 0), k);
    float angle = 0;
    Vec2 p{0, 0};
    const int types[] = {3, 4, 4, 2, 9};
    for (int i = 0; i < 5; ++i) {
        const SpriteArt& s = FindArt(ArtName(i == 4 ? art::kPlugTip : art::kPlugBody, types[i]));
        Draw(frame, s, at(row1, p.x, p.y + 0.02f), k, angle);
        // The turn comes before the advance, so each part sits along its own direction from the
        // part below. The five parts are drawn at 0, -9, -18, -7 and 4 degrees.
        angle += i < 2 ? -9 : 11;
        p += Rotate({0, 0.28f}, angle);
    }

    Draw(frame, FindArt(art::kHairPoreStatic), at(row2, 0, 0), k);
    angle = 0;
    p = {0, 0.28f};
    const float bends[] = {0, 6, 6, -6, -6, -6};
    for (int i = 0; i < 6; ++i) {
        // Here the turn comes before drawing, so a part is drawn at its new angle and the next
        // begins at its end. The bends add up to 0, 6, 12, 6, 0 and -6 degrees.
        angle += bends[i];
        std::string_view part =
            i == 0 ? art::kHairRoot : (i == 5 ? art::kHairTip : art::kHairSegment);
        Draw(frame, FindArt(part), at(row2, p.x, p.y), k, angle);
        p += Rotate({0, art::kHairPartLength}, angle);
    }
    // Drawn after the hair so that the opening covers its root.
    Draw(frame, FindArt(art::kHairOpening), at(row2, 0, 0.28f), k);

    // A popped pimple with its goo piled up.
    Draw(frame, FindArt(art::kPoreSkinPimple), at(row3, 0, 0), k);
    Draw(frame, FindArt(art::kPimpleHole), at(row3, 0, 0.44f), k);
    const Vec2 spots[] = {{-0.5f, 0.35f}, {0.45f, 0.5f}, {0.1f, 0.7f},
                          {-0.2f, 0.15f}, {0.3f, 0.2f},  {0, 0.05f}};
    for (int i = 0; i < 6; ++i)
        Draw(frame, FindArt(ArtName(art::kGoo, i)), at(row3, spots[i].x, spots[i].y + 0.1f),
             k * 0.95f);
    // Loose crumbs use world offsets and the full scale, so the pore's 0.8 does not shrink them.
    Draw(frame, FindArt(ArtName(art::kDirt, 1)), S(row3.x - 1.0f, row3.y + 1.3f), ppu);
    Draw(frame, FindArt(ArtName(art::kDirt, 2)), S(row3.x - 0.6f, row3.y + 1.7f), ppu, 40);
    Draw(frame, FindArt(ArtName(art::kDirt, 0)), S(row3.x + 0.7f, row3.y + 1.5f), ppu, 80);

    Draw(frame, FindArt(art::kTutorialHand), S(row2.x + 0.15f, row2.y - 0.05f), ppu, 15);
    // Interface art is placed directly in screen pixels from the top left, and a scale of 1 makes
    // one sprite unit one pixel.
    Draw(frame, FindArt(art::kUiBar), {540, 118}, 1);
    Draw(frame, FindArt(art::kUiButtonRound), {960, 120}, 0.8f);
    Draw(frame, FindArt(art::kIconOptions), {960, 114}, 0.8f);
    EXPECT_TRUE(SavePng(frame, dir + "/art-level.png"));
}

TEST(ArtTest, ContactSheetWhenAsked) {
    const char* dir = std::getenv("SQUISH_ART_SHEET");
    // Without the variable the test ends here as skipped, so an ordinary run writes no files.
    if (!dir) GTEST_SKIP() << "set SQUISH_ART_SHEET to a folder to write the art contact sheets";
    WriteContactSheets(dir);
    WriteLevelMock(dir);
}

}  // namespace
}  // namespace sq
