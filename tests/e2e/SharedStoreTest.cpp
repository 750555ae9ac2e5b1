// Two copies of the real program on one data folder, as a player with two windows open: every
// point either of them scores is kept, whatever the other had shown when it scored.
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

int ExitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedStoreTest, TwoProgramsOnOneFolderKeepEveryPoint) {
    TempDir run("shared");
    const std::string store = SeedStore(run.path / "data");
    // Into "Pop" (where the scores are read), a screenshot to tell it is there, then the
    // tutorial pimple held until it pops.
    const std::string point = "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\n";
    run.Write("late.play", EnterLevelScript("btnPop") + "screenshot " + run / "in.png" + "\n" +
                               "wait 0.5\n" + point);
    run.Write("early.play", EnterLevelScript("btnPop") + point);
    auto args = [&](const std::string& script) {
        return std::vector<std::string>{"--headless", "--seed", "4",         "--data-dir",
                                        run / "data", "--play", run / script};
    };

    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(run.path / "in.png");
        // The late one has read the scores and is stopped there while the early one plays a
        // point from start to end; then it goes on to its own point.
        const pid_t late = StartGame(args("late.play"));
        ASSERT_GT(late, 0);
        while (!std::filesystem::exists(run.path / "in.png") &&
               waitpid(late, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(kill(late, SIGSTOP), 0) << "the late one ended before its level";
        const pid_t early = StartGame(args("early.play"));
        ASSERT_GT(early, 0);
        EXPECT_EQ(ExitCode(early), 0);
        EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 2 * round + 1);
        kill(late, SIGCONT);
        EXPECT_EQ(ExitCode(late), 0);
        EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 2 * round + 2);
    }
    EXPECT_EQ(StoreProbe(store).Int("LevelScore2"), 2 * kRounds);
}

}  // namespace
}  // namespace sq
