#pragma once
// Every fixed name the game's code and content share: kinds, tags, pool tags, physics and sorting
// layers, scene names, preference keys and animation states. They are compared exactly, so each
// is written once, here; a misspelt name does not compile. Each identifier is its own text.
//
// Plain character arrays: they pass to std::string and std::string_view parameters alike, and a
// comparison with a std::string compares the text, never a pointer.

namespace sq {

// The kinds of pore and of level, as `sceneType`, `objType` and `hitTag` carry them.
namespace Kind {
inline constexpr char Hair[] = "Hair";
inline constexpr char Pimple[] = "Pimple";
inline constexpr char Blackhead[] = "Blackhead";
inline constexpr char Jumble[] = "Jumble";      // a level of all three
inline constexpr char Flathead[] = "Flathead";  // the tool scene's pores, never a level's
}  // namespace Kind

// The tags under which the object pool keeps its copies; each copy carries its pool's tag.
namespace PoolTag {
inline constexpr char HairStatic[] = "HairStatic";
inline constexpr char PimpleStatic[] = "PimpleStatic";
inline constexpr char BlackheadStatic[] = "BlackheadStatic";
inline constexpr const char* Hair = Kind::Hair;  // a live pore is tagged with its kind
inline constexpr const char* Pimple = Kind::Pimple;
inline constexpr const char* Blackhead = Kind::Blackhead;
inline constexpr char EffectPopStatic[] = "EffectPopStatic";
inline constexpr char EffectSqueezeStatic[] = "EffectSqueezeStatic";
inline constexpr char EffectHairStatic[] = "EffectHairStatic";
inline constexpr char DirtPop[] = "DirtPop";
}  // namespace PoolTag

// Tags of objects outside the pool's own.
namespace Tag {
inline constexpr char Tutorial[] = "Tutorial";
inline constexpr char Dirt[] = "Dirt";
inline constexpr char Vacuum[] = "Vacuum";  // the vacuum's trigger: what touches it turns suckable
inline constexpr const char* Flathead = Kind::Flathead;  // what the vacuum docks on
}  // namespace Tag

// Physics layers.
namespace Layer {
inline constexpr char Default[] = "Default";
inline constexpr char Pore[] = "Pore";
inline constexpr char Effect01[] = "Effect01";
inline constexpr char Effect02[] = "Effect02";
inline constexpr char Effect03[] = "Effect03";
inline constexpr char Effect04[] = "Effect04";
inline constexpr char VacuumableBody[] = "VacuumableBody";
inline constexpr char Flathead[] = "Flathead";
inline constexpr char Vacuum[] = "Vacuum";
inline constexpr char Ground01[] = "Ground01";
inline constexpr char Ground02[] = "Ground02";
inline constexpr char Ground03[] = "Ground03";
inline constexpr char Ground04[] = "Ground04";
// By pore row 0 to 3: what the row throws off, and the line of ground that catches it.
inline constexpr const char* EffectRows[] = {Effect01, Effect02, Effect03, Effect04};
inline constexpr const char* GroundRows[] = {Ground01, Ground02, Ground03, Ground04};
}  // namespace Layer

// Sorting layers.
namespace SortingLayer {
inline constexpr char Background[] = "Background";
inline constexpr char Default[] = "Default";
inline constexpr char Pore01[] = "Pore01";
inline constexpr char Pore02[] = "Pore02";
inline constexpr char Pore03[] = "Pore03";
inline constexpr char Pore04[] = "Pore04";
inline constexpr char Tools[] = "Tools";  // the pore strip and the vacuum, over the pores
inline constexpr char Banner[] = "Banner";
inline constexpr char Tutorial[] = "Tutorial";
// By pore row 0 to 3.
inline constexpr const char* PoreRows[] = {Pore01, Pore02, Pore03, Pore04};
}  // namespace SortingLayer

// Scenes by the names they are built under.
namespace SceneName {
inline constexpr char Boot[] = "Boot";
inline constexpr char Main[] = "Main";
inline constexpr char Pluck[] = "Pluck";
inline constexpr char Pop[] = "Pop";
inline constexpr char Squeeze[] = "Squeeze";
inline constexpr char Random[] = "Random";
inline constexpr char Flatheads[] = "Flatheads";  // the tool scene: pore strip and vacuum
inline constexpr char Gallery[] = "Gallery";      // the art review sheet, not part of the game
}  // namespace SceneName

// The hub's numbers of the scenes it loads that are not levels (the levels are 1 to 4).
namespace SceneNumber {
inline constexpr int Menu = 0;
inline constexpr int Flatheads = 5;  // entered from the level select like a level
}  // namespace SceneNumber

// Preference store keys.
namespace PrefKey {
inline constexpr char AdCheck[] = "AdCheck";
inline constexpr char AdCount[] = "AdCount";
inline constexpr char LevelScore1[] = "LevelScore1";
inline constexpr char LevelScore2[] = "LevelScore2";
inline constexpr char LevelScore3[] = "LevelScore3";
inline constexpr char LevelScore4[] = "LevelScore4";
inline constexpr char ScoreTotal[] = "ScoreTotal";
inline constexpr char Rated[] = "Rated";
inline constexpr char TouchTypeSelected[] = "TouchTypeSelected";
inline constexpr char Sound[] = "Sound";
inline constexpr char OneFingerMode[] = "OneFingerMode";
// 1 or 0: a short pulse on every pop and point; the camera's shake and the interface's bounces.
inline constexpr char Vibration[] = "Vibration";
inline constexpr char ReducedMotion[] = "ReducedMotion";
// Present once the tutorial of that level and finger mode was done.
inline constexpr char THair[] = "THair";
inline constexpr char TPimpleA[] = "TPimpleA";
inline constexpr char TPimpleB[] = "TPimpleB";
inline constexpr char TBlackheadA[] = "TBlackheadA";
inline constexpr char TBlackheadB[] = "TBlackheadB";
}  // namespace PrefKey

// Animation states and parameters that the code plays and the content authors.
namespace AnimState {
// The tutorial overlay, layer 0.
inline constexpr char TutorialHair[] = "TutorialHair";
inline constexpr char TutorialPimple[] = "TutorialPimple";
inline constexpr char TutorialPress[] = "TutorialPress";
// The UI: layer 0 the options and the level select bounce, layer 1 the level select, layer 2
// the fades.
inline constexpr char UIOptionsIn[] = "UIOptionsIn";
inline constexpr char UIOptionsOut[] = "UIOptionsOut";
inline constexpr char UILevelSelectStart[] = "UILevelSelectStart";
inline constexpr char Idle[] = "Idle";
inline constexpr char UIFadeIn[] = "UIFadeIn";
inline constexpr char UIFadeOut[] = "UIFadeOut";
}  // namespace AnimState

namespace AnimParam {
inline constexpr char LevelSelect[] = "LevelSelect";
}  // namespace AnimParam

}  // namespace sq
