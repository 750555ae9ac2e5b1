/*
 * Registers the component with the engine's renderer when attached and unregisters it when
 * destroyed.
 */
#include "core/MeshRenderer.h"

#include "core/Engine.h"
#include "core/Renderer.h"

namespace sq {

void MeshRenderer::OnAttached() {
    engine().renderer().Register(this);
}

void MeshRenderer::OnDestroy() {
    engine().renderer().Unregister(this);
}

}  // namespace sq
