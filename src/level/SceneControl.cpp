/*
 * Runs a level as a chain of pore sets. Start fills the pool and then lays out either the first
 * set or the tutorial's single pore; points are counted until the set is done, and after a pause
 * the camera moves on and the next set is laid out at the new centre. Meanwhile Update fades the
 * tutorial hand out under a touch and back in once the screen has been left alone.
 */
#include "level/SceneControl.h"

#include <algorithm>

#include "base/Hub.h"
#include "base/Levels.h"
#include "base/Names.h"
#include "camera/CameraFollow.h"
#include "core/AnimatorController.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "level/TouchControl.h"

namespace sq {

namespace {
const Vec3 kTutorialPosition{0, -3.25f, 0};
constexpr int kTutorialRow = 2;
constexpr float kSetSpacing = 8;
}  // namespace

void SceneControl::Start() {
    // A level's pore type is an index into this list, so the order matters: 0 is hair, 1 pimple, 2
    // blackhead.
    poreTypes = {PoolTag::HairStatic, PoolTag::PimpleStatic, PoolTag::BlackheadStatic};
    tutorial = engine().FindWithTag(Tag::Tutorial);
    if (tutorial) tutorial->SetPosition(kTutorialPosition);
    cam = Camera::main()->object;
    // A level scene loaded on its own, without the menu, has no hub to tell.
    if (Hub::Instance) Hub::Instance->SetSceneControl(object);
    ObjectPooler::Instance->InitializeObjectPooler();
    levelScore = 0;
    porePositions = {Vec3{-0.65f, -0.95f, 0}, Vec3{0.75f, -2.1f, 0}, Vec3{-1.1f, -3.25f, 0},
                     Vec3{1.15f, -4.4f, 0}};
    centerPos = {0, 0, 0};

    level_ = LevelBySceneType(sceneType);
    if (!level_) return;  // a kind no level has: nothing to lay out
    if (!level_->hasTutorial()) {
        PlacePores();
        return;
    }
    const LevelTutorial& t = level_->tutorial;
    // The key depends on the finger mode, so a tutorial seen in one mode can still appear in the
    // other.
    if (engine().prefs().HasKey(t.key(OneFingerMode()))) {
        tutorial->SetActive(false);
        PlacePores();
    } else {
        ObjectPooler::Instance->SpawnFromPool(t.poreTag, kTutorialPosition, kTutorialRow, 0, 0);
        ShowTutorial();
    }
}

void SceneControl::Update(float dt) {
    if (!tutorial || !tutorial->activeInHierarchy()) return;
    bool down = engine().input().touchCount() > 0;
    // Read before the timer changes, so the gesture restarts only in the frame that crosses the
    // threshold, not in each one after it.
    bool wasBack = untouched_ >= kHandReturn;
    untouched_ = down ? 0 : untouched_ + dt;
    if (untouched_ >= kHandReturn) {
        // Back from the start of its gesture, not from wherever the loop had got to.
        if (!wasBack) ShowTutorial();
        tutorialShown = std::min(1.0f, tutorialShown + dt / kHandFadeIn);
    } else {
        tutorialShown = std::max(0.0f, tutorialShown - dt / kHandFadeOut);
    }
}

bool SceneControl::OneFingerMode() const {
    TouchControl* touch = TouchControl::OnHub();
    return touch && touch->oneFingerMode;
}

void SceneControl::ShowTutorial() {
    tutorial->SetActive(true);
    tutorial->GetComponent<AnimatorController>()->Play(level_->tutorial.state(OneFingerMode()), 0,
                                                       0);
}

float SceneControl::getNextPos() {
    return engine().random.Range(-0.05f, 0.05f);
}

void SceneControl::PlacePores() {
    Random& random = engine().random;
    poreCount = random.Range(3, 5);
    for (int i = 0; i < poreCount; ++i) {
        // Sets fill up from the lowest row: a count of 3 uses rows 1 to 3, a count of 4 rows 0 to
        // 3.
        int row = 4 - poreCount + i;
        Vec3 p = porePositions[row];
        float j = getNextPos();
        // The sign flips after each set, mirroring the zigzag along with its jitter: x -0.65 with
        // jitter 0.03 lands at -0.62, or at 0.62 when mirrored.
        Vec3 position{centerPos.x + dir * (p.x + j), centerPos.y + p.y, centerPos.z + p.z};
        if (!level_) continue;
        int type = level_->poreType;
        if (type == Level::kEveryPoreType) type = random.Range(0, 3);
        ObjectPooler::Instance->SpawnFromPool(poreTypes[type], position, row, 0, 0);
    }
    dir = -dir;
}

void SceneControl::ScorePoint() {
    ++levelScore;
    if (levelScore >= poreCount) {
        StartRoutine(WaitForMove());
        // Zeroed at once, not after the pause, so later points count towards a new total.
        levelScore = 0;
    }
}

Routine SceneControl::WaitForMove() {
    co_await WaitSeconds(1.0f);
    MoveCam();
}

void SceneControl::MoveCam() {
    if (TouchControl* touch = TouchControl::OnHub()) touch->StartLevel();
    auto* follow = cam->GetComponent<CameraFollow>();
    follow->cut = Hub::Instance && Hub::Instance->ReducedMotion();
    follow->StartMove(cam->position().x + kSetSpacing);
    // Must come before PlacePores, which lays the set out around this centre; it advances by the
    // same 8 units as the camera.
    centerPos += Vec3{kSetSpacing, 0, 0};
    PlacePores();

    // Every finished set marks the tutorial of the current finger mode as seen.
    if (level_ && level_->hasTutorial()) {
        const char* key = level_->tutorial.key(OneFingerMode());
        Prefs& prefs = engine().prefs();
        if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    }
    if (tutorial) tutorial->SetActive(false);
}

void SceneControl::ShakeCam(float shakeAmount) {
    cam->GetComponent<CameraFollow>()->AddShake(shakeAmount);
}

// Reads the finger mode as it stands now, so the mode has to be switched before this call. A
// tutorial hidden here stays hidden on later switches, because the first test then returns.
void SceneControl::ChangeTouchType() {
    if (!tutorial || !tutorial->activeInHierarchy()) return;
    // A tutorial shown in both finger modes alike has nothing to switch.
    const LevelTutorial& t = level_->tutorial;
    if (t.sameInBothModes()) return;
    if (engine().prefs().HasKey(t.key(OneFingerMode())))
        tutorial->SetActive(false);
    else
        ShowTutorial();
}

}  // namespace sq
