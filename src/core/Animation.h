#pragma once
// Steps every animation controller once per frame.
namespace sq {
class Animation {
public:
    void Update(float) {}
};
}  // namespace sq
