#pragma once
// The game manager: the entry through which the game asks for ads, and the end of the boot,
// which loads the menu scene through the AppSceneLoader on the same object.
#include "core/Component.h"

namespace sq {

class GameManager : public Component {
public:
    static GameManager* instance;

    void Awake() override;
    void OnDestroy() override;
    void BootGame();
    void TryBannerAd() {}
};

}  // namespace sq
