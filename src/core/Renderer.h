#pragma once
// Draws the loaded scene and the UI through SDL_Renderer.
#include <vector>

namespace sq {
class Engine;
class Camera;
class Renderer {
public:
    explicit Renderer(Engine& engine) : engine_(engine) {}
    void Render();

    int width = 1080;  // output size in pixels
    int height = 1920;
    std::vector<Camera*> cameras;

private:
    Engine& engine_;
};
}  // namespace sq
