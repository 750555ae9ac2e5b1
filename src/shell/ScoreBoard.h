#pragma once
// The scores: each level's and the total, kept in the preference store and shown on the in-level
// bar and the start menu.
#include <array>

#include "base/Levels.h"
#include "core/Component.h"

namespace sq {

class UiText;

class ScoreBoard : public Component {
public:
    SceneObject* panelGame = nullptr;
    UiText* txtTitle = nullptr;
    UiText* txtScoreTotal = nullptr;
    UiText* txtScoreLevel = nullptr;
    UiText* txtScoreStart = nullptr;
    // Shown while the device has no room for the scores; they wait in memory meanwhile.
    SceneObject* panelNoRoom = nullptr;

    void Update(float dt) override;

    void LoadScores();
    void SetGamePanel();
    // The scores' part of a point: the scene's level and the total, stored and shown.
    void AddPoint();

private:
    // By level, as the level table has them: kLevels[i]'s score is levelScores[i].
    std::array<int, kLevels.size()> levelScores{};
    int scoreTotal = 0;

    int& LevelScore(const Level& level);
};

}  // namespace sq
