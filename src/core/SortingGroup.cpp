/*
 * Keeps the group registered with the renderer from being attached until destroyed.
 */
#include "core/SortingGroup.h"

#include "core/Engine.h"
#include "core/Renderer.h"

namespace sq {

void SortingGroup::OnAttached() {
    engine().renderer().Register(this);
}

void SortingGroup::OnDestroy() {
    engine().renderer().Unregister(this);
}

}  // namespace sq
