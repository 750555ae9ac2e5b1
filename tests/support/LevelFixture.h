#pragma once
// A real level scene in-process: the game's content, a fresh preference store, and helpers that
// touch the screen the way the platform layer does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "level/StaticObject.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"

namespace sq {

class LevelFixture : public ::testing::Test {
public:
    static constexpr float kDt = 1 / 60.0f;

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine engine{11};

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.prefs().Open((dir / "prefs.db").string());
        engine.input().SetScreenSize(1080, 1920);
        RegisterContent(engine);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt, false);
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
        std::sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
            return Row(a) < Row(b);
        });
        return out;
    }
    static int Row(SceneObject* staticPore) {
        return staticPore->GetComponent<StaticObject>()->layerPosition;
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    Vec2 ScreenOf(SceneObject* o) { return ScreenOf(o->position()); }
    void Tap(int finger, Vec2 px) {
        engine.input().FingerDown(finger, px);
        Frames(1);
        engine.input().FingerUp(finger);
        Frames(1);
    }
    TouchControl& Touch() { return *GameControl::Instance->GetComponent<TouchControl>(); }
};

}  // namespace sq
