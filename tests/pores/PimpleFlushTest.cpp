#include "core/MeshRenderer.h"
#include "core/SpriteRenderer.h"
#include "pores/PimpleControl.h"
#include "pores/PimpleFlush.h"
#include "pores/PopFixture.h"
#include "pores/PoreVariety.h"

namespace sq {
namespace {

// A squeezed pimple reddens and shines, more the harder it is squeezed, and calms down when the
// squeeze is over.
struct PimpleFlushTest : PopFixture {
    PimpleControl* pimple = nullptr;
    PimpleFlush* flush = nullptr;
    void SetUp() override {
        PopFixture::SetUp();
        pimple = &SpawnPimple();
        flush = pimple->GetComponent<PimpleFlush>();
    }
    float Green() const { return pimple->GetComponent<MeshRenderer>()->color.g; }
    float Rest() const { return pimple->GetComponent<PoreVariety>()->skinTint.g; }  // its own
    float Shine() const { return flush->shine->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(PimpleFlushTest, RednessAndShineGrowWithTheSqueezeAndFadeWhenItEases) {
    Frames(5);
    EXPECT_EQ(Green(), Rest());
    EXPECT_EQ(Shine(), 0);
    pimple->AddTouchForce(0.08f, 0.08f);  // a light squeeze
    Frames(40);
    float lightGreen = Green(), lightShine = Shine();
    EXPECT_LT(lightGreen, Rest());
    EXPECT_GT(lightShine, 0);
    pimple->AddTouchForce(1, 1);
    Frames(10);
    EXPECT_LT(Green(), lightGreen);
    EXPECT_GT(Shine(), lightShine);
    pimple->PopEnd();  // the squeeze is over
    Frames(180);
    EXPECT_NEAR(Green(), Rest(), 0.01f);
    EXPECT_NEAR(Shine(), 0, 0.01f);
}

}  // namespace
}  // namespace sq
