// The real program on a data folder whose disk is nearly full: a small file system of its own
// (tmpfs, which needs root, as the test suite runs), filled up to what is left free.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "core/Prefs.h"
#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

// A tmpfs of `bytes` at `at`, gone with the object.
struct SmallDisk {
    fs::path at;
    bool mounted;
    SmallDisk(fs::path path, size_t bytes) : at(std::move(path)) {
        fs::create_directories(at);
        mounted =
            mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(at.c_str(), MNT_DETACH);
    }
    // Fills it until `left` bytes are free, with a file that Free removes.
    void FillUpTo(size_t left) {
        {
            std::ofstream fill(at / "filler", std::ios::binary);
            const std::array<char, 4096> block{};
            while (fill.write(block.data(), std::ssize(block))) {
            }
        }
        const size_t full = fs::file_size(at / "filler");
        fs::resize_file(at / "filler", full > left ? full - left : 0);
    }
    void Free() { fs::remove(at / "filler"); }
};

size_t StoreBytes(const fs::path& data) {
    size_t bytes = 0;
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
        if (fs::exists(data / file)) bytes += fs::file_size(data / file);
    return bytes;
}

// A data folder on a disk of 2 MB of its own, its store past the first-run choice.
struct FullDiskTest : ::testing::Test {
    TempDir run{std::string("fulldisk-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    SmallDisk disk{run.path / "disk", 2 << 20};
    fs::path data = disk.at / "data";
    std::string store = SeedStore(data);
    void SetUp() override {
        ASSERT_TRUE(disk.mounted) << "cannot mount a tmpfs (the test needs root)";
    }
};

TEST_F(FullDiskTest, PointsWaitForRoomAndARunThatCannotSaveThemSaysSo) {
    // A point in "Pop"; the notice, when the disk is full, is waited for while the game runs.
    const std::string point =
        EnterLevelScript("btnPop") + "down 0 world 0 -3.25\nwait 3\nup 0\nwait 0.5\n";
    run.Write("point.play", point);
    run.Write("full.play", point + "wait-ui panelNoRoom 2\n");
    auto play = [&](const std::string& script) {
        return RunGame("--headless --seed 4 --data-dir " + data.string() + " --log " +
                       run / "log.txt" + " --play " + run / script);
    };
    ASSERT_EQ(play("point.play").code, 0);  // the user data file is made while there is room

    // With a little room left, each point is saved as it is scored.
    int points = 1;
    for (const size_t left : {200u << 10, 64u << 10}) {
        SCOPED_TRACE(std::to_string(left >> 10) + " KB free");
        disk.FillUpTo(left);
        for (int i = 0; i < 10; ++i) {
            const RunResult r = play("point.play");
            ASSERT_EQ(r.code, 0) << r.output << run.Read("log.txt");
            EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), ++points);
        }
        disk.Free();
    }

    // No room but the block the start's check of the folder takes: the point waits, the player is
    // told, and the run ends saying it could not save.
    disk.FillUpTo(4096);
    const RunResult r = play("full.play");
    EXPECT_EQ(r.code, 3) << r.output;
    const std::string log = run.Read("log.txt");
    const std::string noRoom = "the disk has no room; what is set waits in memory";
    EXPECT_NE(log.find(noRoom), std::string::npos) << log;
    EXPECT_EQ(log.find(noRoom, log.find(noRoom) + 1), std::string::npos) << "said twice";
    EXPECT_NE(log.find("prefs: the disk stayed full; what waited"), std::string::npos) << log;
    disk.Free();
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), points);
    EXPECT_LT(StoreBytes(data), 1u << 20);
}

// No room even to make the store at start: the game plays on with what it sets in memory, keeps
// trying, and once there is room opens the store and saves all that was set meanwhile.
TEST_F(FullDiskTest, AStoreThatCannotBeMadeForWantOfRoomIsMadeOnceThereIs) {
    const std::vector<std::string> args = {"--headless",    "--seed",      "4",
                                           "--data-dir",    data.string(), "--log",
                                           run / "log.txt", "--play",      run / "play"};
    run.Write("play", "wait 3\n");
    ASSERT_EQ(RunGame("--headless --seed 4 --frames 300 --data-dir " + data.string()).code, 0);
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(store + side);  // user.dat stays
    disk.FillUpTo(4096);  // what the start's check of the folder takes
    run.Write("play", "wait-ui btnOneFinger\ntap-ui btnOneFinger\ntap-ui btnConfirmTouchType\n" +
                          EnterLevelScript("btnPop") +
                          "down 0 world 0 -3.25\nwait 3\nup 0\nwait-ui panelNoRoom 2\nscreenshot " +
                          run / "told.png" + "\nwait 600\n");
    const pid_t child = StartGame(args);
    ASSERT_GT(child, 0);
    const auto running = [&] { return waitpid(child, nullptr, WNOHANG) == 0; };
    while (!fs::exists(run.path / "told.png") && running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(running()) << run.Read("log.txt");
    disk.Free();
    const std::string saved = "what waited (";
    while (run.Read("log.txt").find(saved) == std::string::npos && running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 1) << run.Read("log.txt");
    EXPECT_EQ(StoreProbe(store).Int("TouchTypeSelected"), 1);
    EXPECT_NE(run.Read("log.txt").find("cannot be opened: the disk has no room"),
              std::string::npos);
}

// The store alone, point after point as the game scores them: its log stays short however long
// the run, and what a full disk turns away is saved, all of it, once there is room.
TEST_F(FullDiskTest, TheLogStaysShortAndWhatWaitsIsSavedOnceThereIsRoom) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(store));
    auto score = [&] {
        Prefs::Batch point(prefs);
        prefs.AddInt("LevelScore2", 1);
        prefs.AddInt("ScoreTotal", 1);
        prefs.SetInt("AdCount", 3);
        prefs.RetryWaiting();  // as each frame does
    };
    // The syncer starts the log over on its own thread; each point waits for it once the log is
    // past its limit, so that this holds however late that thread runs.
    constexpr size_t kLimit = 320 << 10;
    size_t longest = 0;
    for (int i = 0; i < 5000; ++i) {
        score();
        const auto logBytes = [&] { return fs::file_size(store + "-wal"); };
        for (int wait = 0; logBytes() > kLimit && wait < 2000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        longest = std::max<size_t>(longest, logBytes());
        ASSERT_LE(logBytes(), kLimit) << "after point " << i + 1;
    }
    EXPECT_EQ(prefs.GetInt("ScoreTotal"), 5000);
    EXPECT_LT(StoreBytes(data) - fs::file_size(store), 1u << 20) << "log " << longest;

    // With the log folded away first, there is no room of its own to give back either.
    prefs.Flush();
    disk.FillUpTo(0);
    for (int i = 0; i < 40; ++i) score();
    EXPECT_TRUE(prefs.full());
    EXPECT_EQ(prefs.GetInt("ScoreTotal"), 5040);  // read back from memory meanwhile
    disk.Free();
    for (int frame = 0; frame < 100 && prefs.full(); ++frame) prefs.RetryWaiting();
    EXPECT_FALSE(prefs.full());
    EXPECT_EQ(StoreProbe(store).Int("ScoreTotal"), 5040);
    EXPECT_EQ(StoreProbe(store).Int("LevelScore2"), 5040);
    EXPECT_TRUE(prefs.Close());
}

}  // namespace
}  // namespace sq
