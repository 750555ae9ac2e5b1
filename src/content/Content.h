#pragma once
// What an editor would author: the project tables, the scenes by name and their templates.
namespace sq {
class Engine;
// Sets the project's sorting and physics layer tables.
void SetProjectTables();
// Sets the project tables and registers every scene.
void RegisterContent(Engine& engine);
}  // namespace sq
