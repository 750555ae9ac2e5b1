/*
 * Runs argument lists through ParseCommandLine and checks both results: the Options it fills and
 * the string it returns, which is empty on success and otherwise says what is wrong. One helper
 * builds the argument array for the parsing tests, and each parse gets an Options of its own, so
 * no value carries over from an earlier case. The usage text is checked apart, without parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sq {
namespace {

// The list is taken by value so it can grow here; it holds bare pointers, so the caller's strings
// must outlive the call.
std::string Parse(std::vector<const char*> args, Options& opt) {
    // Fills the program name's slot, argv[0], which is not parsed as an option.
    args.insert(args.begin(), "game");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), opt);
}

TEST(CommandLineTest, ValuesLandInTheirOptions) {
    Options opt;
    ASSERT_EQ(Parse({"--headless", "--scene", "Pop",  "--window",    "360x640", "--frames",
                     "5",          "--dt",    "0.02", "--seed",      "9",       "--data-dir",
                     "/d",         "--play",  "p",    "--record",    "r",       "--screenshot",
                     "s",          "--log",   "l",    "--boot-debug"},
                    opt),
              "");
    EXPECT_TRUE(opt.headless);
    EXPECT_EQ(opt.game.mainScene, "Pop");
    EXPECT_EQ(opt.width, 360);
    EXPECT_EQ(opt.height, 640);
    EXPECT_EQ(opt.frames, 5);
    EXPECT_FLOAT_EQ(opt.dt, 0.02f);
    EXPECT_EQ(opt.seed, 9u);
    // Five different values joined in one check: a missing or swapped one changes "/dprsl".
    EXPECT_EQ(opt.dataDir + opt.play + opt.record + opt.screenshot + opt.log, "/dprsl");
    EXPECT_TRUE(opt.game.bootDebug);
}

TEST(CommandLineTest, DefaultsDependOnTheMode) {
    struct Case {
        std::vector<const char*> args;
        int width, height;
    };
    const Case cases[] = {{{}, 540, 960}, {{"--headless"}, 1080, 1920}};
    for (const Case& c : cases) {
        Options opt;
        ASSERT_EQ(Parse(c.args, opt), "");
        EXPECT_EQ(opt.width, c.width);
        EXPECT_EQ(opt.height, c.height);
        EXPECT_EQ(opt.game.mainScene, GameSettings{}.mainScene);
        EXPECT_EQ(opt.frames, -1);
        EXPECT_FALSE(opt.game.bootDebug);
    }
}

TEST(CommandLineTest, BadValuesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        std::string says;
    };
    // Number cases include a leading space and trailing text, which the C conversion functions
    // would let through.
    const Case cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--scene", "Boot"}, "--scene cannot be the boot"},
        {{"--window", "540"}, "--window needs a size"},
        {{"--window", "0x960"}, "--window needs a size"},
        {{"--frames", "-2"}, "--frames needs"},
        {{"--frames", "5184001"}, "--frames needs"},
        {{"--frames", " 5"}, "--frames needs"},
        {{"--dt", "0"}, "--dt needs"},
        {{"--dt", "1e-30"}, "--dt needs"},
        {{"--dt", "1e-9"}, "--dt needs"},
        {{"--dt", "1.5"}, "--dt needs"},
        {{"--dt", " 0.1"}, "--dt needs"},
        {{"--dt", "0.1x"}, "--dt needs"},
        {{"--seed", "x"}, "--seed needs"},
        {{"--bogus"}, "unknown argument '--bogus'"},
    };
    for (const Case& c : cases) {
        Options opt;
        // Position 0 means the message starts with the expected text; what follows is free.
        EXPECT_EQ(Parse(c.args, opt).find(c.says), 0u) << c.says;
    }
}

TEST(CommandLineTest, AnUnknownArgumentIsQuotedShortAndEscaped) {
    const std::string junk = std::string("--\x01\x7f") + std::string(10000, 'x');
    Options opt;
    // The cut counts raw characters, not escaped ones: 2 dashes, 2 control bytes and 36 x make 40,
    // and the dots follow the closing quote.
    EXPECT_EQ(Parse({junk.c_str()}, opt),
              "unknown argument '--\\x01\\x7f" + std::string(36, 'x') + "'...");
}

TEST(CommandLineTest, UsageNamesTheProductAndTheDefaultScene) {
    const std::string usage = Usage();
    EXPECT_EQ(usage.find("usage: squish [--data-dir DIR]"), 0u) << usage;
    // Taken from GameSettings, so a new default scene needs no change here.
    EXPECT_NE(usage.find("(default " + GameSettings{}.mainScene + ")"), std::string::npos);
}

}  // namespace
}  // namespace sq
