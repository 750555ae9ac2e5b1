#include "effects/SceneFlatheads.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "level/ObjectPooler.h"
#include "pores/FlatheadControl.h"
#include "shell/Names.h"

namespace sq {

int SceneFlatheads::RowAt(float y) {
    if (y < -4) return 3;
    if (y < -3) return 2;
    if (y < -2) return 1;
    return 0;
}

void SceneFlatheads::Start() {
    ObjectPooler::Instance->InitializeObjectPooler();
    // Every flathead draws in the first row's layer; the row only picks where what it throws off
    // flies and lands.
    for (SceneObject* o : flatheads)
        o->GetComponent<FlatheadControl>()->PlaceFlatHead(RowAt(o->position().y),
                                                          SortingLayer::Pore01);
}

void SceneFlatheads::Update(float /*dt*/) {
    Input& input = engine().input();
    if (input.GetKeyDown("A"))
        for (SceneObject* o : flatheads) {
            auto* f = o->GetComponent<FlatheadControl>();
            if (f->isActive) f->leftPressure = f->rightPressure = 1;
        }
    if (input.GetKeyUp("A"))
        for (SceneObject* o : flatheads) o->GetComponent<FlatheadControl>()->PopPause();
}

}  // namespace sq
