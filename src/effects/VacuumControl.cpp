#include "effects/VacuumControl.h"

#include <algorithm>

#include "base/FlatheadTarget.h"
#include "base/Names.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/PhysicsLayers.h"
#include "core/SpriteRenderer.h"
#include "core/Ui.h"
#include "effects/ToolReach.h"

namespace sq {

void VacuumControl::Start() {
    targetPosition = object->position();
    redness->color = kClear;
}

Vec2 VacuumControl::getTouchPosition(Vec3 touchPosition) const {
    return ToolReach::WorldAt(touchPosition);
}

Vec2 VacuumControl::Pointer() const {
    Vec2 px = engine().input().pointerPosition();
    return getTouchPosition({px.x, px.y, 0});
}

// Keeps the target in place when following resumes: with target x 2 and finger x 5 the offset is
// -3, and 5 - 3 gives 2 again.
Vec3 VacuumControl::OffsetFromFinger() const {
    Vec2 w = Pointer();
    return {targetPosition.x - w.x, targetPosition.y - w.y, targetPosition.z};
}

void VacuumControl::Update(float dt) {
    Input& input = engine().input();
    // A press on the tool buttons is not on the skin, all the way until it lifts.
    if (input.pointerPressed()) pressOnUi_ = engine().ui().pointerOverTarget();
    bool onSkin = input.pointerHeld() && !pressOnUi_;
    if (onSkin && !attached) {
        Vec2 w = Pointer();
        targetPosition = {w.x + touchOffset.x, w.y + touchOffset.y, touchOffset.z};
    } else if (!input.pointerHeld() && !attached) {
        targetPosition = InView(targetPosition);
    }
    SceneObject* docked = attachedObject.get();
    // A flathead removed without a leave heard takes the dock with it.
    if (attached && !docked) Undock();
    if (attached && !sucking && (object->position() - targetPosition).Length() <= kArrival) {
        object->SetPosition(docked->position() + kDock);
        sucking = true;
        docked->GetComponent<FlatheadTarget>()->AddTouchForce(1, 1);
    }
    if (sucking) redness->color = Lerp(redness->color, rednessColor, dt * kReddening);
    if (input.pointerPressed() && onSkin) touchOffset = {};
    MoveVacuum(dt);
}

Vec3 VacuumControl::InView(Vec3 target) const {
    // A view too small for the whole vacuum keeps its mouth and its left side in it.
    ToolReach reach = ToolReach::OfMainCamera();
    target.x = std::max(reach.min.x + halfWidth, std::min(target.x, reach.max.x - halfWidth));
    target.y = std::max(reach.min.y + reachBelow, std::min(target.y, reach.max.y - reachAbove));
    return target;
}

void VacuumControl::MoveVacuum(float dt) {
    object->SetPosition(Lerp(object->position(), targetPosition, dt * moveSpeed));
    vacuumForce->SetPosition(object->position());
}

void VacuumControl::OnTriggerEnter(SceneObject& other) {
    if (attached) return;
    if (other.tag == Tag::Flathead) {
        targetPosition = other.position() + kDock;
        touchOffset = OffsetFromFinger();
        attached = true;
        attachedObject = other.ref();
    }
    if (other.tag == Tag::Dirt) other.SetLayer(PhysicsLayers::NameToLayer(Layer::VacuumableBody));
}

void VacuumControl::OnTriggerExit(SceneObject& other) {
    if (other.tag != Tag::Flathead) return;
    // Another flathead leaving while docked only loses its pressure.
    if (attached && other.ref() == attachedObject) {
        Undock();
        // Off a finished flathead it lifts a little, so that the emptied pore shows.
        targetPosition += kLiftOff;
        touchOffset = OffsetFromFinger();
    }
    other.GetComponent<FlatheadTarget>()->AddTouchForce(0, 0);
}

void VacuumControl::Undock() {
    attached = false;
    redness->color = kClear;
    sucking = false;
}

// Hidden, it hears no trigger leaving: it ends its work itself, or its flathead would keep the
// full pressure and it would stay docked for good.
void VacuumControl::OnActiveChanged(bool active) {
    if (active)
        vacuumForce->SetActive(true);
    else
        PutAway();
}

void VacuumControl::PutAway() {
    if (attached) {
        if (SceneObject* docked = attachedObject.get())
            docked->GetComponent<FlatheadTarget>()->AddTouchForce(0, 0);
        Undock();
    }
    touchOffset = {};
    targetPosition = parkPosition;
    object->SetPosition(parkPosition);
    vacuumForce->SetPosition(parkPosition);
    vacuumForce->SetActive(false);
}

}  // namespace sq
