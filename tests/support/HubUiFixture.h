#pragma once
// The hub's interface in-process: "Main" as the game builds it, with empty levels (only their
// numbers matter), and the taps and waits of a player.
#include <optional>

#include "content/Scenes.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "core/Ui.h"
#include "core/UiElement.h"
#include "core/UrlOpener.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/OptionsMenu.h"
#include "shell/RatePrompt.h"
#include "shell/SceneFade.h"
#include "shell/ScoreBoard.h"
#include "shell/StartMenu.h"
#include "shell/UIControl.h"
#include "support/GameFixture.h"

namespace sq {

struct HubUiFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        engine.RegisterScene("Main", BuildMainScene);
        for (const char* level : {"Pluck", "Pop", "Squeeze", "Random"})
            engine.RegisterScene(level, [](Engine&) {});
    }
    void TearDown() override {
        UrlOpener::replacement = nullptr;
        GameFixture::TearDown();
    }

    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // A finger on the element's centre for a frame, as a player taps a button.
    void Tap(const char* name) {
        std::optional<Vec2> at = engine.ui().CenterOf(name);
        ASSERT_TRUE(at) << name << " is not shown";
        engine.input().FingerDown(7, *at);
        Frames(1);
        engine.input().FingerUp(7);
        Frames(1);
    }
    UIControl& StartMain() {
        engine.LoadScene("Main");
        Frames(1);
        return *UIControl::Instance;
    }
    // Into a level the way its button goes: fade out, load, fade in.
    UIControl& EnterLevel(int scene) {
        UIControl& ui = StartMain();
        Fade().FadeOutStart(scene);
        Seconds(1);
        return ui;
    }

    static StartMenu& Menu() { return *UIControl::Instance->menu; }
    static ScoreBoard& Scores() { return *UIControl::Instance->scores; }
    static RatePrompt& Rate() { return *UIControl::Instance->rate; }
    static OptionsMenu& Options() { return *UIControl::Instance->options; }
    static SceneFade& Fade() { return *UIControl::Instance->fade; }

    Prefs& prefs() { return engine.prefs(); }
    TouchControl& Touch() { return *GameControl::Instance->GetComponent<TouchControl>(); }
    static bool Shown(SceneObject* o) { return o->activeInHierarchy(); }
    static float X(SceneObject* panel) {
        return panel->GetComponent<UiElement>()->anchoredPosition.x;
    }
};

}  // namespace sq
