// The boot from the command line: every run boots first, a level name plays through the menu's
// hub, an unknown scene ends the run, the debug mode waits for its button, and a broken user
// data file can be left behind from the boot screen. A first run opens on the finger-mode
// choice, so its button is what a finished boot shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

struct BootRunTest : ::testing::Test {
    TempDir dir{std::string("boot-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    RunResult Run(const std::string& args, const std::string& script) {
        dir.Write("run.play", script);
        return RunGame("--headless --seed 4 --data-dir " + dir / "data" + " --log " +
                       dir / "run.log" + " --play " + dir / "run.play " + args);
    }
    int Int(const std::string& key) { return StoredInt(dir / "data/prefs.db", key, 0); }
};

// Straight into "Pop" as a player would find it: the hub counts the point, stores it and shows
// it on the level's bar, in the finger mode the player chose before.
TEST_F(BootRunTest, ALevelNameBootsThroughTheMenuIntoTheLevel) {
    SeedStore(dir.path / "data");
    RunResult r = Run("--scene Pop",
                      "wait 4\ntap-ui txtScoreLevel\nwait 0.1\n"
                      "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = dir.Read("run.log");
    EXPECT_NE(log.find("boot: AppManager: DATA START"), std::string::npos) << log;
    EXPECT_NE(log.find("AppSceneManager: SCENE LOADED"), std::string::npos);
    EXPECT_NE(log.find("Start"), std::string::npos);  // the hub
    EXPECT_EQ(Int("LevelScore2"), 1);
    EXPECT_EQ(Int("ScoreTotal"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data/user.dat"));
}

TEST_F(BootRunTest, AnUnknownSceneEndsTheRunAfterTheBootSaysSo) {
    RunResult r = RunGame("--headless --data-dir " + dir / "data" + " --log " + dir / "run.log" +
                          " --scene Nowhere");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("no scene named 'Nowhere'"), std::string::npos) << r.output;
    std::string log = dir.Read("run.log");
    EXPECT_NE(log.find("boot: AppManager: ADS LOADED"), std::string::npos) << log;
    EXPECT_NE(log.find("AppSceneManager: SCENE LOAD FAILED, DOES NOT EXIST"), std::string::npos);
}

TEST_F(BootRunTest, DebugModeWaitsForTheBootButton) {
    RunResult early = Run("--boot-debug", "wait 5\ntap-ui btnOneFinger\n");
    EXPECT_NE(early.code, 0);
    EXPECT_EQ(dir.Read("run.log").find("DATA START"), std::string::npos);
    RunResult r = Run("--boot-debug", "wait 5\ntap-ui btnBoot\nwait 2.5\ntap-ui btnOneFinger\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(BootRunTest, ABrokenDataFileIsKeptAndTheGameStartsFresh) {
    std::filesystem::create_directories(dir.path / "data");
    dir.Write("data/user.dat", "garbage");
    RunResult stuck = Run("", "wait 5\ntap-ui btnOneFinger\n");
    EXPECT_NE(stuck.code, 0);
    RunResult r = Run("", "wait 2\ntap-ui btnStartFresh\nwait 2.5\ntap-ui btnOneFinger\n");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(dir.Read("data/user.dat.corrupt"), "garbage");
    EXPECT_GT(dir.Read("data/user.dat").size(), 100u);
}

// A FIFO where the file should be would block the boot in its open, for good: it is refused at
// once, as any file that cannot be read is.
TEST_F(BootRunTest, AUserDataFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(dir.path / "data");
    ASSERT_EQ(mkfifo((dir / "data/user.dat").c_str(), 0600), 0);
    dir.Write("run.play", "wait-ui btnStartFresh\n");
    const pid_t child = StartGame({"--headless", "--seed", "4", "--data-dir", dir / "data", "--log",
                                   dir / "run.log", "--play", dir / "run.play"});
    ASSERT_GT(child, 0);
    int status = -1;
    for (int wait = 0; waitpid(child, &status, WNOHANG) == 0 && wait < 3000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (kill(child, SIGKILL) == 0) waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(dir.Read("run.log").find("DATA FAILED: Loading User Data"), std::string::npos)
        << dir.Read("run.log");
}

}  // namespace
}  // namespace sq
