#pragma once
// Clips and the audio player.
namespace sq {
class Audio {
public:
};
}  // namespace sq
