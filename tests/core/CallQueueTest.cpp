// Calls posted to the main loop: when they run, in what order, and when they are dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"

namespace sq {
namespace {

// Journals its lifecycle calls under its id, so they can be compared with posted calls in one
// sequence. The journal is borrowed and must outlive the probe. Update writes its entry before
// running the hook, so whatever the hook causes comes later.
struct Probe : Component {
    std::vector<std::string>* journal;
    std::string id;
    std::function<void()> onUpdate;
    Probe(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
    void Awake() override { journal->push_back(id + ".awake"); }
    void Start() override { journal->push_back(id + ".start"); }
    void Update(float) override {
        journal->push_back(id + ".update");
        if (onUpdate) onUpdate();
    }
};

// The journal is declared before the engine and so destroyed after it, which keeps the probes'
// pointers valid while the engine is torn down.
struct CallQueueTest : ::testing::Test {
    std::vector<std::string> journal;
    Engine engine{3};
    static constexpr float kDt = 1 / 60.0f;

    Probe* Make(const std::string& id) {
        return engine.CreateObject(id)->AddComponent<Probe>(&journal, id);
    }
    std::function<void()> Note(const std::string& entry) {
        return [this, entry] { journal.push_back(entry); };
    }
};

// Pins the order within one frame: the pending load creates and wakes its objects, posted calls
// run, then starts and updates follow. A posted call can therefore already find the new scene's
// objects.
TEST_F(CallQueueTest, RunsInPostingOrderAfterTheSceneLoadAndBeforeStarts) {
    engine.RegisterScene("S", [this](Engine&) { Make("s"); });
    engine.LoadScene("S");
    engine.Post(Note("first"));
    engine.Post(Note("second"));
    EXPECT_TRUE(journal.empty());  // never inside Post
    engine.Frame(kDt, false);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"s.awake", "first", "second", "s.start", "s.update"}));
    engine.Frame(kDt, false);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first"), 1);  // once only
}

TEST_F(CallQueueTest, ACallPostedInAFrameOrByAPostedCallWaitsForTheNextFrame) {
    Probe* p = Make("p");
    p->onUpdate = [this, p] {
        p->onUpdate = nullptr;
        engine.Post([this] {
            journal.emplace_back("outer");
            engine.Post(Note("inner"));
        });
    };
    engine.Frame(kDt, false);  // posts "outer" during the update
    EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.start", "p.update"}));
    journal.clear();
    // "outer" runs ahead of this frame's update. The call it posts while the queue is being run is
    // held for the following frame, so a call that keeps posting itself cannot stall a frame.
    engine.Frame(kDt, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "p.update"}));
    journal.clear();
    engine.Frame(kDt, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "p.update"}));
}

TEST_F(CallQueueTest, ADelayedCallRunsAtTheFirstFrameStartAfterItsGameTime) {
    // The longer delay is posted first, so the result shows that due time decides here, not
    // posting order.
    engine.Post(Note("late"), 0.5f);
    engine.Post(Note("soon"), 0.1f);
    std::vector<int> ranAt;  // frame numbers whose start ran a call
    for (int frame = 0; frame < 40; ++frame) {
        size_t before = journal.size();
        engine.Frame(kDt, false);
        if (journal.size() != before) ranAt.push_back(frame);
    }
    // Frame k starts at k / 60 s of game time.
    EXPECT_EQ(journal, (std::vector<std::string>{"soon", "late"}));
    // 0.1 s is 6/60 and 0.5 s is 30/60, so a call runs at the frame whose start time equals its
    // delay. The 40 frames leave room beyond the later one.
    EXPECT_EQ(ranAt, (std::vector<int>{6, 30}));
}

TEST_F(CallQueueTest, ACallIsDroppedWhenItsOwnerIsRemovedFirst) {
    engine.RegisterScene("Next", [](Engine&) {});
    SceneObject* removed = engine.CreateObject("removed");
    SceneObject* unloaded = engine.CreateObject("unloaded");
    SceneObject* kept = engine.CreateObject("kept");
    // Surviving the load means this object's call can be lost only through Remove, which keeps the
    // two ways of losing an owner apart.
    engine.SurviveLoads(removed);
    engine.SurviveLoads(kept);
    engine.Post(Note("removed"), 0, removed->ref());
    engine.Post(Note("unloaded"), 0, unloaded->ref());
    engine.Post(Note("kept"), 0, kept->ref());
    // Without an owner nothing ties the call to an object, so it outlasts the scene change.
    engine.Post(Note("unowned"));
    engine.Remove(removed);
    engine.LoadScene("Next");  // the load goes first and takes `unloaded` with it
    engine.Frame(kDt, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept", "unowned"}));
}

}  // namespace
}  // namespace sq
