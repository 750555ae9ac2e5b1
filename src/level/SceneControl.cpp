#include "level/SceneControl.h"

#include "camera/CameraFollow.h"
#include "core/AnimatorController.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"

namespace sq {

namespace {
const Vec3 kTutorialPosition{0, -3.25f, 0};
constexpr int kTutorialRow = 2;
constexpr float kSetSpacing = 8;

TouchControl* Touch() {
    return GameControl::Instance ? GameControl::Instance->GetComponent<TouchControl>() : nullptr;
}
bool OneFingerMode() {
    TouchControl* t = Touch();
    return t && t->oneFingerMode;
}
}  // namespace

SceneControl::TutorialEntry SceneControl::Tutorial(const std::string& type, bool oneFinger) {
    if (type == "Hair") return {"THair", "HairStatic", "TutorialHair"};
    if (type == "Pimple")
        return {oneFinger ? "TPimpleB" : "TPimpleA", "PimpleStatic",
                oneFinger ? "TutorialPress" : "TutorialPimple"};
    if (type == "Blackhead")
        return {oneFinger ? "TBlackheadB" : "TBlackheadA", "BlackheadStatic",
                oneFinger ? "TutorialPress" : "TutorialPimple"};
    return {nullptr, nullptr, nullptr};
}

void SceneControl::Start() {
    poreTypes = {"HairStatic", "PimpleStatic", "BlackheadStatic"};
    tutorial = engine().FindWithTag("Tutorial");
    if (tutorial) tutorial->SetPosition(kTutorialPosition);
    Camera* main = Camera::main();
    cam = main ? main->object : nullptr;
    if (GameControl::Instance) GameControl::Instance->SetSceneControl(object);
    ObjectPooler::Instance->InitializeObjectPooler();
    levelScore = 0;
    porePositions = {Vec3{-0.65f, -0.95f, 0}, Vec3{0.75f, -2.1f, 0}, Vec3{-1.1f, -3.25f, 0},
                     Vec3{1.15f, -4.4f, 0}};
    centerPos = {0, 0, 0};

    if (sceneType == "Jumble") {
        PlacePores();
        return;
    }
    TutorialEntry entry = Tutorial(sceneType, OneFingerMode());
    if (!entry.key) return;
    if (engine().prefs().HasKey(entry.key)) {
        if (tutorial) tutorial->SetActive(false);
        PlacePores();
    } else {
        ObjectPooler::Instance->SpawnFromPool(entry.poreTag, kTutorialPosition, kTutorialRow, 0, 0);
        ShowTutorial(entry);
    }
}

void SceneControl::ShowTutorial(const TutorialEntry& entry) {
    if (!tutorial) return;
    tutorial->SetActive(true);
    if (auto* anim = tutorial->GetComponent<AnimatorController>()) anim->Play(entry.state, 0, 0);
}

float SceneControl::getNextPos() {
    return engine().random.Range(-0.05f, 0.05f);
}

void SceneControl::PlacePores() {
    Random& random = engine().random;
    poreCount = random.Range(3, 5);
    for (int i = 0; i < poreCount; ++i) {
        int row = 4 - poreCount + i;
        Vec3 p = porePositions[row];
        float j = getNextPos();
        Vec3 position{centerPos.x + dir * (p.x + j), centerPos.y + p.y, centerPos.z + p.z};
        const std::string* tag = nullptr;
        if (sceneType == "Hair") tag = &poreTypes[0];
        if (sceneType == "Pimple") tag = &poreTypes[1];
        if (sceneType == "Blackhead") tag = &poreTypes[2];
        if (sceneType == "Jumble") tag = &poreTypes[random.Range(0, 3)];
        if (tag) ObjectPooler::Instance->SpawnFromPool(*tag, position, row, 0, 0);
    }
    dir = -dir;
}

void SceneControl::ScorePoint() {
    ++levelScore;
    if (levelScore >= poreCount) {
        StartRoutine(WaitForMove());
        levelScore = 0;
    }
}

Routine SceneControl::WaitForMove() {
    co_await WaitSeconds(1.0f);
    MoveCam();
}

void SceneControl::MoveCam() {
    if (TouchControl* t = Touch()) t->StartLevel();
    if (cam) cam->GetComponent<CameraFollow>()->StartMove(cam->position().x + kSetSpacing);
    centerPos += Vec3{kSetSpacing, 0, 0};
    PlacePores();

    Prefs& prefs = engine().prefs();
    TutorialEntry entry = Tutorial(sceneType, OneFingerMode());
    if (sceneType == "Hair") {
        if (!prefs.HasKey("THair")) prefs.SetInt("THair", 1);
    } else if (entry.key) {
        prefs.SetInt(entry.key, 1);
    }
    if (tutorial) tutorial->SetActive(false);
}

void SceneControl::ShakeCam(float shakeAmount) {
    if (cam) cam->GetComponent<CameraFollow>()->AddShake(shakeAmount);
}

void SceneControl::ChangeTouchType() {
    if (!tutorial || !tutorial->activeInHierarchy()) return;
    if (sceneType != "Pimple" && sceneType != "Blackhead") return;
    TutorialEntry entry = Tutorial(sceneType, OneFingerMode());
    if (engine().prefs().HasKey(entry.key))
        tutorial->SetActive(false);
    else
        ShowTutorial(entry);
}

}  // namespace sq
