/*
 * Tests how DataFolder picks and creates a folder and joins a file name to it. Resolve returns the
 * folder's path, or an empty string with the reason in its error argument. The fixture gives each
 * test a fresh temporary folder and deletes it afterwards, and the test of the default points
 * XDG_DATA_HOME there, away from the user's own data.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/DataFolder.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "datafolder-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(DataFolderTest, AnOverrideIsMadeWithItsParentsAndLeftClean) {
    const std::string wanted = (dir / "a" / "b").string();
    // A successful call must clear a message left over from an earlier one.
    std::string error = "stale";
    EXPECT_EQ(DataFolder::Resolve(wanted + "/", error), wanted);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_TRUE(fs::is_empty(wanted));
}

TEST_F(DataFolderTest, TheDefaultIsTheGamesFolderInTheUserDataHome) {
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate what getenv returned. After that `old` is only tested
    // for null, which tells an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::string error;
    const std::string folder = DataFolder::Resolve("", error);
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, (dir / "squish").string()) << error;
    EXPECT_TRUE(fs::is_directory(dir / "squish"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesOneMessageNamingIt) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Resolve meets it.
    std::ofstream(dir / "file") << "x";
    // Tests may run as root, where permissions do not stop writes; a file in the way does.
    for (const fs::path& bad : {dir / "file", dir / "file" / "sub"}) {
        std::string error;
        EXPECT_EQ(DataFolder::Resolve(bad.string(), error), "");
        EXPECT_NE(error.find("data folder " + bad.string()), std::string::npos) << error;
        EXPECT_NE(error.find("cannot be made: "), std::string::npos) << error;
    }
}

TEST_F(DataFolderTest, JoinAddsOneSeparator) {
    EXPECT_EQ(DataFolder::Join("/d", "prefs.db"), "/d/prefs.db");
    EXPECT_EQ(DataFolder::Join("/d/", "prefs.db"), "/d/prefs.db");
    // With no folder a separator would turn the name into an absolute path.
    EXPECT_EQ(DataFolder::Join("", "prefs.db"), "prefs.db");
}

}  // namespace
}  // namespace sq
