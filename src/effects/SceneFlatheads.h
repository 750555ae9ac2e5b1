#pragma once
// Sets up the scene of flathead pores: fills its pool (the thrown plugs and dirt bursts its
// flatheads spawn) and places every flathead, its row chosen by its height. Developer key A puts
// full pressure on every flathead still active and, released, pauses them all.
//
// It also hands out the tools: one in hand at a time, its button lit, with a line on how to use
// it until it has been used once. When every flathead is finished, a short fade brings a fresh
// field.
#include <memory>
#include <vector>

#include "core/Component.h"

namespace sq {

class PorestripControl;
struct Sprite;
class UiImage;
class VacuumControl;

class SceneFlatheads : public Component {
public:
    static constexpr float kRefillWait = 1.2f;  // the last result stays in view this long
    static constexpr float kRefillFade = 0.3f;  // each way

    std::vector<SceneObject*> flatheads;  // template: each carries a FlatheadControl
    // Template: the tools, their buttons and their hint lines.
    PorestripControl* strip = nullptr;
    VacuumControl* vacuum = nullptr;
    UiImage* btnPoreStrip = nullptr;
    UiImage* btnVacuum = nullptr;
    std::shared_ptr<Sprite> toolPicked, toolOther;  // faces of the tool in hand and the other
    SceneObject* stripHint = nullptr;
    SceneObject* vacuumHint = nullptr;
    UiImage* refillCover = nullptr;  // template: full screen, clear until a refill
    bool stripUsed = false;          // torn off once
    bool vacuumUsed = false;         // sucked once
    float refillTime = -1;           // since every flathead was finished; -1 while some are not

    void Start() override;
    void Update(float dt) override;

    // Puts the other tool away and this one in hand.
    void TakeTool(bool useStrip);
    // Every flathead afresh, with its plug, and the strip's pulled heads put away.
    void Refill();
    bool AllFinished() const;

    // The row of a flathead at world height y: lower on the skin is a nearer row.
    static int RowAt(float y);

private:
    void UpdateRefill(float dt);
};

}  // namespace sq
