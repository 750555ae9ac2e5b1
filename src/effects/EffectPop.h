#pragma once
// The goo inside a pimple. Each phase grows a new blob out of the opening and shoves the previous
// one out to a spot beside or above it, carrying along blobs that lie close to that spot, so the
// goo piles up in clumps. After the last phase the next request throws a copy of the goo off as
// one body, bursts dirt and tells the pimple that the pop is over.
#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class EffectPop : public Component {
public:
    // Blobs nearer than this to the spot a blob is shoved to go along with it.
    static constexpr float kCarryDistance = 0.3f;

    std::vector<SceneObject*> parts;  // template: blob k grows in phase k
    Vec3 targetPos;
    Vec3 targetScale;
    float step = 0;
    bool growing = false;
    bool shrinking = false;
    int currentPart = 0;
    float growSpeed = 0;
    float shrinkSpeed = 0;
    float gooSize = 1;
    int maxPop = 0;
    SceneObject* pimple = nullptr;  // template: the pimple that owns the goo
    // The pimple installs these: a phase has ended, and the whole pop.
    std::function<void()> phaseEnded;
    std::function<void()> popEnded;
    int layerPosition = 0;
    bool soundPlay = true;
    std::vector<SceneObject*> unAttached;  // shoved-out blobs still directly under the effect

    void Update(float dt) override;

    void ResetGoo(const std::string& sLayer, int mPops, int lPos);
    void Popping();
    void BeginPhase();
    void EndPop();
    void GrowGoo(float dt);
    void ShrinkGoo(float dt);
    void EndPhase();
};

}  // namespace sq
