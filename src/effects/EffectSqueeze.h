#pragma once
// The plug inside a blackhead or flathead: a chain of sections, tip first. Each section has a
// type, a row of four small tables that say where under the skin it starts, through which point
// it passes half-way and at which angles. While the pore is squeezed the moving section rises to
// the centre of the opening; then the next one rises and carries everything already out, so the
// plug comes out section by section. A section stays under the skin (drawn only outside masks)
// until the one after it is half-way up. When the last section is out and the pore is still
// squeezed, a copy of the plug is thrown off, dirt bursts and the pore is told its pop is over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

struct Sprite;

class EffectSqueeze : public Component {
public:
    // Rows of the section-type tables; 7 and 15 are in the tables but never drawn.
    static constexpr int kTypes = 16;
    // Speed follows the squeeze with a time constant of about a tenth of a second.
    static constexpr float kSpeedRate = 10;

    std::vector<Vec3> startPos;
    std::vector<Vec3> midPos;
    std::vector<float> startRot;
    std::vector<float> midRot;
    std::vector<std::shared_ptr<Sprite>> topSprites;   // template: by section type
    std::vector<std::shared_ptr<Sprite>> bodySprites;  // template: by section type
    std::vector<SceneObject*> parts;                   // template: the sections, tip first
    int currentPart = 0;
    int partIndex = 0;
    float step = 0;
    bool canMove = false;
    int phase = 0;
    float moveSpeed = 0;  // halves per second
    float currentMoveSpeed = 0;
    int partMax = 0;
    std::vector<int> partTypes;
    float lerpTarget = 0;
    SceneObject* pore = nullptr;     // template: the pore that owns the plug
    std::function<void()> popEnded;  // the pore installs it: the plug is out
    int layerPos = 0;
    int lastSelected = 0;
    std::string squeezeType;

    void Update(float dt) override;

    void InitializeSqueezeEffect();
    void CreateBlackhead(int layerP, const std::string& sLayer, const std::string& _squeezeType);
    void StartBlackhead();
    void StopBlackhead();
    void SqueezeBlackhead(float dt);
    void IncrementSection();
    void PopBlackhead();

    // The type a neighbour step of k rows down (a = 0) or up (a = 1) from `last` gives, wrapped
    // into the table's rows. The wrap is lopsided on purpose: below 0 it adds the row count, past
    // the last row it takes away one less, so 16 becomes 1 and 17 becomes 2.
    static int NeighbourType(int last, int a, int k, int rows);
    // The unused rows 7 and 15 give the row below.
    static int UsableType(int t);
};

}  // namespace sq
