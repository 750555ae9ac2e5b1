// Once a level is playing its frames allocate nothing: a finger holds pimples of "Pop" until they
// pop, so the frames counted squeeze, pop, throw goo, score and store the points. Its own
// program, since counting replaces the global operator new.
#include "core/Audio.h"
#include "support/AllocationCounter.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

class NoAllocationTest : public LevelFixture {
public:
    static constexpr int kHoldFrames = 240;  // a held pimple pops well within this
    static constexpr int kLiftFrames = 12;

    long spent = 0;
    int frames = 0, firstAllocating = -1;

    void SetUp() override {
        LevelFixture::SetUp();
        // Pops and points sound through the mixer, each play at a pitch of its own.
        ASSERT_TRUE(engine.audio().Init(true));
        engine.prefs().SetInt("OneFingerMode", 1);
        engine.prefs().SetInt("TPimpleB", 1);  // that mode's tutorial was seen: a plain set
        // Score texts too long for a string's inline buffer.
        engine.prefs().SetInt("ScoreTotal", 123456);
        engine.prefs().SetInt("LevelScore2", 123456);
        EnterLevel(2);
    }
    // Holds each pore until it pops, counting afresh the allocations of the frames and of the
    // touches the platform layer feeds in.
    void Pop(const std::vector<Vec2>& at) {
        spent = 0;
        frames = 0;
        firstAllocating = -1;
        auto counted = [&](auto work) {
            long before = gAllocations;
            work();
            long n = gAllocations - before;
            if (n > 0 && firstAllocating < 0) firstAllocating = frames;
            spent += n;
        };
        for (Vec2 p : at) {
            counted([&] { engine.input().FingerDown(0, p); });
            for (int i = 0; i < kHoldFrames + kLiftFrames; ++i) {
                if (i == kHoldFrames) counted([&] { engine.input().FingerUp(0); });
                counted([&] { engine.Frame(kDt, false); });
                ++frames;
            }
        }
    }
    std::vector<Vec2> ScreenPoints(const std::vector<SceneObject*>& pores) {
        std::vector<Vec2> at;
        for (SceneObject* p : pores) at.push_back(ScreenOf(p));
        return at;
    }
};

TEST_F(NoAllocationTest, HoldingPimplesUntilTheyPopAllocatesNothing) {
    // The first set once through, so that every pooled copy and buffer has been used.
    std::vector<SceneObject*> first = Shown("PimpleStatic");
    ASSERT_GE(first.size(), 3u);
    Pop(ScreenPoints(first));
    Frames(180);  // the next set comes in
    std::vector<SceneObject*> next;
    for (SceneObject* o : Shown("PimpleStatic"))
        if (o->position().x > 4) next.push_back(o);
    ASSERT_GE(next.size(), 3u);
    std::vector<Vec2> at = ScreenPoints(next);
    Pop(at);
    EXPECT_EQ(engine.prefs().GetInt("LevelScore2"),
              123456 + static_cast<int>(first.size() + next.size()))
        << "every held pimple should have popped for a point";
    EXPECT_EQ(spent, 0) << spent << " allocations in " << frames << " frames, the first in frame "
                        << firstAllocating;
}

}  // namespace
}  // namespace sq
