// The real program killed (SIGKILL) at random moments while it scores, again and again on one
// store: after every kill the store is whole and holds every point saved before the kill.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "core/Prefs.h"
#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

using Clock = std::chrono::steady_clock;

TEST(KillTest, AKilledGameKeepsEveryPointItSavedAndAWholeStore) {
    TempDir run("kill");
    std::filesystem::create_directories(run.path / "data");
    const std::string store = run / "data/prefs.db";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(store));
        prefs.SetInt("TouchTypeSelected", 1);
        prefs.SetInt("OneFingerMode", 1);
    }
    // Into "Pop", and its tutorial pimple held until it pops: a point near the end of each run.
    run.Write("point.play",
              EnterLevelScript("btnPop") + "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\n");
    const std::vector<std::string> args = {
        "--headless", "--seed", "4", "--data-dir", run / "data", "--play", run / "point.play"};

    // Runs to their end: they score, and show how long a run takes and when its point is saved.
    // The first also paints the art into the data folder; the second, timed, starts as the
    // killed ones will.
    double runTime = 0, savedAt = -1;
    int status = 0;
    for (int points = 1; points <= 2; ++points) {
        auto start = Clock::now();
        pid_t child = StartGame(args);
        ASSERT_GT(child, 0);
        savedAt = -1;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (savedAt < 0 && StoreProbe(store).Int("ScoreTotal") == points)
                savedAt = SecondsSince(start);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        runTime = SecondsSince(start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(StoreProbe(store).Int("ScoreTotal"), points);
        ASSERT_GT(savedAt, 0);
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill times from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Every other kill anywhere in a run, the others close around the moment its point is saved.
    std::uniform_real_distribution<double> anywhere(0, runTime);
    std::uniform_real_distribution<double> aroundTheSave(savedAt - 0.05, savedAt + 0.05);
    int kills = 0;
    int runsEnded = 0;
    int killsAfterAPoint = 0;
    int total = 2;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (kills < 24 && Clock::now() < deadline) {
        const double at = kills % 2 ? aroundTheSave(random) : anywhere(random);
        pid_t child = StartGame(args);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        const int committed = StoreProbe(store).Int("ScoreTotal");
        ASSERT_GE(committed, total);
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        StoreProbe probe(store);
        ASSERT_EQ(probe.Integrity(), "ok") << "killed " << at << " s into a run";
        const int kept = probe.Int("ScoreTotal");
        ASSERT_GE(kept, committed) << "killed " << at << " s into a run";
        ASSERT_LE(kept, committed + 1);
        ASSERT_EQ(probe.Int("LevelScore2"), kept) << "a point's writes are kept together";
        if (WIFSIGNALED(status)) {
            ++kills;
            killsAfterAPoint += kept > total;
        } else {
            ++runsEnded;  // it ended before the kill came
        }
        total = kept;
    }
    EXPECT_GE(kills, 20) << "too slow: only " << kills << " kills in time";
    for (const auto& f : std::filesystem::directory_iterator(run.path / "data"))
        EXPECT_EQ(f.path().filename().string().find(".corrupt"), std::string::npos) << f.path();
    std::printf("%d kills (%d after the run's point was saved), %d runs ended first; %d points\n",
                kills, killsAfterAPoint, runsEnded, total);
}

}  // namespace
}  // namespace sq
