#include "shell/ScoreBoard.h"

#include <string_view>

#include "base/Names.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "core/UiText.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/ScoreFeedback.h"
#include "shell/ScoreText.h"

namespace sq {

namespace {
constexpr std::string_view kTotalLabel = "Total Score: ";
}  // namespace

void ScoreBoard::Update(float) {
    const bool full = engine().prefs().full();
    if (panelNoRoom->activeSelf() != full) panelNoRoom->SetActive(full);
}

int& ScoreBoard::LevelScore(const Level& level) {
    return levelScores[static_cast<size_t>(&level - kLevels.data())];
}

void ScoreBoard::LoadScores() {
    Prefs& prefs = engine().prefs();
    for (const Level& level : kLevels)
        if (prefs.HasKey(level.scoreKey)) LevelScore(level) = prefs.GetInt(level.scoreKey);
    if (prefs.HasKey(PrefKey::ScoreTotal)) scoreTotal = prefs.GetInt(PrefKey::ScoreTotal);
    SetScoreText(txtScoreStart->text, kTotalLabel, scoreTotal);
    if (!prefs.HasKey(PrefKey::Rated)) prefs.SetInt(PrefKey::Rated, 0);
}

void ScoreBoard::SetGamePanel() {
    const int scene = GameControl::Instance->getCurrentScene();
    if (const Level* level = LevelByNumber(scene)) {
        txtTitle->text = level->title;
        SetScoreText(txtScoreLevel->text, level->scoreLabel, LevelScore(*level));
    } else if (scene == SceneNumber::Flatheads) {
        // Flatheads score nothing: the bar only names the scene.
        txtTitle->text = SceneName::Flatheads;
        txtScoreLevel->text.clear();
    } else {
        txtTitle->text = "Hello World";
        txtScoreLevel->text = "Score: 0";
    }
    SetScoreText(txtScoreTotal->text, kTotalLabel, scoreTotal);
}

void ScoreBoard::AddPoint() {
    // Added in the store itself, and shown as it has them: another copy of the game playing on
    // the same data folder loses no point to this one, nor this one to it.
    // Every score key is written, the other levels' with nothing added.
    Prefs& prefs = engine().prefs();
    Prefs::Batch point(prefs);
    const int scene = GameControl::Instance->getCurrentScene();
    const Level* scored = LevelByNumber(scene);
    for (const Level& level : kLevels)
        LevelScore(level) = prefs.AddInt(level.scoreKey, &level == scored ? 1 : 0);
    if (scored) SetScoreText(txtScoreLevel->text, scored->scoreLabel, LevelScore(*scored));
    scoreTotal = prefs.AddInt(PrefKey::ScoreTotal, 1);
    SetScoreText(txtScoreTotal->text, kTotalLabel, scoreTotal);
    // The pore just finished is the touch's selected one.
    if (scene != SceneNumber::Menu)
        if (SceneObject* pore = GameControl::Touch()->selectedObj.get())
            GetComponent<ScoreFeedback>()->Play(pore->position());
}

}  // namespace sq
