#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/Files.h"
#include "core/Quote.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A plain file that tests put where a folder would be needed. It counts as an entry of the
        // folder in the checks below.
        std::ofstream(dir / "file") << "not a folder";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(FilesTest, AnOverrideIsMadeWithItsParentsAndLeftClean) {
    const std::string wanted = At("a/b");
    FolderResult r = Files::DataFolder("game", wanted + "/");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.path, wanted);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_TRUE(fs::is_empty(wanted));
}

TEST_F(FilesTest, TheDefaultIsTheAppsFolderInTheUserDataHome) {
    const char* old = getenv("XDG_DATA_HOME");
    // Copied first, because setenv may change or free what getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    FolderResult r = Files::DataFolder("someapp", "");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.path, (dir / "someapp").string());
    EXPECT_TRUE(fs::is_directory(dir / "someapp"));
}

TEST_F(FilesTest, AFolderThatCannotBeMadeGivesOneMessageNamingIt) {
    // Tests may run as root, where permissions do not stop writes; a file in the way does.
    for (const std::string& bad : {At("file"), At("file/sub")}) {
        FolderResult r = Files::DataFolder("game", bad);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.path, "");
        EXPECT_NE(r.error.find("data folder " + Quote(bad) + " cannot be made: "),
                  std::string::npos)
            << r.error;
    }
}

TEST_F(FilesTest, JoinAddsOneSeparator) {
    EXPECT_EQ(Files::Join("/d", "prefs.db"), "/d/prefs.db");
    EXPECT_EQ(Files::Join("/d/", "prefs.db"), "/d/prefs.db");
    EXPECT_EQ(Files::Join("", "prefs.db"), "prefs.db");
}

TEST_F(FilesTest, AWrittenFileExistsAndReadsBackWhole) {
    // The length is given because a string built from the literal alone would stop at its zero
    // byte: 4 + 3 + 5 = 12.
    std::string bytes("head\0\x01\xff tail", 12);  // binary, with a zero byte inside
    bytes += std::string(200000, 'z');             // longer than one read
    ASSERT_FALSE(Files::Exists(At("user.dat")).exists);
    FileResult w = Files::WriteAtomic(At("user.dat"), bytes);
    ASSERT_TRUE(w.ok) << w.error;
    ExistsResult e = Files::Exists(At("user.dat"));
    EXPECT_TRUE(e.ok && e.exists);
    ReadResult r = Files::ReadAll(At("user.dat"));
    ASSERT_TRUE(r.ok) << r.error;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 200012 bytes.
    EXPECT_TRUE(r.bytes == bytes);
    // Written again over the old one; only the file itself is left in the folder.
    ASSERT_TRUE(Files::WriteAtomic(At("user.dat"), "short").ok);
    EXPECT_EQ(Files::ReadAll(At("user.dat")).bytes, "short");
    // Counts everything but the fixture's own file, so a temporary file left by either write would
    // make this 2.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) entries += entry.path() != dir / "file";
    EXPECT_EQ(entries, 1);
}

// Failures come back as values naming the file; a failed write leaves no temporary file.
TEST_F(FilesTest, FailuresAreValuesNamingTheFile) {
    ExistsResult missing = Files::Exists(At("missing"));
    EXPECT_TRUE(missing.ok);
    EXPECT_FALSE(missing.exists);
    ExistsResult under = Files::Exists(At("file/user.dat"));  // a file where a folder should be
    EXPECT_TRUE(under.ok);
    EXPECT_FALSE(under.exists);
    const std::string tooLong = At(std::string(300, 'n'));  // no file system takes such a name
    ExistsResult unknown = Files::Exists(tooLong);
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.error.find("cannot tell whether " + Quote(tooLong) + " exists: "),
              std::string::npos)
        << unknown.error;

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case reads[] = {{At("missing"), "No such file"}, {dir.string(), "Is a directory"}};
    for (const Case& c : reads) {
        ReadResult r = Files::ReadAll(c.path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.bytes, "");
        EXPECT_NE(r.error.find("cannot read " + Quote(c.path) + ": " + c.reason), std::string::npos)
            << r.error;
    }

    fs::create_directory(dir / "taken");
    const Case writes[] = {{At("file/user.dat"), "Not a directory"},
                           {At("nowhere/user.dat"), "No such file"},
                           {At("taken"), "Is a directory"}};  // fails at the rename
    for (const Case& c : writes) {
        FileResult r = Files::WriteAtomic(c.path, "data");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("cannot write " + Quote(c.path) + ": " + c.reason),
                  std::string::npos)
            << r.error;
    }
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2);  // "file" and "taken": no temporary left behind
}

// A reader racing the writer sees the old contents or the whole new ones, never an empty or
// half-written file.
TEST_F(FilesTest, AReaderSeesTheOldFileOrTheWholeNewOne) {
    const std::string path = At("user.dat");
    const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
    ASSERT_TRUE(Files::WriteAtomic(path, a).ok);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            ReadResult r = Files::ReadAll(path);
            // A failed read counts as torn too, since at every moment the path must name a
            // complete file.
            if (!r.ok || (r.bytes != a && r.bytes != b)) ++torn;
            ++reads;
        }
    });
    bool written = true;
    // Writes b and a in turn, beginning with b over the first a. WriteAtomic stands left of the
    // &&, so one failure is remembered without skipping the writes after it.
    for (int i = 0; i < 60; ++i) written = Files::WriteAtomic(path, i % 2 ? a : b).ok && written;
    while (reads < 20) std::this_thread::yield();
    // The reader loops until this is set, so it has to come before the join; the counters are
    // judged once the thread has ended.
    done = true;
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// What a write cut off by a crash leaves beside the file goes at the next start; a write another
// program has in hand, and every other name, stay.
TEST_F(FilesTest, RemoveLeftoversTakesOnlyTheLeftTemporaryFiles) {
    for (const char* name : {"user.dat", "user.dat.tmp-a1B2c3", "user.dat.tmp-held00",
                             "user.dat.tmp-toolong", "other.dat.tmp-a1B2c3"})
        std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "user.dat.tmp-folder");
    int held = ::open(At("user.dat.tmp-held00").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(Files::RemoveLeftovers(At("user.dat")),
              std::vector<std::string>{"user.dat.tmp-a1B2c3"});
    ::close(held);
    for (const char* name : {"user.dat", "user.dat.tmp-held00", "user.dat.tmp-toolong",
                             "other.dat.tmp-a1B2c3", "user.dat.tmp-folder"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "user.dat.tmp-a1B2c3"));
}

// A folder where the file should be is moved aside as a file is, never over one kept earlier.
TEST_F(FilesTest, MoveAsideTakesAFolderToo) {
    fs::create_directories(dir / "user.dat/inside");
    std::ofstream(dir / "user.dat.corrupt") << "kept before";
    MoveResult moved = Files::MoveAside(At("user.dat"), ".corrupt");
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.path, At("user.dat.corrupt.2"));
    EXPECT_TRUE(fs::is_directory(dir / "user.dat.corrupt.2/inside"));
    EXPECT_FALSE(fs::exists(dir / "user.dat"));
}

}  // namespace
}  // namespace sq
