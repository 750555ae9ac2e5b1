// Every test process reads the art the build painted beside the program, as the program does,
// instead of painting it again (half a second each under the sanitizers).
#include <gtest/gtest.h>

#include "content/Art.h"

namespace sq {
namespace {

struct ArtFromBuild : ::testing::Environment {
    void SetUp() override { SetArtFile(SQUISH_ART_FILE); }
};

// Set up once main() runs the tests, after every static of the game is made.
::testing::Environment* const kArtFromBuild = ::testing::AddGlobalTestEnvironment(new ArtFromBuild);

}  // namespace
}  // namespace sq
