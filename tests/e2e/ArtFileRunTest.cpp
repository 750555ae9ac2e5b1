// The program reads the art the build painted beside it, or the one the package installed, and
// paints it when that file is missing or bad, saying so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "core/Files.h"
#include "support/RunGame.h"

namespace sq {
namespace {

// How many lines of the log say that the art was painted at start.
int PaintedLines(const std::string& log) {
    int n = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) n += line.starts_with("art: ");
    return n;
}

TEST(ArtFileRun, TheProgramReadsTheFileBesideItOrPaintsOnce) {
    // A copy of the program in a folder of its own, so what lies around it is the test's to say.
    TempDir dir("artfile-run");
    std::filesystem::create_directories(dir.path / "games");
    const std::string program = dir / "games/squish";
    std::filesystem::copy_file(SQUISH_BINARY, program);
    ReadResult art = Files::ReadAll(SQUISH_ART_FILE);
    ASSERT_TRUE(art.ok) << art.error;
    const std::string& good = art.bytes;
    // Beside the program as the build leaves it, or where the package installs it.
    const std::string beside = "games/art.pack", installed = "games/" SQUISH_INSTALLED_ART;
    struct Case {
        std::string name;
        std::optional<std::string> art;  // none: no file at all
        std::string at;
        int painted;
    };
    const Case cases[] = {
        {"the build's file", good, beside, 0},
        {"the installed file", good, installed, 0},
        {"no file", std::nullopt, beside, 1},
        {"a damaged file", good.substr(0, good.size() - 1), beside, 1},
        {"a damaged installed file", good.substr(0, good.size() - 1), installed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path / beside);
        std::filesystem::remove(dir.path / installed);
        if (c.art) {
            std::filesystem::create_directories((dir.path / c.at).parent_path());
            dir.Write(c.at, *c.art);
        }
        std::filesystem::remove(dir.path / "run.log");
        RunResult r = RunGame(
            "--headless --frames 1 --data-dir " + dir / "data" + " --log " + dir / "run.log",
            program);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(PaintedLines(dir.Read("run.log")), c.painted) << dir.Read("run.log");
    }
}

}  // namespace
}  // namespace sq
