// The real program killed (SIGKILL) again and again on one store while it scores: after every
// kill the store is whole and holds every point saved before the kill. Each kill is tied to
// something the run has done (a line of its log written, a screenshot of its script taken, its
// point in the store), so the kills fall where they should however loaded the machine is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/Prefs.h"
#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(KillTest, AKilledGameKeepsEveryPointItSavedAndAWholeStore) {
    TempDir run("kill");
    const std::string store =
        SeedStore(run.path / "data", {{"TouchTypeSelected", 1}, {"OneFingerMode", 1}});
    // Into "Pop", its tutorial pimple held until it pops with a screenshot every half second,
    // and a long while on after the point, so that no run ends before its kill.
    constexpr int kShots = 6;
    std::string script = EnterLevelScript("btnPop") + "down 0 world 0 -3.25\n";
    for (int i = 0; i < kShots; ++i)
        script += "wait 0.5\nscreenshot " + run / std::to_string(i) + ".png\n";
    run.Write("point.play", script + "up 0\nwait 600\n");
    const std::vector<std::string> args = {"--headless", "--seed",          "4",
                                           "--window",   "360x640",         "--data-dir",
                                           run / "data", "--log",           run / "log.txt",
                                           "--play",     run / "point.play"};
    const auto fresh = [&] {
        fs::remove(run.path / "log.txt");
        for (int i = 0; i < kShots; ++i) fs::remove(run.path / (std::to_string(i) + ".png"));
    };

    int total = 0;
    // Starts a run and kills it once `reached` says it has done that much; false when the run
    // ended first.
    const auto killWhen = [&](const std::function<bool()>& reached) {
        fresh();
        const pid_t child = StartGame(args);
        EXPECT_GT(child, 0);
        int status = 0;
        while (!reached()) {
            if (waitpid(child, &status, WNOHANG) == child) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(child, SIGKILL);
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFSIGNALED(status);
    };
    const auto scored = [&] { return StoreProbe(store).Int("ScoreTotal") > total; };

    // The first run also paints the art into the data folder; the second logs as the killed ones
    // will, and shows how many lines come before the point.
    ASSERT_TRUE(killWhen(scored));
    total = 1;
    ASSERT_TRUE(killWhen(scored));
    total = 2;
    const int lines = LineCount(run.Read("log.txt"));
    ASSERT_GT(lines, 5) << run.Read("log.txt");

    struct Moment {
        std::string name;
        std::function<bool()> reached;
    };
    std::vector<Moment> moments;
    for (int n = 1; n <= lines; ++n)
        moments.push_back({"log line " + std::to_string(n),
                           [&, n] { return LineCount(run.Read("log.txt")) >= n; }});
    for (int i = 0; i < kShots; ++i)
        moments.push_back({"screenshot " + std::to_string(i),
                           [&, i] { return fs::exists(run.path / (std::to_string(i) + ".png")); }});
    moments.push_back({"the point stored", scored});

    int killsAfterAPoint = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Moment& m : moments) {
            SCOPED_TRACE("killed at " + m.name);
            const int committed = StoreProbe(store).Int("ScoreTotal");
            ASSERT_EQ(committed, total);
            ASSERT_TRUE(killWhen(m.reached)) << "the run ended before its kill";
            StoreProbe probe(store);
            ASSERT_EQ(probe.Integrity(), "ok");
            const int kept = probe.Int("ScoreTotal");
            ASSERT_GE(kept, committed);
            ASSERT_LE(kept, committed + 1);
            ASSERT_EQ(probe.Int("LevelScore2"), kept) << "a point's writes are kept together";
            killsAfterAPoint += kept > total;
            total = kept;
        }
    }
    for (const auto& f : fs::directory_iterator(run.path / "data"))
        EXPECT_EQ(f.path().filename().string().find(".corrupt"), std::string::npos) << f.path();
    std::printf("%zu kills (%d after the run's point was saved); %d points\n", 2 * moments.size(),
                killsAfterAPoint, total);
}

}  // namespace
}  // namespace sq
