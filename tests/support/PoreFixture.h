#pragma once
// Pores and their effects in-process without the content's scenes, the menu or the hub: the
// project's layer tables, a camera framed as a level's, a pool of just the templates a test names,
// filled as a level's pool is, and a stand-in for the hub that counts what the pores and effects
// report to it.
#include <string>
#include <utility>
#include <vector>

#include "base/PoreReport.h"
#include "camera/CameraFollow.h"
#include "content/Content.h"
#include "core/Camera.h"
#include "level/ObjectPooler.h"
#include "support/GameFixture.h"

namespace sq {

class PoreFixture : public GameFixture {
public:
    static constexpr int kRow = 2;
    static constexpr Vec3 kAt{0, -10, 0};  // a spot of its own, away from the camera's start

    // What reached the hub.
    struct Heard {
        int startPop = 0;
        int tkzComplete = 0;
        int playSound = 0;
        std::vector<float> shakes;
    };
    Heard heard;

    void TearDown() override {
        PoreReport::hub = {};
        GameFixture::TearDown();
    }
    // The camera, the stand-in hub and a pool of these templates, awake and filled.
    void Build(std::vector<ObjectPooler::Pool> pools) {
        SetProjectTables();
        PoreReport& hub = PoreReport::hub;
        hub.startPop = [this] { ++heard.startPop; };
        hub.tkzComplete = [this] { ++heard.tkzComplete; };
        hub.playSound = [this] { ++heard.playSound; };
        hub.shakeCam = [this](float amount) { heard.shakes.push_back(amount); };
        SceneObject* camera = engine.CreateObject("Main Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        camera->AddComponent<CameraFollow>();
        engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>()->pools = std::move(pools);
        Frames(1);
        ObjectPooler::Instance->InitializeObjectPooler();
    }
    ObjectPooler::Ring& Ring(const std::string& tag) {
        return ObjectPooler::Instance->poolDictionary.at(tag);
    }
    SceneObject* Spawn(const std::string& tag, Vec3 at = kAt, float xOffset = 0) {
        return ObjectPooler::Instance->SpawnFromPool(tag, at, kRow, 0, xOffset);
    }
    // The copy the last spawn of its tag handed out.
    SceneObject* LastSpawned(const std::string& tag) {
        ObjectPooler::Ring& ring = Ring(tag);
        return ring.items[(ring.front + ring.items.size() - 1) % ring.items.size()];
    }
    // The copies of a tag that are out.
    int Shown(const std::string& tag) {
        int n = 0;
        for (SceneObject* o : Ring(tag).items) n += o->activeSelf();
        return n;
    }
};

}  // namespace sq
