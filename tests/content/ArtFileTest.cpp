// The art file: read back as painted, and painted afresh whenever it cannot be trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/ArtFile.h"
#include "core/Log.h"

namespace sq {
namespace {

void ExpectSame(const std::vector<SpriteArt>& a, const std::vector<SpriteArt>& b) {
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

struct ArtFileTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-artfile-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (dir / "art.pack").string();
    int paints = 0;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Two small sprites whose pixels all differ.
    std::vector<SpriteArt> Paint() {
        ++paints;
        std::vector<SpriteArt> out;
        for (int k = 0; k < 2; ++k) {
            SpriteArt s{
                "Sprite" + std::to_string(k), Image(3 + k, 2), {0.25f * k, 0.5f}, 40.0f + k};
            for (size_t i = 0; i < s.image.rgba.size(); ++i) s.image.rgba[i] = uint8_t(i * 7 + k);
            out.push_back(std::move(s));
        }
        return out;
    }
    ArtLoad Load() {
        return LoadOrPaintArt(file, "v1", [this] { return Paint(); });
    }
    void Write(const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(ArtFileTest, AWrittenFileIsReadWithoutPainting) {
    Write(EncodeArt(Paint(), "v1"));
    ArtLoad load = Load();
    EXPECT_TRUE(load.fromFile);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Log::Lines().empty());
    ExpectSame(load.sprites, Paint());
}

// Each way the file can go wrong is painted afresh and said in one log line.
TEST_F(ArtFileTest, ABadFileIsPaintedNotTrusted) {
    const std::string good = EncodeArt(Paint(), "v1");
    std::string flipped = good;
    flipped[flipped.size() - 20] ^= 1;
    struct Case {
        std::string name;
        std::optional<std::string> bytes;  // none: no file at all
        std::string says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "cannot read " + file},
        {"pixel flipped", flipped, "damaged"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"empty", "", "not an art file"},
        {"checksum only", good.substr(good.size() - 8), "not an art file"},
        {"other version", EncodeArt(Paint(), "v0"), "other art code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (c.bytes) Write(*c.bytes);
        Log::Clear();
        int before = paints;
        ArtLoad load = Load();
        EXPECT_FALSE(load.fromFile);
        EXPECT_EQ(paints, before + 1);
        ExpectSame(load.sprites, Paint());
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find(c.says), std::string::npos) << Log::Lines()[0];
    }
}

// The web build reads the natively painted file, so no field may take the writer's own widths
// or byte order.
TEST_F(ArtFileTest, TheLayoutIsTheSameOnEveryMachine) {
    SpriteArt s{"A", Image(1, 1), {0.5f, 0.25f}, 2.0f};
    s.image.rgba = {1, 2, 3, 4};
    const std::string bytes = EncodeArt({s}, "v1");
    const std::string expected = std::string("sqart02\n") +
                                 std::string("\2\0\0\0v1", 6) +              // version
                                 std::string("\1\0\0\0", 4) +                // sprite count
                                 std::string("\1\0\0\0A", 5) +               // name
                                 std::string("\1\0\0\0\1\0\0\0", 8) +        // width, height
                                 std::string("\0\0\0\x3f\0\0\x80\x3e", 8) +  // pivot
                                 std::string("\0\0\0\x40", 4) +              // pixels per unit
                                 std::string("\1\2\3\4", 4);
    ASSERT_EQ(bytes.size(), expected.size() + 8);  // and the checksum
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    Write(bytes);
    ArtLoad load = Load();
    EXPECT_TRUE(load.fromFile);
    ExpectSame(load.sprites, {s});
}

// The build paints the file beside the program; it must hold what this art code paints.
TEST(ArtFile, TheBuildsFileHoldsTheArtAsPainted) {
    ArtLoad load = LoadOrPaintArt(SQUISH_ART_FILE, ArtCodeVersion(), [] { return BuildGameArt(); });
    EXPECT_TRUE(load.fromFile);
    ExpectSame(load.sprites, BuildGameArt());
}

}  // namespace
}  // namespace sq
