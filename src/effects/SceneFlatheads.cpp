#include "effects/SceneFlatheads.h"

#include <algorithm>

#include "base/FlatheadTarget.h"
#include "base/Names.h"
#include "base/PoolSpawner.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/UiImage.h"
#include "effects/PorestripControl.h"
#include "effects/VacuumControl.h"

namespace sq {

namespace {
constexpr Rgba kOtherTool{0.7f, 0.7f, 0.78f, 0.85f};
}  // namespace

int SceneFlatheads::RowAt(float y) {
    if (y < -4) return 3;
    if (y < -3) return 2;
    if (y < -2) return 1;
    return 0;
}

void SceneFlatheads::Start() {
    PoolSpawner::Instance->InitializeObjectPooler();
    // Every flathead draws in the first row's layer; the row only picks where what it throws off
    // flies and lands.
    for (SceneObject* o : flatheads)
        o->GetComponent<FlatheadTarget>()->PlaceFlatHead(RowAt(o->position().y),
                                                         SortingLayer::Pore01);
    TakeTool(strip->object->activeSelf());
}

void SceneFlatheads::TakeTool(bool useStrip) {
    // The one going away first, so that it has let go before the other comes out.
    (useStrip ? vacuum->object : strip->object)->SetActive(false);
    (useStrip ? strip->object : vacuum->object)->SetActive(true);
    for (auto [face, lit] : {std::pair{btnPoreStrip, useStrip}, std::pair{btnVacuum, !useStrip}}) {
        face->sprite = lit ? toolPicked : toolOther;
        face->color = lit ? Rgba{1, 1, 1, 1} : kOtherTool;
    }
}

void SceneFlatheads::Update(float dt) {
    Input& input = engine().input();
    if (input.GetKeyDown("A"))
        for (SceneObject* o : flatheads) o->GetComponent<FlatheadTarget>()->AddTouchForce(1, 1);
    if (input.GetKeyUp("A"))
        for (SceneObject* o : flatheads) o->GetComponent<FlatheadTarget>()->PopPause();

    stripUsed = stripUsed || strip->stripPhase == PorestripControl::Leave;
    vacuumUsed = vacuumUsed || vacuum->sucking;
    stripHint->SetActive(strip->object->activeSelf() && !stripUsed);
    vacuumHint->SetActive(vacuum->object->activeSelf() && !vacuumUsed);
    UpdateRefill(dt);
}

bool SceneFlatheads::AllFinished() const {
    return std::all_of(flatheads.begin(), flatheads.end(), [](SceneObject* o) {
        return o->GetComponent<FlatheadTarget>()->finished();
    });
}

// The cover fades in after a while, the field is refilled under it, and it fades out again.
void SceneFlatheads::UpdateRefill(float dt) {
    if (refillTime < 0) {
        if (!AllFinished()) return;
        refillTime = 0;
    }
    const float covered = kRefillWait + kRefillFade;
    bool beforeCovered = refillTime < covered;
    refillTime += dt;
    if (beforeCovered && refillTime >= covered) Refill();
    float alpha = refillTime < covered ? (refillTime - kRefillWait) / kRefillFade
                                       : 1 - (refillTime - covered) / kRefillFade;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    refillCover->color.a = alpha;
    // While it shows it takes the presses, so no tool starts on a field about to change.
    refillCover->object->SetActive(alpha > 0);
    if (refillTime >= covered + kRefillFade) refillTime = -1;
}

void SceneFlatheads::Refill() {
    for (SceneObject* o : flatheads) o->GetComponent<FlatheadTarget>()->Refill();
    for (SceneObject* head : strip->pulledHeads) head->SetActive(false);
    strip->ClearMarks();
}

}  // namespace sq
