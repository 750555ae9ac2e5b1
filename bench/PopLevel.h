#pragma once
// The "Pop" level (or another by its number) in-process, entered from the menu the way the game
// does, with its preference store in a folder of its own and the tutorial already seen, so a set
// of pores is on screen.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "shell/GameControl.h"

namespace sq {

struct PopLevel {
    static constexpr float kDt = 1 / 60.0f;

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squish-bench-" + std::to_string(::getpid()));
    bool made = std::filesystem::create_directories(dir);
    Engine engine;

    // Another level by its number, with the key of its tutorial marked as seen.
    explicit PopLevel(uint64_t seed, int level = 2, const char* tutorialSeen = "TPimpleA")
        : engine(seed) {
        engine.prefs().Open((dir / "prefs.db").string());
        engine.prefs().SetInt(tutorialSeen, 1);
        engine.input().SetScreenSize(1080, 1920);
        RegisterContent(engine, GameSettings{});
        engine.LoadScene("Main");
        engine.Frame(kDt, false);
        GameControl::Instance->SetCurrentScene(level);
        GameControl::Instance->LoadScene();
        for (int i = 0; i < 3; ++i) engine.Frame(kDt, false);
    }
    ~PopLevel() {
        engine.prefs().Close();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace sq
