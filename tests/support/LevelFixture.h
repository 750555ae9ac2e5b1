#pragma once
// A real level scene in-process: the game's content, and helpers that touch the screen the way
// the platform layer does.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Engine.h"
#include "level/ObjectPooler.h"
#include "level/StaticObject.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "support/GameFixture.h"

namespace sq {

class LevelFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterContent(engine, GameSettings{});
    }
    // The menu first, as the game does, then the level scene by its number.
    void EnterLevel(int number) {
        engine.LoadScene("Main");
        Frames(1);
        GameControl::Instance->SetCurrentScene(number);
        GameControl::Instance->LoadScene();
        Frames(2);
    }
    // The shown copies of a pool tag, by row.
    std::vector<SceneObject*> Shown(const std::string& tag) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : ObjectPooler::Instance->poolDictionary.at(tag).items)
            if (o->activeSelf()) out.push_back(o);
        std::sort(out.begin(), out.end(),
                  [](SceneObject* a, SceneObject* b) { return Row(a) < Row(b); });
        return out;
    }
    static int Row(SceneObject* staticPore) {
        return staticPore->GetComponent<StaticObject>()->layerPosition;
    }
    void Tap(int finger, Vec2 px) {
        engine.input().FingerDown(finger, px);
        Frames(1);
        engine.input().FingerUp(finger);
        Frames(1);
    }
    TouchControl& Touch() { return *GameControl::Touch(); }
    static std::string World(SceneObject* o) {
        return "world " + std::to_string(o->position().x) + " " + std::to_string(o->position().y);
    }
};

}  // namespace sq
