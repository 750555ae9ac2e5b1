#pragma once
// The "Flatheads" scene in-process on its own, without the boot, the menu or the hub, with its
// tools and flatheads at hand, and a finger that works in world positions.
#include "content/Content.h"
#include "content/Scenes.h"
#include "core/UiButton.h"
#include "effects/EffectSqueeze.h"
#include "effects/PorestripControl.h"
#include "effects/SceneFlatheads.h"
#include "effects/VacuumControl.h"
#include "level/ObjectPooler.h"
#include "pores/FlatheadControl.h"
#include "support/GameFixture.h"

namespace sq {

class FlatheadFixture : public GameFixture {
public:
    SceneFlatheads* scene = nullptr;
    PorestripControl* strip = nullptr;
    VacuumControl* vacuum = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        Register();
        engine.LoadScene("Flatheads");
        Frames(2);
        scene = engine.Find("SceneFlatheads")->GetComponent<SceneFlatheads>();
        strip = engine.Find("PoreStrip")->GetComponent<PorestripControl>();
        // The vacuum is put away until its button is tapped.
        Click("btnVacuum");
        vacuum = engine.Find("Vacuum")->GetComponent<VacuumControl>();
        Click("btnPoreStrip");
    }
    // The scene alone, on the project's tables.
    virtual void Register() {
        SetProjectTables();
        engine.RegisterScene("Flatheads", BuildFlatheadScene);
    }
    void Click(const char* button) {
        engine.ui().Find(button)->GetComponent<UiButton>()->onClick();
    }
    FlatheadControl& Flathead(int i) {
        return *scene->flatheads[i]->GetComponent<FlatheadControl>();
    }
    // The flathead at that spot of the field: column 0 to 2, height 0 to 4 from the top.
    FlatheadControl& At(int column, int height) { return Flathead(height * 3 + column); }
    static EffectSqueeze& Plug(FlatheadControl& f) {
        return *f.effectSqueeze->GetComponent<EffectSqueeze>();
    }
    void Down(Vec2 world) { engine.input().FingerDown(0, ScreenOf({world.x, world.y, 0})); }
    void Move(Vec2 world) { engine.input().FingerMove(0, ScreenOf({world.x, world.y, 0})); }
    void Up() { engine.input().FingerUp(0); }
    void UseVacuum() {
        Click("btnVacuum");
        Frames(1);
    }
    // The copies of a pool tag that are out.
    int Shown(const std::string& tag) {
        int n = 0;
        for (SceneObject* o : ObjectPooler::Instance->poolDictionary.at(tag).items)
            n += o->activeSelf();
        return n;
    }
};

}  // namespace sq
