// The real program playing while another program holds its preference store, as `BEGIN EXCLUSIVE`
// in the sqlite3 shell does: no frame waits for the store, and what the game saves meanwhile is
// saved on a frame soon after the store is free.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

// The game playing the run's point.play, with its data folder and log there.
pid_t StartPlaying(TempDir& run) {
    return StartGame({"--headless", "--seed", "4", "--data-dir", run / "data", "--log",
                      run / "log.txt", "--play", run / "point.play"});
}

// Polls until `done` holds or the game has ended.
template <class Done>
void WaitFor(pid_t child, Done done) {
    while (!done() && waitpid(child, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(BusyStoreTest, APointWaitsInMemoryAndIsSavedSoonAfterTheStoreIsFree) {
    TempDir run("busy");
    const std::string store = SeedStore(run.path / "data");
    // A point in "Pop", a screenshot to tell it was scored, and a long while playing on.
    run.Write("point.play", EnterLevelScript("btnPop") +
                                "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\nscreenshot " +
                                run / "scored.png" + "\nwait 600\n");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const pid_t child = StartPlaying(run);
    ASSERT_GT(child, 0);
    const auto running = [&] { return waitpid(child, nullptr, WNOHANG) == 0; };
    // The point is scored, and the run goes on, while the store is still held: the game does not
    // wait on it (how long a write on a busy store takes is PrefsBench's PointWritesBusyStore).
    WaitFor(child, [&] { return std::filesystem::exists(run.path / "scored.png"); });
    ASSERT_TRUE(running());
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 0);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The script sets nothing more: the point is saved while the game runs only if the game
    // retries by itself, not only when it next saves something.
    WaitFor(child, [&] { return StoreProbe(store).Int("ScoreTotal") == 1; });
    EXPECT_TRUE(running()) << "the point was not saved while the game ran";
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 1);
    EXPECT_EQ(StoreProbe(store).Int("LevelScore2"), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const std::string log = run.Read("log.txt");
    const std::string busy = "prefs: the store is busy (another program holds it)";
    EXPECT_NE(log.find(busy), std::string::npos) << log;
    EXPECT_EQ(log.find(busy, log.find(busy) + 1), std::string::npos) << "said more than once";
    EXPECT_NE(log.find("prefs: the store is free again"), std::string::npos) << log;
}

// Held longer than the start's wait: the game plays on in memory, keeps trying, and once the store
// opens saves there what was set meanwhile, the point added to what the store holds.
TEST(BusyStoreTest, AStoreLockedAtStartIsOpenedLaterWithWhatWasSetMeanwhile) {
    TempDir run("lockedstart");
    const std::string store = SeedStore(run.path / "data", {{"ScoreTotal", 7}});
    // The first-run choice (the store could not be read), then a point, then a long while on.
    run.Write("point.play",
              "wait-ui btnOneFinger\ntap-ui btnOneFinger\ntap-ui btnConfirmTouchType\n" +
                  EnterLevelScript("btnPop") +
                  "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\nscreenshot " + run / "scored.png" +
                  "\nwait 600\n");
    // A lock that keeps even readers out, as a rollback-journal writer's does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    const pid_t child = StartPlaying(run);
    ASSERT_GT(child, 0);
    const auto running = [&] { return waitpid(child, nullptr, WNOHANG) == 0; };
    WaitFor(child, [&] { return std::filesystem::exists(run.path / "scored.png"); });
    ASSERT_TRUE(running()) << run.Read("log.txt");

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const std::string saved = "prefs: the store is free again; what waited";
    WaitFor(child, [&] { return run.Read("log.txt").find(saved) != std::string::npos; });
    EXPECT_TRUE(running()) << "the point was not saved while the game ran";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 8);
    EXPECT_EQ(StoreProbe(store).Int("LevelScore2"), 1);
    EXPECT_EQ(StoreProbe(store).Int("TouchTypeSelected"), 1);
    const std::string log = run.Read("log.txt");
    EXPECT_NE(log.find("is busy (another program holds it)"), std::string::npos) << log;
    EXPECT_NE(log.find("is free now and open"), std::string::npos) << log;
    EXPECT_EQ(log.find("kept in memory only"), std::string::npos) << log;
}

}  // namespace
}  // namespace sq
