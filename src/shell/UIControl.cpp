#include "shell/UIControl.h"

#include <sstream>

#include "ads/AdManager.h"
#include "base/Names.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/UiElement.h"
#include "shell/AdBreak.h"
#include "shell/GameControl.h"
#include "shell/OptionsMenu.h"
#include "shell/RatePrompt.h"
#include "shell/SceneFade.h"
#include "shell/ScoreBoard.h"
#include "shell/ScoreFeedback.h"
#include "shell/StartMenu.h"

namespace sq {

UIControl* UIControl::Instance = nullptr;

namespace {
bool InLevel() {
    return GameControl::Instance->getCurrentScene() != SceneNumber::Menu;
}
}  // namespace

void UIControl::Awake() {
    // A copy brought by a reloaded "Main" stays unregistered and goes with its hub.
    if (!Instance) Instance = this;
}

void UIControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIControl::Update(float) {
    Input& in = engine().input();
    if (!in.GetKeyDown("Escape") && !in.GetKeyDown("AC Back")) return;
    // Back closes the options first; in a level it leaves for the menu like the back button,
    // unless a fade already covers the screen.
    if (options->optionsOpen()) {
        options->CloseOptions();
    } else if (InLevel() && !fade->panelFade->activeSelf()) {
        fade->FadeOutStart(SceneNumber::Menu);
    }
}

SceneObject* UIControl::MainPanel() const {
    return InLevel() ? scores->panelGame : menu->panelStart;
}

void UIControl::InitializeUI() {
    fade->FadeInStart();
    const bool inLevel = InLevel();
    menu->ShowPanels(!inLevel);
    scores->panelGame->SetActive(inLevel);
    rate->panelRate->SetActive(false);
    HideAdPanel();
    GetComponent<ScoreFeedback>()->Stop();
    options->PlaceOffScreen();
    Vec2 closedAt = options->panelOptions->GetComponent<UiElement>()->anchoredPosition;
    std::ostringstream line;
    line << closedAt.x << " , " << closedAt.y;
    Log::Line(line.str());
    menu->ResetLevelSelect();
    if (!(AdManager::instance && AdManager::instance->PlayAds())) DisableAdPanel();
    scores->LoadScores();
    scores->SetGamePanel();
}

void UIControl::ScorePoint() {
    // One write for the point and, when it comes, the prompt's mark.
    Prefs::Batch point(engine().prefs());
    scores->AddPoint();
    rate->CountPoint();
}

void UIControl::ShowAdPanel() {
    adBreak->ShowAdPanel();
}

void UIControl::HideAdPanel() {
    adBreak->HideAdPanel();
}

void UIControl::DisableAdPanel() {
    adBreak->DisableAdPanel();
}

}  // namespace sq
