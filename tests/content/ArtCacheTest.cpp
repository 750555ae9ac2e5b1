// The kept art: read back as painted, and painted afresh whenever the file cannot be trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/ArtCache.h"

namespace sq {
namespace {

// Gives a test its own folder, named after the process and the test, so parallel runs don't touch
// each other's files. The paints counter tells whether art came from the painter or the file. The
// folder is declared before the file because the file's path is built from it.
struct ArtCacheTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-artcache-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (dir / "art.cache").string();
    int paints = 0;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Two small sprites whose pixels all differ.
    std::vector<SpriteArt> Paint() {
        // Direct calls from the tests count as well, so paints has to be checked before a test
        // paints its own copy for comparison.
        ++paints;
        std::vector<SpriteArt> out;
        for (int k = 0; k < 2; ++k) {
            SpriteArt s{
                "Sprite" + std::to_string(k), Image(3 + k, 2), {0.25f * k, 0.5f}, 40.0f + k};
            // The values wrap at 256, and k shifts the second sprite by one: byte 10 is 70 in
            // Sprite0 and 71 in Sprite1, so mixed-up sprites are noticed.
            for (size_t i = 0; i < s.image.rgba.size(); ++i) s.image.rgba[i] = uint8_t(i * 7 + k);
            out.push_back(std::move(s));
        }
        return out;
    }
    ArtLoad Load(const std::string& version = "v1") {
        return LoadOrPaintArt(file, version, [this] { return Paint(); });
    }
    // Floats are compared exactly, since a stored value must come back bit for bit. Unequal counts
    // end the comparison before an index runs past the shorter list.
    static void ExpectSame(const std::vector<SpriteArt>& a, const std::vector<SpriteArt>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].image.width, b[i].image.width);
            EXPECT_EQ(a[i].image.height, b[i].image.height);
            EXPECT_EQ(a[i].image.rgba, b[i].image.rgba);
            EXPECT_EQ(a[i].pivot.x, b[i].pivot.x);
            EXPECT_EQ(a[i].pivot.y, b[i].pivot.y);
            EXPECT_EQ(a[i].pixelsPerUnit, b[i].pixelsPerUnit);
        }
    }
    // A missing file reads as an empty string.
    std::string Bytes() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be loaded right after.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(ArtCacheTest, PaintsOnceThenReadsTheSameSprites) {
    ArtLoad first = Load();
    EXPECT_FALSE(first.fromCache);
    ArtLoad second = Load();
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(paints, 1);
    ExpectSame(second.sprites, Paint());
}

// Each way the file can go wrong is painted afresh, and the rewritten file is good again.
TEST_F(ArtCacheTest, ABadFileIsRepaintedNotTrusted) {
    Load();
    const std::string good = Bytes();
    const std::vector<std::pair<std::string, std::function<void()>>> faults = {
        {"pixel flipped",
         [&] {
             std::string b = good;
             // Changes a single bit, ahead of the last 8 bytes that the checksum-only case keeps.
             // Size and structure stay intact.
             b[b.size() - 20] ^= 1;
             Write(b);
         }},
        {"cut short", [&] { Write(good.substr(0, good.size() / 2)); }},
        {"empty", [&] { Write(""); }},
        {"checksum only", [&] { Write(good.substr(good.size() - 8)); }},
        {"other version",
         [&] {
             // Without the removal, this load would find the good v1 file in place instead of
             // starting from nothing.
             std::filesystem::remove(file);
             Load("v0");
         }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        fault();
        // Read after the fault, because making the other version paints too.
        int before = paints;
        ArtLoad load = Load();
        EXPECT_FALSE(load.fromCache);
        EXPECT_EQ(paints, before + 1);
        ExpectSame(load.sprites, Paint());
        // The same art and version must give the same bytes, so the repaired file equals the first
        // one. The load after it then needs no painting.
        EXPECT_EQ(Bytes(), good);
        EXPECT_TRUE(Load().fromCache);
    }
}

TEST_F(ArtCacheTest, AnUnwritableFolderStillGivesTheArt) {
    // The folder "missing" is never created, so the file cannot be written. The art must still
    // arrive, and the second load paints again because nothing was kept.
    file = (dir / "missing" / "art.cache").string();
    ArtLoad load = Load();
    EXPECT_FALSE(load.fromCache);
    ExpectSame(load.sprites, Paint());
    EXPECT_FALSE(Load().fromCache);
}

}  // namespace
}  // namespace sq
