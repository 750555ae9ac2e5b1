#include "shell/UIControl.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"

namespace sq {

UIControl* UIControl::Instance = nullptr;

namespace {
const char* const kScoreKeys[] = {"LevelScore1", "LevelScore2", "LevelScore3", "LevelScore4"};
}  // namespace

void UIControl::Awake() {
    // A copy brought by a reloaded "Main" stays unregistered and goes with its hub.
    if (!Instance) Instance = this;
}

void UIControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int* UIControl::LevelScore(int scene) {
    switch (scene) {
        case 1: return &scorePluck;
        case 2: return &scorePop;
        case 3: return &scoreSqueeze;
        case 4: return &scoreRand;
        default: return nullptr;
    }
}

void UIControl::InitializeUI() {
    Log::Line("Fade In Started");
    if (GameControl::Instance) GameControl::Instance->GetComponent<TouchControl>()->StartLevel();
    LoadScores();
}

void UIControl::LoadScores() {
    Prefs& prefs = engine().prefs();
    for (int scene = 1; scene <= 4; ++scene)
        if (prefs.HasKey(kScoreKeys[scene - 1]))
            *LevelScore(scene) = prefs.GetInt(kScoreKeys[scene - 1]);
    if (prefs.HasKey("ScoreTotal")) scoreTotal = prefs.GetInt("ScoreTotal");
    if (!prefs.HasKey("Rated")) prefs.SetInt("Rated", 0);
}

void UIControl::SaveScores() {
    Prefs& prefs = engine().prefs();
    for (int scene = 1; scene <= 4; ++scene) prefs.SetInt(kScoreKeys[scene - 1], *LevelScore(scene));
    prefs.SetInt("ScoreTotal", scoreTotal);
}

void UIControl::ScorePoint() {
    int scene = GameControl::Instance ? GameControl::Instance->getCurrentScene() : 0;
    if (int* score = LevelScore(scene)) ++*score;
    ++scoreTotal;
    SaveScores();
}

}  // namespace sq
