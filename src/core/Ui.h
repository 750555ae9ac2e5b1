#pragma once
// The UI canvas: panels, texts, images and buttons on a 1080 x 1920 reference canvas.
namespace sq {
class Engine;
class Ui {
public:
    explicit Ui(Engine& engine) : engine_(engine) {}
    void ProcessInput();
    // Draws the UI over the world, called by the renderer each drawn frame.
    void Render();
private:
    Engine& engine_;
};
}  // namespace sq
