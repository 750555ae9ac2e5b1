// Once a level is playing its frames allocate nothing: a finger holds pimples of "Pop" until they
// pop, or blackheads of "Squeeze" until their plugs are out, so the frames counted squeeze, pop,
// throw goo or plugs, score and store the points. Its own program, since counting replaces the
// global operator new.
#include "core/Audio.h"
#include "core/Log.h"
#include "effects/FlatheadFixture.h"
#include "support/AllocationCounter.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

// A level by its number, the static pore it lays out, its tutorial key and its score key.
struct HeldLevel {
    int number;
    const char* pore;
    const char* tutorial;
    const char* score;
};

class NoAllocationTest : public LevelFixture, public ::testing::WithParamInterface<HeldLevel> {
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
        engine.prefs().SetInt(GetParam().tutorial, 1);  // that mode's tutorial: a plain set
        // Score texts too long for a string's inline buffer.
        engine.prefs().SetInt("ScoreTotal", 123456);
        engine.prefs().SetInt(GetParam().score, 123456);
        EnterLevel(GetParam().number);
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
        at.reserve(pores.size());
        for (SceneObject* p : pores) at.push_back(ScreenOf(p));
        return at;
    }
};

TEST_P(NoAllocationTest, HoldingPoresUntilTheyGiveAllocatesNothing) {
    const char* pore = GetParam().pore;
    // The first set once through, so that every pooled copy and buffer has been used.
    std::vector<SceneObject*> first = Shown(pore);
    ASSERT_GE(first.size(), 3u);
    Pop(ScreenPoints(first));
    Frames(180);  // the next set comes in
    std::vector<SceneObject*> next;
    for (SceneObject* o : Shown(pore))
        if (o->position().x > 4) next.push_back(o);
    ASSERT_GE(next.size(), 3u);
    std::vector<Vec2> at = ScreenPoints(next);
    Pop(at);
    EXPECT_EQ(engine.prefs().GetInt(GetParam().score),
              123456 + static_cast<int>(first.size() + next.size()))
        << "every held pore should have given for a point";
    EXPECT_EQ(spent, 0) << spent << " allocations in " << frames << " frames, the first in frame "
                        << firstAllocating;
}

INSTANTIATE_TEST_SUITE_P(Levels, NoAllocationTest,
                         ::testing::Values(HeldLevel{2, "PimpleStatic", "TPimpleB", "LevelScore2"},
                                           HeldLevel{3, "BlackheadStatic", "TBlackheadB",
                                                     "LevelScore3"}),
                         [](const auto& info) { return std::string(info.param.pore); });

// The tool scene: the vacuum dragged onto one flathead after another, each sucked until it pops,
// its plug and dirt pulled in and put away, then the strip laid on and torn off.
class FlatheadNoAllocationTest : public FlatheadFixture {
public:
    long spent = 0;
    int frames = 0, firstAllocating = -1;

    void Counted(auto work) {
        long before = gAllocations;
        work();
        long n = gAllocations - before;
        if (n > 0 && firstAllocating < 0) firstAllocating = frames;
        spent += n;
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i, ++frames) Counted([&] { engine.Frame(kDt, false); });
    }
    void MoveTo(Vec2 world, int n) {
        Counted([&] { Move(world); });
        Run(n);
    }
    // From the right of the field in onto the bottom flathead of a column, held until it pops.
    void SuckOut(float x) {
        Click("btnVacuum");
        Counted([&] { Down({1.2f, 1.6f}); });
        MoveTo({3.3f, 1.6f}, 20);
        MoveTo({3.3f, -3.38f}, 30);
        MoveTo({x, -3.38f}, 150);
        MoveTo({3.3f, -3.38f}, 30);
        MoveTo({3.3f, 1.6f}, 30);
        Counted([&] { Up(); });
        Run(2);
    }
    // Laid over a column and torn off.
    void StripAt(float x) {
        Click("btnPoreStrip");
        Counted([&] { Down({x, 0}); });
        Run(60);
        for (int i = 1; i <= 15; ++i) MoveTo({x, -0.2f * i}, 3);
        Counted([&] { Up(); });
        Run(2);
        Counted([&] { Down({x, -3}); });
        Run(2);
        for (int i = 1; i <= 21; ++i) MoveTo({x, -3 + 0.2f * i}, 3);
        Run(30);
        Counted([&] { Up(); });
        Run(2);
    }
};

TEST_F(FlatheadNoAllocationTest, SuckingAndStrippingFlatheadsAllocatesNothing) {
    // The log's in-memory sink for tests grows by doubling; room for this run's "PopEnded" lines.
    for (int i = 0; i < 16; ++i) Log::Line("warm");
    Log::Clear();
    // Once through, so that every pooled copy and buffer has been used.
    SuckOut(2.2f);
    StripAt(0);
    ASSERT_FALSE(At(2, 4).isActive);
    ASSERT_FALSE(At(1, 2).effectSqueeze->activeSelf()) << "the strip should have caught it";
    spent = 0;
    frames = 0;
    firstAllocating = -1;
    SuckOut(0);
    SuckOut(-2.2f);
    StripAt(2.2f);
    EXPECT_FALSE(At(1, 4).isActive);
    EXPECT_FALSE(At(0, 4).isActive);
    EXPECT_FALSE(At(2, 2).effectSqueeze->activeSelf()) << "the strip should have caught it";
    // The rest finished at a stroke, and the fade that brings a fresh field.
    for (SceneObject* o : scene->flatheads)
        o->GetComponent<FlatheadControl>()->SelectedByPoreStrip();
    Run(150);
    EXPECT_TRUE(At(1, 4).isActive);
    EXPECT_TRUE(At(1, 4).effectSqueeze->activeSelf());
    EXPECT_EQ(spent, 0) << spent << " allocations in " << frames << " frames, the first in frame "
                        << firstAllocating;
}

}  // namespace
}  // namespace sq
