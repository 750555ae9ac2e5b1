#pragma once
// The game's screen-space interface after the boot: menus, the in-level bar, fades, options,
// the first-run finger-mode choice and the rate prompt; it keeps and stores the scores.
#include "core/Component.h"

namespace sq {

class UIControl : public Component {
public:
    static UIControl* Instance;

    void Awake() override;
    void OnDestroy() override;

    void InitializeUI();
    void ScorePoint();
    void ShowAdPanel() {}
    void LoadScores();
    void SaveScores();

private:
    int scorePop = 0, scorePluck = 0, scoreSqueeze = 0, scoreRand = 0, scoreTotal = 0;
    int* LevelScore(int scene);
};

}  // namespace sq
