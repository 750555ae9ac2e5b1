#pragma once
// Templates of the static pores, and of the live hair and its thrown copy in their smallest form.
namespace sq {

class Engine;
class SceneObject;

// The scale every pore template is drawn at: the pore art spans x -1..1, y -0.5..0.5.
inline constexpr float kPoreScale = 0.8f;

// Gives a pore template its own look per spot (PoreVariety), with `head` varied too if given;
// `turns` false keeps it upright.
void AddPoreVariety(SceneObject* root, SceneObject* head, bool turns);

SceneObject* BuildPimpleStatic(Engine& engine);
SceneObject* BuildBlackheadStatic(Engine& engine);
SceneObject* BuildHairStatic(Engine& engine);
SceneObject* BuildHair(Engine& engine);
SceneObject* BuildEffectHairStatic(Engine& engine);

}  // namespace sq
