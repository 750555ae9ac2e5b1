#include "core/Renderer.h"
namespace sq {
void Renderer::Render() { (void)engine_; }
}  // namespace sq
