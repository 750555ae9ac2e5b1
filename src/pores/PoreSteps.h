#pragma once
// The steps a pimple and a blackhead share around their soft PoreMesh: building it, pressing it,
// a frame of it, and the end of the pop with its report. Free functions over each control's own
// fields and operations, so both keep their names and neither derives from the other.
#include "base/PoreReport.h"
#include "core/BoxCollider2D.h"
#include "core/MeshRenderer.h"
#include "pores/PoreMesh.h"

namespace sq::PoreSteps {

// Every spring of the arc, on the control's own mesh.
template <class Control>
void Build(Control& c) {
    c.pore.Build(c.template GetComponent<MeshRenderer>()->mesh, Control::kSpringForce,
                 Control::kDamping, 1, PoreMesh::kMaxSprings);
}

// Only a pore in play takes pressure.
template <class Control>
void Press(Control& c, float leftOffset, float rightOffset) {
    if (c.isActive) c.pore.SetPressure(leftOffset, rightOffset);
}

// A frame once the pressure has had its say: forces, positions, the attachment, the mesh.
template <class Control>
void Frame(Control& c, float dt) {
    c.AddForce(dt);
    c.UpdatePositions(dt);
    c.UpdateAttachment();
    c.pore.Upload();
}

// The pop is over: out of play, unpressed, the timer empty and the rest shape as built.
template <class Control>
void End(Control& c) {
    c.isActive = false;
    c.pore.leftPressure = 0;
    c.pore.rightPressure = 0;
    c.popTimer = 0;
    c.pore.verticesOffsets.fill({});
}

// Done, a hair too: the hub hears of it and touches pass through.
template <class Control>
void Complete(Control& c) {
    PoreReport::hub.TKZComplete();
    c.template GetComponent<BoxCollider2D>()->enabled = false;
}

}  // namespace sq::PoreSteps
