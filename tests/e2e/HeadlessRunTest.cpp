// The program from the command line: headless runs, scripts, recordings and its errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "core/Prefs.h"
#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

TEST(HeadlessRun, RunsFramesAndWritesAScreenshotAndTheLog) {
    TempDir dir("headless");
    RunResult r = RunGame("--headless --frames 180 --data-dir " + dir.path.string() +
                          " --screenshot " + dir / "out.png" + " --log " + dir / "run.log");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(dir.Read("run.log").find("Fade In Started"), std::string::npos);  // the hub started
    std::string png = dir.Read("out.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.db"));
}

TEST(HeadlessRun, CommandLineErrorsExitWithTwoAndSayWhy) {
    TempDir dir("errors");
    std::filesystem::path blocker = dir.path / "file";
    dir.Write("file", "not a folder");
    dir.Write("bad.play", "wait 0.1\ntap 10\n");
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: squish"},
        {"--frames lots", 2, "--frames needs"},
        {"--no-such-flag", 2, "unknown argument '--no-such-flag'"},
        {"--renderer gpu", 2, "--renderer needs software or accelerated"},
        {"--headless --data-dir " + (blocker / "sub").string(), 2, "data folder"},
        {"--headless --data-dir " + dir.path.string() + " --scene Nowhere", 2, "Nowhere"},
        {"--headless --data-dir " + dir.path.string() + " --play " + dir / "bad.play", 2,
         "script line 2: "},
        {"--headless --data-dir " + dir.path.string() + " --play " + dir / "missing.play", 2,
         "missing.play"},
        // A device that takes no byte: the run says so instead of ending as if all was written.
        {"--headless --frames 120 --data-dir " + dir.path.string() + " --log /dev/full", 2,
         "cannot write the log file '/dev/full'"},
        {"--headless --frames 1 --data-dir " + dir.path.string() + " --record /dev/full", 2,
         "cannot write the recording '/dev/full'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// Names that come from outside reach the terminal cut short and with their control bytes
// escaped: a path with an escape sequence in it cannot recolour or clear the screen.
TEST(HeadlessRun, OutsideTextInMessagesIsQuoted) {
    TempDir dir("quoted");
    dir.Write("long.play", "tap-ui " + std::string(5000, 'x') + "\n");
    const std::string data = " --data-dir " + dir.path.string();
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --data-dir '/dev/null/\x1b[5m'", "data folder '/dev/null/\\x1b[5m' cannot"},
        {"--headless" + data + " --play 'no\x1b[2Jsuch.play'",
         "cannot read script 'no\\x1b[2Jsuch.play'"},
        {"--headless --log '/nowhere/\x1b[1m.log'",
         "cannot open the log file '/nowhere/\\x1b[1m.log'"},
        {"--headless --frames 1" + data + " --screenshot '/nowhere/\x1b]0;x\x07.png'",
         "cannot write the screenshot '/nowhere/\\x1b]0;x\\x07.png'"},
        {"--headless" + data + " --play " + dir / "long.play",
         "no shown UI element '" + std::string(40, 'x') + "'..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 80));
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
        EXPECT_LT(r.output.size(), 1000u);
    }
}

// A headless run with a long script ends on SIGTERM, SIGINT or SIGHUP through the normal way
// out: the exit code says which signal, and the store is whole and holds what the hub wrote.
TEST(HeadlessRun, StopSignalsEndALongRunCleanly) {
    const std::string kAdCheck = "SELECT value FROM prefs WHERE key = 'AdCheck'";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempDir dir("signal");
        dir.Write("long.play", "wait 3600\n");
        pid_t pid = StartGame({"--headless", "--data-dir", dir.path, "--play", dir / "long.play"});
        ASSERT_GT(pid, 0);
        // Playing: the boot is over and the hub has started, which stores the day's date.
        const std::string store = dir / "prefs.db";
        int status = 0;
        while (StoreProbe(store).One(kAdCheck, "").empty()) {
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the run ended before the signal";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(pid, signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(StoreProbe(store).Integrity(), "ok");
        Prefs prefs;
        prefs.Open(store);
        EXPECT_TRUE(prefs.HasKey("AdCheck"));
    }
}

// A signal that comes before the program has started (here one already waiting, blocked, when it
// starts) ends the run as cleanly as a later one; one the caller ignores (nohup) stays ignored.
TEST(HeadlessRun, ASignalAtTheStartEndsTheRunUnlessIgnored) {
    struct Case {
        int signal;
        bool ignored;
        int code;
    };
    for (const Case& c : {Case{SIGTERM, false, 128 + SIGTERM}, Case{SIGHUP, false, 128 + SIGHUP},
                          Case{SIGHUP, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.ignored ? " ignored" : ""));
        TempDir dir("early");
        pid_t pid = StartGame({"--headless", "--frames", "600", "--data-dir", dir.path}, [&] {
            if (c.ignored) signal(c.signal, SIG_IGN);
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, c.signal);
            sigprocmask(SIG_BLOCK, &one, nullptr);
            raise(c.signal);
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        EXPECT_EQ(StoreProbe(dir / "prefs.db").Integrity(), "ok");
    }
}

// Output into a pipe nobody reads any more (`squish ... | head -1`) fails to be written; the run
// goes on to its end.
TEST(HeadlessRun, AClosedPipeIsAFailedWriteNotTheEnd) {
    TempDir dir("pipe");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    pid_t pid = StartGame({"--headless", "--frames", "120", "--data-dir", dir.path}, [&] {
        dup2(ends[1], 1);
        dup2(ends[1], 2);
    });
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A session recorded and played back with the same seed plays the same game: through the menus
// into "Pop", the tutorial pimple held until it pops, goo and dirt flying; the replay draws the
// same last frame and stores the same point.
TEST(HeadlessRun, RecordedSessionReplaysExactly) {
    TempDir dir("replay");
    dir.Write("session.play",
              "wait-ui btnOneFinger\ntap-ui btnOneFinger\nwait-ui btnConfirmTouchType\n"
              "tap-ui btnConfirmTouchType\n" +
                  EnterLevelScript("btnPop") +
                  "down 0 world 0 -3.25\nwait 0.3\nmove 0 world 0.1 -3.2\nwait 3.5\nup 0\n"
                  "wait 0.6\n");
    std::string common = "--headless --seed 5 --window 360x640 ";
    RunResult rec = RunGame(common + "--data-dir " + dir / "a" + " --play " + dir / "session.play" +
                            " --record " + dir / "rec.play" + " --screenshot " + dir / "a.png");
    ASSERT_EQ(rec.code, 0) << rec.output;
    RunResult play = RunGame(common + "--data-dir " + dir / "b" + " --play " + dir / "rec.play" +
                             " --screenshot " + dir / "b.png");
    ASSERT_EQ(play.code, 0) << play.output;
    EXPECT_NE(dir.Read("rec.play").find("down 0"), std::string::npos);
    EXPECT_TRUE(dir.Read("a.png") == dir.Read("b.png"));
    for (const char* data : {"a", "b"}) {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir / (std::string(data) + "/prefs.db")));
        EXPECT_EQ(prefs.GetInt("ScoreTotal"), 1) << data;
    }
}

}  // namespace
}  // namespace sq
