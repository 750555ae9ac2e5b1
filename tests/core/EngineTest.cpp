/*
 * Drives an Engine by hand, one Frame at a time, and judges it by a shared journal of callbacks,
 * by object counts and by handles. The frame time is passed in, so results do not depend on the
 * real clock. Scene loads and removals are only requested by a call and carried out inside Frame,
 * which is why tests ask, run a frame and then look. The later tests do the same for coroutines
 * that wait on game time and for the pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"

namespace sq {
namespace {

// Writes every callback it gets into a shared journal.
struct Probe : Component {
    std::vector<std::string>* journal;
    std::string id;
    Probe(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
    void Awake() override { journal->push_back(id + ".awake"); }
    void Start() override { journal->push_back(id + ".start"); }
    void Update(float) override { journal->push_back(id + ".update"); }
    void FixedUpdate(float) override { journal->push_back(id + ".fixed"); }
    void OnDestroy() override { journal->push_back(id + ".destroy"); }
};

struct EngineTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine{7};

    SceneObject* Make(const std::string& id, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(id, parent);
        o->AddComponent<Probe>(&journal, id);
        return o;
    }
    size_t Count(const std::string& entry) const {
        return std::count(journal.begin(), journal.end(), entry);
    }
};

TEST_F(EngineTest, SceneLoadWaitsForNextFrameThenAwakesAllBeforeAnyStart) {
    engine.RegisterScene("A", [&](Engine&) {
        Make("a");
        Make("b");
    });
    engine.LoadScene("A");
    // LoadScene only queues the scene; its builder runs in the next Frame.
    EXPECT_EQ(engine.objectCount(), 0u);
    engine.Frame(1 / 60.0f, false);
    // Ends the test on a short journal, as begin() + 4 below would run past its end. Updates
    // follow the starts, so only the first four entries are compared.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(journal.begin(), journal.begin() + 4)),
              (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start"}));
    EXPECT_EQ(engine.sceneName(), "A");
    EXPECT_TRUE(engine.SceneExists("A"));
    EXPECT_FALSE(engine.SceneExists("B"));
    EXPECT_EQ(engine.SceneNames(), std::vector<std::string>{"A"});
}

TEST_F(EngineTest, FrameRunsFixedStepsForOwedTimeBeforeUpdate) {
    Make("x");
    engine.Frame(0.05f, false);  // 2 fixed steps owed, 0.01 s carried
    EXPECT_EQ(Count("x.fixed"), 2u);
    engine.Frame(0.01f, false);  // carried 0.01 + 0.01 = one more step
    EXPECT_EQ(Count("x.fixed"), 3u);
    EXPECT_EQ(journal.back(), "x.update");
    // A whole second at 60 frames a second is exactly 50 steps.
    for (int i = 0; i < 60; ++i) engine.Frame(1 / 60.0f, false);
    // 3 steps from above plus 1 / 0.02 = 50. Nothing was carried over at the start, so if the 60
    // frame times summed to just under a second, one step would be missing and this would be 52.
    EXPECT_EQ(Count("x.fixed"), 53u);
}

TEST_F(EngineTest, SurvivorsOutliveLoadsAndOthersGo) {
    engine.RegisterScene("A", [&](Engine& e) {
        SceneObject* keep = Make("keep");
        Make("child", keep);
        // Marking the parent is enough: the child has no mark of its own and survives with it.
        e.SurviveLoads(keep);
        Make("level");
    });
    engine.RegisterScene("B", [&](Engine&) { Make("other"); });
    engine.LoadScene("A");
    engine.Frame(0.016f, false);
    SceneObject* keep = engine.FindWithTag("");  // any
    ASSERT_NE(keep, nullptr);
    engine.LoadScene("B");
    engine.Frame(0.016f, false);
    EXPECT_EQ(Count("level.destroy"), 1u);
    EXPECT_EQ(Count("keep.destroy"), 0u);
    EXPECT_EQ(Count("child.destroy"), 0u);
    EXPECT_EQ(Count("keep.awake"), 1u);  // survivors are not woken again
    // The survivors "keep" and "child" plus the new "other"; "level" went with its scene.
    EXPECT_EQ(engine.objectCount(), 3u);
}

TEST_F(EngineTest, RemovalWaitsForFrameEndAndEmptiesRefs) {
    SceneObject* a = Make("a");
    SceneObject* child = Make("child", a);
    engine.Frame(0.016f, false);
    // Handles can still be asked after the removal, which a raw pointer cannot once the object is
    // deleted. Removing the parent empties the child's handle too.
    ObjectRef ra = a->ref(), rc = child->ref();
    EXPECT_EQ(ra.get(), a);
    engine.Remove(a);
    EXPECT_FALSE(ra);  // already gone for lookups
    EXPECT_FALSE(rc);
    EXPECT_EQ(Count("a.destroy"), 0u);
    engine.Frame(0.016f, false);
    EXPECT_EQ(Count("a.destroy"), 1u);
    EXPECT_EQ(Count("child.destroy"), 1u);
    EXPECT_EQ(Count("a.update"), 1u);  // no callbacks after the removal request
    // A new object in the freed slot does not revive the old handle.
    SceneObject* b = Make("b");
    EXPECT_FALSE(ra);
    EXPECT_TRUE(b->ref());
}

TEST_F(EngineTest, ObjectRemovedDuringAwakeNeverStarts) {
    // Asks for its own removal while its Awake is still running. This relies on removal being
    // carried out at the end of the frame, so the object outlives the callback.
    struct SelfRemover : Probe {
        using Probe::Probe;
        void Awake() override {
            Probe::Awake();
            engine().Remove(object);
        }
    };
    engine.RegisterScene(
        "A", [&](Engine& e) { e.CreateObject("x")->AddComponent<SelfRemover>(&journal, "x"); });
    engine.LoadScene("A");
    engine.Frame(0.016f, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.awake", "x.destroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, InactiveObjectsWakeAndStartWhenFirstActivated) {
    SceneObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    Make("child", parent);
    engine.Frame(0.016f, false);
    EXPECT_TRUE(journal.empty());
    // The child was active all along and only its parent held it back. Awake runs inside
    // SetActive, while Start waits for the next Frame.
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.awake"}));
    engine.Frame(0.016f, false);
    EXPECT_EQ(Count("child.start"), 1u);
    EXPECT_EQ(Count("child.update"), 1u);
    parent->SetActive(false);
    engine.Frame(0.016f, false);
    EXPECT_EQ(Count("child.update"), 1u);
    EXPECT_EQ(engine.FindWithTag(""), nullptr);  // inactive objects are not found
}

TEST_F(EngineTest, ReparentingKeepsWorldPlacement) {
    SceneObject* p = engine.CreateObject("p");
    p->localPosition = {2, 1, 0};
    p->localRotation = 90;
    p->localScale = {2, 2, 1};
    SceneObject* o = engine.CreateObject("o");
    o->localPosition = {3, 5, 0};
    o->localRotation = 10;
    // The world position (3, 5) lies (1, 4) from p. Turned back by 90 degrees that is (4, -1), and
    // divided by the scale of 2 it is (2, -0.5), the new local position.
    o->SetParent(p);
    EXPECT_NEAR(o->position().x, 3, 1e-5);
    EXPECT_NEAR(o->position().y, 5, 1e-5);
    EXPECT_NEAR(o->rotation(), 10, 1e-4);
    EXPECT_NEAR(o->lossyScale().x, 1, 1e-6);
    // Local values are relative to the rotated, scaled parent: (1, 4) -> (-2, 1) / 2.
    EXPECT_NEAR(o->localPosition.x, 2, 1e-5);
    EXPECT_NEAR(o->localPosition.y, -0.5f, 1e-5);
    EXPECT_NEAR(o->localScale.x, 0.5f, 1e-6);
    p->localPosition = {0, 0, 0};  // children follow their parent
    // The same path forwards: local (2, -0.5) doubled is (4, -1), turned by 90 degrees (1, 4), now
    // counted from the origin.
    EXPECT_NEAR(o->position().x, 1, 1e-5);
    o->SetParent(nullptr);
    EXPECT_NEAR(o->position().x, 1, 1e-5);
    // Detaching folds the parent's scale back in: 0.5 * 2 = 1.
    EXPECT_NEAR(o->localScale.x, 1, 1e-6);
}

TEST_F(EngineTest, TemplatesBuildAndWakeAtOnce) {
    // A template builds its objects through the engine and returns the root, which Instantiate
    // hands on to its caller.
    Template t = [&](Engine& e) {
        SceneObject* root = e.CreateObject("root");
        root->tag = "Pimple";
        root->AddComponent<Probe>(&journal, "t");
        return root;
    };
    SceneObject* a = engine.Instantiate(t);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.awake"}));
    EXPECT_EQ(engine.FindWithTag("Pimple"), a);
    EXPECT_EQ(a->GetComponent<Probe>()->id, "t");
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndIgnored) {
    // The log is shared by the whole process, so entries from earlier tests must not satisfy
    // Contains.
    Log::Clear();
    engine.LoadScene("Nowhere");
    engine.Frame(0.016f, false);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    EXPECT_EQ(engine.sceneName(), "");
}

// Routines -------------------------------------------------------------------------------------

struct Waiter : Component {
    std::vector<float>* marks;
    explicit Waiter(std::vector<float>* m) : marks(m) {}
    // The coroutine goes on using this component after each wait, so it may be resumed only while
    // the component lives.
    Routine Run() {
        marks->push_back(engine().time());
        co_await WaitSeconds(1.0f);
        marks->push_back(engine().time());
        co_await WaitSeconds(0.5f);
        marks->push_back(engine().time());
    }
};

TEST_F(EngineTest, RoutineRunsToFirstWaitThenResumesWhenDue) {
    std::vector<float> marks;
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>(&marks);
    engine.Frame(1 / 60.0f, false);
    // StartRoutine runs the routine up to its first co_await before it returns, so the first mark
    // is there without another Frame.
    w->StartRoutine(w->Run());
    ASSERT_EQ(marks.size(), 1u);
    // In the loops below, ++frames < 0 counts the frame and also yields the false that Frame
    // takes. The bound of 200 ends them if the routine never resumes.
    int frames = 0;
    while (marks.size() < 2 && frames < 200) engine.Frame(1 / 60.0f, ++frames < 0);
    EXPECT_EQ(frames, 60);  // one second at 60 frames a second
    while (marks.size() < 3 && frames < 200) engine.Frame(1 / 60.0f, ++frames < 0);
    EXPECT_EQ(frames, 90);
}

TEST_F(EngineTest, RoutineStopsWithItsOwner) {
    std::vector<float> marks;
    SceneObject* o = engine.CreateObject("w");
    auto* w = o->AddComponent<Waiter>(&marks);
    engine.Frame(1 / 60.0f, false);
    w->StartRoutine(w->Run());
    engine.Remove(o);
    // 120 frames make 2 s, well past the 1 s wait, so a routine still alive would have added a
    // second mark.
    for (int i = 0; i < 120; ++i) engine.Frame(1 / 60.0f, false);
    EXPECT_EQ(marks.size(), 1u);  // ASan would catch a resumed frame of a dead owner
}

// A pause holds game time, fixed steps, routines and every per-frame callback but those of the
// components that run while paused, which get the real frame time; it begins and ends with the
// frame after the change.
TEST_F(EngineTest, APauseHoldsTheGameButNotWhatRunsWhilePaused) {
    struct Clock : Component {
        float seen = 0;
        void Update(float dt) override { seen += dt; }
    };
    std::vector<float> marks;
    Make("p");
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>(&marks);
    auto* ad = engine.CreateObject("ad")->AddComponent<Clock>();
    ad->runsWhilePaused = true;
    engine.Frame(0.5f, false);
    w->StartRoutine(w->Run());
    // Drops the entries of the first frame, so an empty journal later means the paused frames
    // called nothing.
    journal.clear();
    engine.paused = true;
    float t = engine.time();
    for (int i = 0; i < 10; ++i) engine.Frame(0.5f, false);
    EXPECT_EQ(engine.time(), t);
    EXPECT_EQ(engine.deltaTime(), 0);
    EXPECT_TRUE(journal.empty());  // no update, no fixed step
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(ad->seen, 5.5f);  // the frame that paused, then ten paused ones
    engine.paused = false;
    engine.Frame(0.5f, false);
    EXPECT_EQ(engine.time(), t + 0.5f);
    EXPECT_EQ(Count("p.update"), 1u);
    // 0.5 / 0.02 = 25 steps for this frame alone; the 5 s spent paused are not owed afterwards.
    EXPECT_EQ(Count("p.fixed"), 25u);
    // The routine began at t and waits 1 s, so it is this second half second of game time that
    // makes it due.
    engine.Frame(0.5f, false);
    EXPECT_EQ(marks.size(), 2u);
}

}  // namespace
}  // namespace sq
