/*
 * Checks that a UserData record encodes to an exact byte layout and decodes back, and that streams
 * holding something else are refused with a reason. One test compares against bytes assembled here
 * by hand, so an error shared by encoder and decoder cannot hide. The round trip then covers the
 * range of the integers, and streams built through Nrbf or read from sample files cover extra,
 * missing and mistyped members and foreign content.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "boot/UserData.h"
#include "core/Nrbf.h"

namespace sq {
namespace {

// Lowest byte first, whatever the host's byte order: 258 gives 02 01 00 00. The unsigned cast
// makes a negative value shift as its bit pattern, so -2 gives FE FF FF FF.
std::string I32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char(uint32_t(v) >> (8 * i));
    return s;
}
// The format stores lengths seven bits to a byte, so this single length byte holds only for texts
// up to 127 bytes.
std::string Str(const std::string& text) {
    return std::string(1, char(text.size())) + text;
}

// The file byte by byte: header (root 1, header -1, version 1.0), library 2, the UserData class
// with its three primitive members (Boolean, Int32, Int32) in library 2 and their values, end.
std::string HandMade(bool playAds, int32_t level, int32_t character, const std::string& library) {
    // Pieces with zero bytes are given an explicit length, since a plain literal would end at its
    // first zero.
    return std::string("\x00", 1) + I32(1) + I32(-1) + I32(1) + I32(0) +  //
           "\x0c" + I32(2) + Str(library) +                               //
           "\x05" + I32(1) + Str("UserData") + I32(3) + Str("playAds") + Str("currentLevel") +
           Str("currentCharacter") + std::string("\x00\x00\x00", 3) + "\x01\x08\x08" + I32(2) +
           char(playAds) + I32(level) + I32(character) +  //
           "\x0b";
}

TEST(UserDataTest, TheFileIsTheRecordInTheFormatsOwnLayout) {
    const std::string library = "squish, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The whole string is compared, so a change of library name, member name or member order fails
    // here even if files still read back.
    EXPECT_EQ(UserData(true, 3, -2).Encode(), HandMade(true, 3, -2, library));
    // Any library will do when reading, a stream of another writer included.
    std::string why;
    std::optional<UserData> read =
        UserData::Decode(HandMade(false, 12, 34, "Assembly-CSharp"), why);
    ASSERT_TRUE(read) << why;
    EXPECT_FALSE(read->playAds);
    EXPECT_EQ(read->currentLevel, 12);
    EXPECT_EQ(read->currentCharacter, 34);
}

TEST(UserDataTest, AnyValuesOfTheTwoIntsReadBackUnchanged) {
    // The extremes test the sign bit; 255, 256 and 65536 sit where a value spills into a higher
    // byte.
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 255, 256, 65536, INT32_MAX};
    for (int32_t level : values)
        for (int32_t character : values)
            for (bool ads : {false, true}) {
                std::string why;
                std::optional<UserData> back =
                    UserData::Decode(UserData(ads, level, character).Encode(), why);
                ASSERT_TRUE(back) << why;
                EXPECT_EQ(back->playAds, ads);
                EXPECT_EQ(back->currentLevel, level);
                EXPECT_EQ(back->currentCharacter, character);
            }
}

TEST(UserDataTest, ExtraMembersAreIgnoredAndWrongOnesRefused) {
    using N = Nrbf;
    auto decode = [](const N::Object& o, std::string& why) {
        return UserData::Decode(N::Write("Other", o), why);
    };
    std::string why;
    // The members come in another order than Encode writes them, so they must be found by name,
    // not by position.
    std::optional<UserData> extra =
        decode({"UserData",
                "",
                {N::Int32("currentCharacter", 5), N::Int32("coins", 99), N::Bool("playAds", false),
                 N::Int32("currentLevel", 4)}},
               why);
    ASSERT_TRUE(extra) << why;
    EXPECT_EQ(extra->currentLevel, 4);
    EXPECT_EQ(extra->currentCharacter, 5);
    EXPECT_FALSE(extra->playAds);

    struct Case {
        N::Object object;
        // A fragment the reason must contain, not its full text.
        const char* says;
    };
    const Case cases[] = {
        {{"Settings",
          "",
          {N::Bool("playAds", true), N::Int32("currentLevel", 0), N::Int32("currentCharacter", 0)}},
         "a 'Settings', not a UserData"},
        {{"UserData", "", {N::Bool("playAds", true), N::Int32("currentLevel", 0)}},
         "no currentCharacter"},
        {{"UserData",
          "",
          {N::Int32("playAds", 1), N::Int32("currentLevel", 0), N::Int32("currentCharacter", 0)}},
         "playAds is not a Boolean"},
        {{"UserData",
          "",
          {N::Bool("playAds", true), N::Bool("currentLevel", false),
           N::Int32("currentCharacter", 0)}},
         "currentLevel is not an Int32"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(decode(c.object, reason)) << c.says;
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    }
}

// Streams of other programs: none of them holds a UserData, so each is refused with a reason.
TEST(UserDataTest, EveryForeignStreamIsRefused) {
    for (const char* file :
         {"binary_arrays.dat", "boxed_boolean.dat", "empty_string.dat", "game_data.dat",
          "list_of_strings.dat", "primitive_arrays.dat", "primitives.dat",
          "primitives_trailing_bytes.dat", "string_array.dat"}) {
        std::ifstream in(std::string(SQUISH_SOURCE_DIR) + "/tests/data/nrbf/" + file,
                         std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A file that failed to open would leave no bytes, and Decode refuses those too, so
        // without this check the test could pass having read nothing.
        ASSERT_GT(bytes.str().size(), 20u) << file;
        std::string why;
        EXPECT_FALSE(UserData::Decode(bytes.str(), why)) << file;
        EXPECT_NE(why, "") << file;
    }
}

}  // namespace
}  // namespace sq
