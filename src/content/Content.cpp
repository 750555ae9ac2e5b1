#include "content/Content.h"

#include "core/Engine.h"

namespace sq {

void RegisterContent(Engine& engine) {
    engine.RegisterScene("Main", [](Engine&) {});
}

}  // namespace sq
