#pragma once
// Every sprite of the game, painted by code (no image files are drawn by hand) when the game is
// built, into a file beside the program.
//
// Units. World sprites (skin, strip, vacuum, hand, dirt) are sized in world units. Pore sprites
// (pore textures and looks, openings, heads, goo, plug sections, hair parts) are sized in the
// pore's local units: the pore mesh spans x -1..1, y -0.5..0.5 and its fan centre (vertex 0)
// is the local origin; they are drawn crisp for a pore template scale of about 0.8. UI sprites
// are sized in reference-canvas pixels (1080 x 1920): one unit is one canvas pixel, and the
// large smooth ones (panels, bar, ad veil) are stored at fewer pixels per unit.
#include <string>
#include <string_view>
#include <vector>

#include "core/Image.h"
#include "core/Math.h"

namespace sq {

struct SpriteArt {
    std::string name;
    Image image;
    Vec2 pivot;  // fraction of the image, (0, 0) bottom-left, (0.5, 0.5) centre
    float pixelsPerUnit = 150;
};

// All sprites, built on the first call and kept for the run. Same bytes on every run.
const std::vector<SpriteArt>& GameArt();
// The file GameArt() reads the art from (see ArtFile.h); set before its first call. Unset, it
// paints.
void SetArtFile(std::string path);
// Paints every sprite afresh (GameArt() keeps one result of this).
std::vector<SpriteArt> BuildGameArt();
// The sprite of that name; an unknown name is a content bug and aborts with its name.
const SpriteArt& FindArt(std::string_view name);
// name + two-digit index ("Goo" and 3 give "Goo03"), for the numbered families below.
std::string ArtName(std::string_view base, int index);

namespace art {

// Backdrop layers. Backdrop's pivot is its top edge; the skin's horizon rolls 0.06 to 0.34
// below it, so Sky (pivot at its bottom) should start about 0.5 below Backdrop's top.
inline constexpr std::string_view kSky = "Sky";            // 8 x 6 world, tiles in x
inline constexpr std::string_view kBackdrop = "Backdrop";  // 8 x 8 world, tiles in x
// Two halves of one 16-unit ground: A B A B ... tiles seamlessly (the leapfrog keeps the order).
inline constexpr std::string_view kGroundA = "GroundA";
inline constexpr std::string_view kGroundB = "GroundB";

// Mesh textures, mapped onto the whole pore box (u = (x + 1) / 2, v = y + 0.5; image row 0 is
// v = 1). Their edges fade out so a live pore melts into the backdrop.
inline constexpr std::string_view kPoreSkinPimple = "PoreSkinPimple";
inline constexpr std::string_view kPoreSkinBlackhead = "PoreSkinBlackhead";
inline constexpr std::string_view kPoreSkinHair = "PoreSkinHair";

// Pimple. Static look = its mesh texture at rest; the head, and the burst head that replaces it
// once the pimple pops, ride the crest.
inline constexpr std::string_view kPimpleStatic = "PimpleStatic";
inline constexpr std::string_view kPimpleHead = "PimpleHead";        // pivot at its foot
inline constexpr std::string_view kPimpleShine = "PimpleShine";      // gloss of the squeezed dome
inline constexpr std::string_view kPimpleHole = "PimpleHole";        // the burst head, centred
inline constexpr std::string_view kPimpleEmptied = "PimpleEmptied";  // finished, on the crest

// Blackhead. Static look = texture at rest with the opening; filling = the plug's dark cap.
inline constexpr std::string_view kBlackheadStatic = "BlackheadStatic";
inline constexpr std::string_view kBlackheadFilling = "BlackheadFilling";
inline constexpr std::string_view kBlackheadOpening0 = "BlackheadOpening0";  // plug seated
inline constexpr std::string_view kBlackheadOpening1 = "BlackheadOpening1";  // plug moving
inline constexpr std::string_view kBlackheadHole = "BlackheadHole";
inline constexpr std::string_view kBlackheadEmptied = "BlackheadEmptied";

// Hair pore. Static look = texture at rest; the opening is its own sprite at the root (0, 0.28).
inline constexpr std::string_view kHairPoreStatic = "HairPoreStatic";
inline constexpr std::string_view kHairOpening = "HairOpening";
// Strand parts: each mounted kHairPartLength above the previous one; pivot on the joint.
inline constexpr std::string_view kHairRoot = "HairRoot";
inline constexpr std::string_view kHairSegment = "HairSegment";
inline constexpr std::string_view kHairTip = "HairTip";
inline constexpr float kHairPartLength = 0.3f;

// Flathead: no mesh, so its look is one sprite plus the opening and a short plug.
inline constexpr std::string_view kFlatheadPore = "FlatheadPore";
inline constexpr std::string_view kFlatheadHole = "FlatheadHole";

// Numbered families: ArtName(base, i).
inline constexpr std::string_view kGoo = "Goo";  // glossy pus blobs, index-matched live/copy
inline constexpr int kGooCount = 12;
inline constexpr std::string_view kPlugTip = "PlugTip";    // blackhead tip, per section type
inline constexpr std::string_view kPlugBody = "PlugBody";  // blackhead body, per section type
inline constexpr std::string_view kFlatTip = "FlatTip";    // flathead tip, per section type
inline constexpr std::string_view kFlatBody = "FlatBody";  // flathead body, per section type
inline constexpr int kSectionTypes = 16;
// A blackhead plug's look along its whole length, drawn as one mesh: base at the bottom, the
// oxidised tip at the top, lit across.
inline constexpr std::string_view kPlugSkin = "PlugSkin";
inline constexpr std::string_view kDirt = "Dirt";  // by dirt type: 0 hair, 1 pimple, 2 plug
inline constexpr int kDirtCount = 3;
inline constexpr std::string_view kPulledHead = "PulledHead";
inline constexpr int kPulledHeadCount = 3;

// Pore strip (world units, pivots centred except the bottom part, which hangs from its top).
inline constexpr std::string_view kStripBody = "StripBody";
inline constexpr std::string_view kStripBottom = "StripBottom";
inline constexpr std::string_view kStripMask = "StripMask";
inline constexpr std::string_view kStripTab = "StripTab";

// Vacuum: the pivot lies 1.32 above the nozzle's mouth, so docking puts the mouth on the pore.
inline constexpr std::string_view kVacuum = "Vacuum";
inline constexpr std::string_view kVacuumRedness = "VacuumRedness";  // white, tinted by code

inline constexpr std::string_view kTutorialHand = "TutorialHand";  // pivot on the fingertip

// UI, reference-canvas pixels.
inline constexpr std::string_view kUiPanel = "UiPanel";
inline constexpr std::string_view kUiPanelSmall = "UiPanelSmall";
inline constexpr std::string_view kUiBar = "UiBar";
inline constexpr std::string_view kUiButton = "UiButton";
inline constexpr std::string_view kUiButtonAlt = "UiButtonAlt";
inline constexpr std::string_view kUiButtonRound = "UiButtonRound";
inline constexpr std::string_view kUiFade = "UiFade";
inline constexpr std::string_view kUiAdBack = "UiAdBack";
inline constexpr std::string_view kUiAdPlate = "UiAdPlate";
inline constexpr std::string_view kUiProgressBack = "UiProgressBack";
inline constexpr std::string_view kUiProgressFill = "UiProgressFill";
inline constexpr std::string_view kIconSoundOn = "IconSoundOn";
inline constexpr std::string_view kIconSoundOff = "IconSoundOff";
inline constexpr std::string_view kIconOneFinger = "IconOneFinger";
inline constexpr std::string_view kIconTwoFingers = "IconTwoFingers";
inline constexpr std::string_view kIconOptions = "IconOptions";
inline constexpr std::string_view kIconClose = "IconClose";
inline constexpr std::string_view kIconBack = "IconBack";

}  // namespace art
}  // namespace sq
