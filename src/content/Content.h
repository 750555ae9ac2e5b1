#pragma once
// What an editor would author: the project tables, the scenes by name and their templates.
namespace sq {
class Engine;
// Registers every scene and sets the project's sorting and physics layer tables.
void RegisterContent(Engine& engine);
}  // namespace sq
