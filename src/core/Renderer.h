#pragma once
// Draws the loaded scene and the UI through SDL_Renderer.
namespace sq {
class Engine;
class Renderer {
public:
    explicit Renderer(Engine& engine) : engine_(engine) {}
    void Render();
private:
    Engine& engine_;
};
}  // namespace sq
