/*
 * Checks the path from script text to touches and keys: text is parsed into commands, a player
 * issues those commands into an input object at given times, and a sample of that object then
 * shows what a frame saw. The parser tests compare commands and exact error texts. The player
 * tests run at 60 frames a second and always advance the player before sampling, so a command due
 * in a frame is seen in that same frame. Touches are compared as strings, and the last test closes
 * the loop by parsing and replaying a recording the input object made of itself.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Quote.h"
#include "core/ScriptPlayer.h"

namespace sq {
namespace {

using Kind = InputScript::Kind;

// Each case is a script of one line, parsed by a fresh InputScript and compared field by field.
// Fields a command does not use are expected at zero, false or empty, so a value leaking into the
// wrong field fails the test.
TEST(InputScriptTest, ParsesEveryCommand) {
    struct Case {
        std::string line;
        InputScript::Command want;
    };
    // The line number is fixed at 1 because each case holds a single line.
    auto cmd = [](Kind k, int64_t finger, double x, double y, bool world, std::string name,
                  double seconds) {
        InputScript::Command c;
        c.kind = k;
        c.line = 1;
        c.finger = finger;
        c.x = x;
        c.y = y;
        c.isWorld = world;
        c.name = std::move(name);
        c.seconds = seconds;
        return c;
    };
    // The cases also pin the defaults and the splitting rules. A wait-ui without a time gets 10
    // seconds, and a tap uses finger 0. Key and file names may hold spaces, as "AC Back" does,
    // while a '#' comment and the blanks before it are dropped from the name.
    std::vector<Case> cases = {
        {"wait 0.25", cmd(Kind::Wait, 0, 0, 0, false, "", 0.25)},
        {"wait 0", cmd(Kind::Wait, 0, 0, 0, false, "", 0)},
        {"down 2 10 20.5", cmd(Kind::Down, 2, 10, 20.5, false, "", 0)},
        {"move 0 world -1.5 3", cmd(Kind::Move, 0, -1.5, 3, true, "", 0)},
        {"up 3", cmd(Kind::Up, 3, 0, 0, false, "", 0)},
        {"cancel 4", cmd(Kind::Cancel, 4, 0, 0, false, "", 0)},
        {"tap 5 6", cmd(Kind::Tap, 0, 5, 6, false, "", 0)},
        {"tap world 1 -2", cmd(Kind::Tap, 0, 1, -2, true, "", 0)},
        {"tap-ui btnSoundOn", cmd(Kind::TapUi, 0, 0, 0, false, "btnSoundOn", 0)},
        {"wait-ui btnPop", cmd(Kind::WaitUi, 0, 0, 0, false, "btnPop", 10)},
        {"wait-ui btnPop 2.5", cmd(Kind::WaitUi, 0, 0, 0, false, "btnPop", 2.5)},
        {"key down AC Back", cmd(Kind::KeyDown, 0, 0, 0, false, "AC Back", 0)},
        {"key up Escape  # comment", cmd(Kind::KeyUp, 0, 0, 0, false, "Escape", 0)},
        {"screenshot out/shot 1.png", cmd(Kind::Screenshot, 0, 0, 0, false, "out/shot 1.png", 0)},
        {"\t down 1 2 3   # fingers down", cmd(Kind::Down, 1, 2, 3, false, "", 0)},
    };
    // The numbers can be compared exactly because values such as 0.25 and 20.5 have exact binary
    // forms. The two ASSERTs come first since commands[0] may only be read once one command is
    // known to be there.
    for (const Case& k : cases) {
        InputScript s;
        ASSERT_EQ(s.Parse(k.line), "") << k.line;
        ASSERT_EQ(s.commands.size(), 1u) << k.line;
        const InputScript::Command& c = s.commands[0];
        EXPECT_EQ(c.kind, k.want.kind) << k.line;
        EXPECT_EQ(c.line, 1) << k.line;
        EXPECT_EQ(c.finger, k.want.finger) << k.line;
        EXPECT_EQ(c.x, k.want.x) << k.line;
        EXPECT_EQ(c.y, k.want.y) << k.line;
        EXPECT_EQ(c.isWorld, k.want.isWorld) << k.line;
        EXPECT_EQ(c.name, k.want.name) << k.line;
        EXPECT_EQ(c.seconds, k.want.seconds) << k.line;
    }
}

TEST(InputScriptTest, CountsLinesPastCommentsAndBlanks) {
    InputScript s;
    ASSERT_EQ(s.Parse("# a script\n\nwait 1\r\n   \ntap 1 2"), "");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 5);
}

// The whole error text is compared, since it is what a script's writer gets to see. Parsing is all
// or nothing: in the last case two good lines come before the bad third one, and the command list
// must still be empty.
TEST(InputScriptTest, RejectsBadLinesNamingTheLine) {
    struct Case {
        std::string text, error;
    };
    std::vector<Case> cases = {
        {"jump 1", "script line 1: unknown command 'jump'"},
        {"\n# c\nwait", "script line 3: wait needs SECONDS"},
        {"wait -1", "script line 1: wait must not be negative"},
        {"wait abc", "script line 1: 'abc' is not a number"},
        {"wait 1 2", "script line 1: extra argument '2'"},
        {"down 1 10", "script line 1: down needs FINGER X Y"},
        {"down x 1 2", "script line 1: 'x' is not a finger number"},
        {"down 1.5 1 2", "script line 1: '1.5' is not a finger number"},
        {"down -1 1 2", "script line 1: finger must be 0 or more"},
        {"move 1 world 3", "script line 1: move needs FINGER X Y"},
        {"move 1 2 3 4", "script line 1: extra argument '4'"},
        {"up", "script line 1: up needs FINGER"},
        {"cancel 1 2", "script line 1: extra argument '2'"},
        {"tap 1 nan", "script line 1: 'nan' is not a number"},
        {"tap 1 2e", "script line 1: '2e' is not a number"},
        {"tap-ui", "script line 1: tap-ui needs NAME"},
        {"tap-ui a b", "script line 1: extra argument 'b'"},
        {"wait-ui", "script line 1: wait-ui needs NAME"},
        {"wait-ui a b", "script line 1: 'b' is not a number"},
        {"wait-ui a -1", "script line 1: wait-ui must not wait a negative time"},
        {"wait-ui a 1 2", "script line 1: extra argument '2'"},
        {"key press A", "script line 1: key needs down or up and a NAME"},
        {"key down", "script line 1: key needs down or up and a NAME"},
        {"key down " + std::string(40, 'k'), "script line 1: key name too long"},
        {"screenshot", "script line 1: screenshot needs FILE"},
        {"tap 1 2\nwait 1\nTap 1 2", "script line 3: unknown command 'Tap'"},
    };
    for (const Case& k : cases) {
        InputScript s;
        EXPECT_EQ(s.Parse(k.text), k.error) << k.text;
        EXPECT_TRUE(s.commands.empty()) << k.text;
    }
}

// Load reports a bad line just as Parse does, without the file's name, and names the path only
// when the file cannot be read. The same object is loaded twice, so an earlier failure must not
// change the later message.
TEST(InputScriptTest, LoadsAFileAndReportsAMissingOne) {
    std::string path = ::testing::TempDir() + "input_script_test.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("wait 1\nbad\n", f);
    std::fclose(f);
    InputScript s;
    EXPECT_EQ(s.Load(path), "script line 2: unknown command 'bad'");
    std::remove(path.c_str());
    EXPECT_EQ(s.Load(path), "cannot read script " + Quote(path));
}

// /dev/zero never reaches an end, so Load has to stop by counting the bytes it reads; waiting for
// the end of the file would hang the test here.
TEST(InputScriptTest, RefusesAnOversizedOrEndlessFile) {
    InputScript s;
    EXPECT_EQ(s.Load("/dev/zero"), "script '/dev/zero' is larger than 4 MiB");
    EXPECT_TRUE(s.commands.empty());
    std::string path = ::testing::TempDir() + "input_script_big.txt";
    {
        // Every line is a valid command, so size is the only reason to refuse the file. The loop
        // adds 7 bytes at a time and stops at the first size over the limit, which puts the file
        // at most 7 bytes past it.
        std::string line = "wait 1\n";
        std::string text;
        while (text.size() <= InputScript::kMaxBytes) text += line;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // A find result of 0 means the error starts with this text; the rest of the message is left
    // open.
    EXPECT_EQ(s.Load(path).find("script " + Quote(path) + " is larger than"), 0u);
    std::remove(path.c_str());
}

// The explicit length 5 keeps the zero byte in the junk word. The message shows its first 40
// bytes, the 5 special ones and 35 of the 'z's, followed by dots. The limit counts bytes before
// escaping, so "\x1b" uses up one of the 40 although it prints as four characters.
TEST(InputScriptTest, AJunkWordIsQuotedShortAndEscaped) {
    InputScript s;
    std::string junk = std::string("\x1b[2J\0", 5) + std::string(100000, 'z');
    std::string error = s.Parse("wait " + junk);
    EXPECT_EQ(error,
              "script line 1: '\\x1b[2J\\x00" + std::string(35, 'z') + "'... is not a number");
}

// One frame's touches as text; floats in their shortest exact form, so equal text means
// bit-equal positions.
std::string Describe(const Input& in) {
    // to_chars writes no terminating zero, so the string is built from the start of the buffer to
    // the returned end pointer.
    auto num = [](float v) {
        char buf[32];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    };
    // The phase's numeric value indexes this string, so the letters must stay in the order of the
    // enum.
    const char* phases = "BMSEC";
    std::string out;
    // A finger 0 that moved 10 to the right gives "0:M@110,800/10,0": id, phase, position, then
    // the change since the last frame. Touches are parted by a space, and a frame without touches
    // gives an empty string.
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + phases[int(t.phase)] + "@" + num(t.position.x) +
               "," + num(t.position.y) + "/" + num(t.deltaPosition.x) + "," +
               num(t.deltaPosition.y);
    }
    return out;
}

constexpr double kDt = 1.0 / 60;

// Plays text for `frames` frames at 60 fps on a 1000 x 1000 screen; what each frame saw.
std::vector<std::string> Play(const std::string& text, int frames,
                              const std::function<void(ScriptPlayer&)>& setup = nullptr,
                              std::vector<int>* finishedAt = nullptr) {
    // EXPECT is used here because ASSERT returns without a value, which a function returning a
    // vector cannot do.
    InputScript s;
    EXPECT_EQ(s.Parse(text), "");
    Input in;
    in.SetScreenSize(1000, 1000);
    ScriptPlayer player(s.commands, in);
    // Hooks are set before the first Advance, since commands at time 0 already run in frame 0.
    if (setup) setup(player);
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
        // The time is multiplied out afresh for each frame, so rounding errors do not add up over
        // a long run.
        double t = f * kDt;
        EXPECT_EQ(player.Advance(t), "") << "frame " << f;
        in.Sample(t);
        seen.push_back(Describe(in));
        // Every frame in which the player is finished is added, so the front of the list is the
        // frame it first finished.
        if (finishedAt && player.finished()) finishedAt->push_back(f);
    }
    return seen;
}

// The first wait ends at 0.05 s, which is frame 3, and the second at 0.15 s, frame 9. Between them
// the finger rests with a zero delta. The script's y runs the other way from the touch's: 200 on a
// screen 1000 high becomes 800.
TEST(ScriptPlayerTest, WaitsLetWholeFramesPass) {
    std::vector<int> finished;
    auto seen =
        Play("down 0 100 200\nwait 0.05\nmove 0 110 200\nwait 0.1\nup 0\n", 11, nullptr, &finished);
    std::vector<std::string> want = {
        "0:B@100,800/0,0",
        "0:S@100,800/0,0",
        "0:S@100,800/0,0",
        "0:M@110,800/10,0",
        "0:S@110,800/0,0",
        "0:S@110,800/0,0",
        "0:S@110,800/0,0",
        "0:S@110,800/0,0",
        "0:S@110,800/0,0",
        "0:E@110,800/0,0",
        "",
    };
    EXPECT_EQ(seen, want);
    ASSERT_FALSE(finished.empty());
    // The script is finished in the frame its last command runs, one frame before the touch is
    // gone.
    EXPECT_EQ(finished.front(), 9);
}

// Taps take frames but do not move the script's clock. The second tap is pressed in frame 2 and
// lifted in frame 3, while the wait still counts from time 0, so the key goes down at 0.05 s, also
// frame 3.
TEST(ScriptPlayerTest, TapLiftsNextFrameAndHoldsBackTheRest) {
    InputScript s;
    ASSERT_EQ(s.Parse("tap 10 20\ntap 30 40\nwait 0.05\nkey down R\n"), "");
    Input in;
    in.SetScreenSize(1000, 1000);
    ScriptPlayer player(s.commands, in);
    std::vector<std::string> seen;
    std::vector<bool> keyDown;
    for (int f = 0; f < 5; ++f) {
        ASSERT_EQ(player.Advance(f * kDt), "");
        in.Sample(f * kDt);
        seen.push_back(Describe(in));
        // The script says "R" and the query "r": key names match whatever their case. GetKeyDown
        // holds for the one frame of the press, so frame 4 is false again.
        keyDown.push_back(in.GetKeyDown("r"));
    }
    // Each tap a whole press and release of its own: a second tap waits out the first's lift.
    std::vector<std::string> want = {"0:B@10,980/0,0", "0:E@10,980/0,0", "0:B@30,960/0,0",
                                     "0:E@30,960/0,0", ""};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(keyDown, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(player.finished());
}

// Positions from the two hooks are used as they come, without the y flip that plain script
// coordinates get: the button stays at 50,60 and the world point 2,3 becomes 200,300.
TEST(ScriptPlayerTest, HooksForUiWorldAndScreenshots) {
    InputScript s;
    ASSERT_EQ(s.Parse("tap-ui btnPlay\ndown 1 world 2 3\nscreenshot a.png\nscreenshot b.png\n"
                      "wait 0.05\ntap-ui btnGone\n"),
              "");
    Input in;
    in.SetScreenSize(1000, 1000);
    ScriptPlayer player(s.commands, in);
    player.findUi = [](const std::string& name) -> std::optional<Vec2> {
        if (name == "btnPlay") return Vec2{50, 60};
        return std::nullopt;
    };
    player.worldToScreen = [](Vec2 w) { return w * 100; };
    std::vector<std::string> saved;
    player.screenshot = [&](const std::string& file) {
        saved.push_back(file);
        return true;
    };

    // The tap has to be lifted before anything after it runs, so in frame 0 neither finger 1 nor a
    // screenshot has been reached.
    ASSERT_EQ(player.Advance(0), "");
    EXPECT_FALSE(player.screenshotPending());
    in.Sample(0);
    EXPECT_EQ(Describe(in), "0:B@50,60/0,0");

    ASSERT_EQ(player.Advance(kDt), "");
    in.Sample(kDt);
    EXPECT_EQ(Describe(in), "0:E@50,60/0,0 1:B@200,300/0,0");
    // Advance only marks screenshots as pending, and the caller saves them after the frame. One
    // SaveScreenshot call writes both files in script order.
    ASSERT_TRUE(player.screenshotPending());
    EXPECT_TRUE(player.SaveScreenshot());
    EXPECT_EQ(saved, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(player.screenshotPending());

    EXPECT_EQ(player.Advance(2 * kDt), "");
    const std::string gone = "script line 6: no shown UI element 'btnGone'";
    EXPECT_EQ(player.Advance(3 * kDt), gone);
    EXPECT_EQ(player.Advance(4 * kDt), gone);
    EXPECT_FALSE(player.finished());
}

// A wait-ui holds the script until its element is ready; the waits after it count from there.
TEST(ScriptPlayerTest, WaitUiHoldsTheRestUntilTheElementIsReady) {
    const int readyFrom = 4;
    int frame = 0;
    std::vector<int> finished;
    auto seen = Play(
        "wait-ui btnPop\nwait 0.05\ndown 0 10 20\n", 9,
        [&](ScriptPlayer& p) {
            // The counter goes up once per query, so this relies on the player asking once in each
            // frame while it waits. The answer is no in frames 0 to 3 and yes in frame 4; the 0.05
            // s wait then puts the press in frame 7.
            p.uiReady = [&](const std::string& name) {
                return name == "btnPop" && frame++ >= readyFrom;
            };
        },
        &finished);
    std::vector<std::string> want = {
        "", "", "", "", "", "", "", "0:B@10,980/0,0", "0:S@10,980/0,0"};
    EXPECT_EQ(seen, want);
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.front(), readyFrom + 3);
}

TEST(ScriptPlayerTest, WaitUiGivesUpNamingTheElement) {
    InputScript s;
    ASSERT_EQ(s.Parse("wait 0.05\nwait-ui btnGone 0.1\ntap 1 1\n"), "");
    Input in;
    ScriptPlayer player(s.commands, in);
    player.uiReady = [](const std::string&) { return false; };
    // Reached at 0.05 s, it waits until 0.15 s.
    for (int f = 0; f < 9; ++f) {
        ASSERT_EQ(player.Advance(f * kDt), "") << "frame " << f;
        EXPECT_FALSE(player.finished());
    }
    // Frame 9 is at 0.15 s, the first frame at which the time is up. The tap after the failed wait
    // must not run, hence no touch.
    EXPECT_EQ(player.Advance(9 * kDt),
              "script line 2: 'btnGone' was not ready to tap within 0.1 s");
    in.Sample(9 * kDt);
    EXPECT_EQ(in.touchCount(), 0);
}

// Errors arrive by two routes. A missing worldToScreen hook fails inside Advance, while a failed
// screenshot shows only once SaveScreenshot is called, and its text is then read from lastError.
TEST(ScriptPlayerTest, FailuresNameTheLine) {
    struct Case {
        std::string text, error;
    };
    std::vector<Case> cases = {
        {"wait 0\nscreenshot bad.png", "script line 2: cannot save screenshot 'bad.png'"},
        {"tap world 1 1", "script line 1: world positions are not available"},
    };
    for (const Case& k : cases) {
        InputScript s;
        ASSERT_EQ(s.Parse(k.text), "");
        Input in;
        ScriptPlayer player(s.commands, in);
        player.screenshot = [](const std::string&) { return false; };
        std::string error = player.Advance(0);
        if (error.empty() && player.screenshotPending() && !player.SaveScreenshot())
            error = player.lastError();
        EXPECT_EQ(error, k.error) << k.text;
    }
}

// A live session recorded, then played back, sees the same touches and keys every frame.
TEST(ScriptPlayerTest, RecordingPlaysBackFrameForFrame) {
    // Maps a frame number to the calls made on the input in that frame. The events cover what a
    // recording could easily lose: a finger id over 32 bits, fractions with no exact binary form,
    // two fingers or a mouse button held together, a press and lift within one frame, a cancel,
    // and a long quiet stretch.
    std::map<int, std::function<void(Input&)>> live = {
        {0,
         [](Input& in) {
             in.FingerDown(9000000000, {100.3f, 200.7f});
         }},
        {2,
         [](Input& in) {
             in.FingerMove(9000000000, {101.1f, 190.25f});
         }},
        {3,
         [](Input& in) {
             in.MouseDown(3, {500, 900});
             in.KeyDown("AC Back");
         }},
        {7,
         [](Input& in) {
             in.MouseMove({530, 880});
             in.FingerUp(9000000000);
             in.FingerDown(77, {5.5f, 6.5f});
             in.FingerUp(77);  // down and up within one frame
         }},
        {8,
         [](Input& in) {
             in.MouseUp(3);
             in.KeyUp("AC Back");
             in.MouseDown(1, {300, 300});
         }},
        {40,
         [](Input& in) {
             in.MouseMove({310, 320});
             in.FingerDown(4, {1, 2});
         }},
        {41,
         [](Input& in) {
             in.FingerCancel(4);
             in.MouseUp(1);
         }},
    };
    const int frames = 45;
    // Adds the key and pointer states to the touch text, so that one string comparison covers all
    // that the frame saw.
    auto snapshot = [](const Input& in) {
        return Describe(in) + (in.GetKey("ac back") ? " held" : "") +
               (in.GetKeyDown("ac back") ? " down" : "") + (in.GetKeyUp("ac back") ? " up" : "") +
               (in.pointerPressed() ? " pressed" : "");
    };

    // The screen size matches that of the playback below, since script positions are turned into
    // touch positions by the screen's height. Recording starts before the first event, or that
    // event would be missing from the script.
    Input rec;
    rec.SetScreenSize(1080, 1920);
    rec.StartRecording();
    std::vector<std::string> want;
    for (int f = 0; f < frames; ++f) {
        // Events go in before the sample, the same order as Advance and Sample in the playback
        // loop.
        if (live.contains(f)) live[f](rec);
        rec.Sample(f * kDt);
        want.push_back(snapshot(rec));
    }

    InputScript s;
    ASSERT_EQ(s.Parse(rec.recording()), "") << rec.recording();
    Input in;
    in.SetScreenSize(1080, 1920);
    ScriptPlayer player(s.commands, in);
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
        ASSERT_EQ(player.Advance(f * kDt), "");
        in.Sample(f * kDt);
        seen.push_back(snapshot(in));
    }
    // Describe writes floats exactly, so equality here means the positions survive the trip
    // through text bit for bit.
    EXPECT_EQ(seen, want) << rec.recording();
    EXPECT_TRUE(player.finished());
    // The 32 quiet frames from 8 to 40 become a single wait. Their length is 32/60 = 0.53333... s;
    // the text has 0.533334, which is the difference of the two frame times rounded to six places,
    // 0.666667 - 0.133333.
    EXPECT_NE(rec.recording().find("wait 0.533334\n"), std::string::npos) << rec.recording();
}

}  // namespace
}  // namespace sq
