#pragma once
// The hub's interface as an editor would author it: every panel, button and text of the menus,
// the in-level bar, the options, the fades and the prompts, with the UI animations and the
// sound clips.
namespace sq {

class Engine;
class SceneObject;

// Builds the whole UI tree as children of the hub (so a copy brought by a reloaded "Main" goes
// with its hub), with UIControl, its parts and its animation controller on the "UI" object, and
// gives the hub's SoundManager its clips. The hub must already carry GameControl, TouchControl,
// SoundManager and an AudioSource.
void BuildHubUi(Engine& engine, SceneObject* hub);

}  // namespace sq
