#pragma once
// The 2D physics world of the loaded scene.
namespace sq {
class Engine;
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void Step(float dt);
    void DispatchContacts();
    void ResetWorld();
private:
    Engine& engine_;
};
}  // namespace sq
