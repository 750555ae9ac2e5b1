#pragma once
// What an editor would author: the project tables, the scenes by name and their templates.
#include "content/GameSettings.h"

namespace sq {
class Engine;
// Sets the project's sorting and physics layer tables.
void SetProjectTables();
// Sets the project tables, registers every scene and loads the boot.
void RegisterContent(Engine& engine, const GameSettings& settings);
}  // namespace sq
