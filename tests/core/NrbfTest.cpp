/*
 * Checks a reader and writer of binary object streams made of typed records. Small helpers
 * assemble records byte by byte, so a test can build a valid stream or spoil it in one chosen
 * place, and stored sample files supply larger ones. The reader is held to a simple contract
 * throughout: it either succeeds and gives the root object, or fails with an error that is not
 * empty. The last test applies random edits to valid streams and asks for nothing more than that
 * contract.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Nrbf.h"

namespace sq {
namespace {

using P = Nrbf::Primitive;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, which the size check in the foreign streams test catches.
std::string VectorFile(const std::string& name) {
    std::ifstream in(std::string(SQUISH_SOURCE_DIR) + "/tests/data/nrbf/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Little pieces of a stream, so a case reads like the records it holds.
std::string I32(int32_t v) {
    // Lowest byte first: 300 becomes 2c 01 00 00. The cast to unsigned makes the shifts plain for
    // negative values too, so -1 becomes four ff bytes.
    std::string s;
    for (int i = 0; i < 4; ++i) s += char(uint32_t(v) >> (8 * i));
    return s;
}
std::string Str(const std::string& text) {
    // The length is stored seven bits to a byte, with the top bit saying that more follow, so a
    // single byte serves only texts under 128 bytes.
    return std::string(1, char(text.size())) + text;  // short strings: one length byte
}
// Record type 0, then the root id 1, the header id -1 and version 1.0. The root is thus whichever
// object has id 1. The first byte needs an explicit length, because a zero byte would otherwise
// end the literal and leave an empty string.
const std::string kHeader = std::string("\x00", 1) + I32(1) + I32(-1) + I32(1) + I32(0);
// Record type 12 defines library id 2, the id that the class helpers below refer to.
const std::string kLibrary = "\x0c" + I32(2) + Str("Lib");
const std::string kEnd = "\x0b";
// A class of object `id` with one Int32 member "n" of value `value`, in library 2.
std::string IntClass(int32_t id, int32_t value, int32_t library = 2) {
    // Record type 5 is a class with its member names and types: object id, class name, member
    // count, names, types, library, and last the values. The type bytes 0 and 8 mean a primitive,
    // Int32; the zero again calls for an explicit length.
    return "\x05" + I32(id) + Str("C") + I32(1) + Str("n") + std::string("\x00\x08", 2) +
           I32(library) + I32(value);
}
// A class of object `id` with one Object member "o", whose value follows.
std::string ObjectClass(int32_t id, const std::string& value) {
    // Member type 2, an object, has no further type byte. The value is a whole record, so it can
    // be a nested object, an array, a reference or a null.
    return "\x05" + I32(id) + Str("Box") + I32(1) + Str("o") + "\x02" + I32(2) + value;
}

// The two Int32 limits check the sign bit and the full width, and the Int64 has eight different
// bytes, so a swapped or dropped byte changes the result. Int64 has no helper in use here, so its
// member is built from raw bits.
TEST(NrbfTest, WrittenObjectsReadBackMemberByMember) {
    Nrbf::Object object{"Thing",
                        "Lib",
                        {Nrbf::Bool("on", true),
                         Nrbf::Int32("low", INT32_MIN),
                         Nrbf::Int32("high", INT32_MAX),
                         Nrbf::Bool("off", false),
                         {"big", P::Int64, 0x0102030405060708u}}};
    std::string bytes = Nrbf::Write("Lib", object);
    Nrbf::ReadResult r = Nrbf::Read(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.root.className, "Thing");
    EXPECT_EQ(r.root.libraryName, "Lib");
    ASSERT_EQ(r.root.members.size(), object.members.size());
    for (size_t i = 0; i < object.members.size(); ++i) {
        EXPECT_EQ(r.root.members[i].name, object.members[i].name);
        EXPECT_EQ(r.root.members[i].type, object.members[i].type);
        EXPECT_EQ(r.root.members[i].bits, object.members[i].bits) << object.members[i].name;
    }
    EXPECT_EQ(r.root.Find("high")->bits, 0x7fffffffu);
    EXPECT_EQ(r.root.Find("nothing"), nullptr);
}

// Streams written by the platform's own formatter, with everything the format has in them.
TEST(NrbfTest, ForeignStreamsAreWalkedToTheirEndAndGiveTheirRoot) {
    // One table serves both outcomes: a root name means the read must succeed, and an empty one
    // that it must fail because the root is not a class. After a failure the class name must be
    // empty too.
    struct Case {
        const char* file;
        const char* root;  // "" when the root is not a class object
    };
    const Case cases[] = {
        {"binary_arrays.dat", "TestData.BinaryArrays"},
        {"boxed_boolean.dat", "System.Boolean"},
        {"empty_string.dat", "TestData.Entity"},
        {"game_data.dat", "TestData.GameData"},
        {"list_of_strings.dat",
         "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
         "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"},
        {"primitive_arrays.dat", "TestData.PrimitiveArrays"},
        {"primitives.dat", "TestData.Primitives"},
        {"primitives_trailing_bytes.dat", "TestData.Primitives"},
        {"string_array.dat", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = VectorFile(c.file);
        // Stops early with a clear message when a sample file is missing or nearly empty.
        ASSERT_GT(bytes.size(), 20u);
        Nrbf::ReadResult r = Nrbf::Read(bytes);
        EXPECT_EQ(r.ok, *c.root != 0) << r.error;
        EXPECT_EQ(r.root.className, c.root);
        if (!r.ok) {
            EXPECT_NE(r.error.find("not a class"), std::string::npos) << r.error;
        }
    }
    // The values themselves, in a class with a member of every primitive type.
    Nrbf::ReadResult p = Nrbf::Read(VectorFile("primitives.dat"));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.root.Find("bool_v")->type, P::Boolean);
    EXPECT_EQ(p.root.Find("bool_v")->bits, 1u);
    EXPECT_EQ(p.root.Find("int_v")->type, P::Int32);
    // The top bit is set, so this Int32 is negative. Its bits are kept as the four bytes stand,
    // without extending the sign into the upper half.
    EXPECT_EQ(p.root.Find("int_v")->bits, 0x8799c863u);
    EXPECT_EQ(p.root.Find("ulong_v")->bits, 0xf21f4a1de4c9b2cfu);
    EXPECT_EQ(p.root.Find("decimal_v")->type, P::Decimal);
    Nrbf::ReadResult e = Nrbf::Read(VectorFile("empty_string.dat"));
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.root.Find("entityName")->type, P::None);  // a string is no primitive
    EXPECT_EQ(e.root.Find("xp")->type, P::UInt64);
    EXPECT_EQ(e.root.Find("xp")->bits, 2u);
}

// Tries each length from zero to one byte short of the whole. This works only for files that end
// with their end record: one with trailing bytes would still read well when cut within the tail,
// so the sample that has them is not in the list.
TEST(NrbfTest, AStreamCutShortAnywhereIsRefused) {
    for (const char* file : {"game_data.dat", "binary_arrays.dat", "primitives.dat"}) {
        std::string bytes = VectorFile(file);
        for (size_t n = 0; n < bytes.size(); ++n) {
            Nrbf::ReadResult r = Nrbf::Read(std::string_view(bytes).substr(0, n));
            EXPECT_FALSE(r.ok) << file << " cut to " << n;
            EXPECT_FALSE(r.error.empty());
        }
    }
}

// Hand-made streams that are wrong in one way each: all refused, saying what is wrong.
TEST(NrbfTest, MalformedStreamsAreRefusedWithTheReason) {
    // The sound stream is read first, so a refusal below comes from the one thing a case changes
    // and not from a mistake in the helpers.
    const std::string ok = kHeader + kLibrary + IntClass(1, 7) + kEnd;
    ASSERT_TRUE(Nrbf::Read(ok).ok) << Nrbf::Read(ok).error;
    // 200 boxes, each the value of the one before. The ids all differ, so a repeated id cannot be
    // the reason for refusal, and the innermost box has no value, so the reader must give up on
    // depth before it gets that far.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "\x05" + I32(i + 1) + Str("Box") + I32(1) + Str("o") + "\x02" + I32(2);
    // The last field is only a part of the expected message, so the wording around it may change
    // freely.
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Some numbers sit right at a limit. The length bytes ff ff ff ff 07 give 2^31 - 1, the
    // largest length allowed, which fails only for running past the end; with 7f as the fifth byte
    // the value no longer fits 31 bits. The array with sides 0x10000 and 0x10000 has 2^32
    // elements, though each side alone is modest. The null run of three is given to a class with
    // one member.
    const Case cases[] = {
        {"no header", kLibrary + IntClass(1, 7) + kEnd, "no header"},
        {"another version", std::string("\x00", 1) + I32(1) + I32(-1) + I32(2) + I32(0) + kEnd,
         "version 2.0"},
        {"no end record", kHeader + kLibrary + IntClass(1, 7), "ends before its end record"},
        {"no root", kHeader + kLibrary + IntClass(5, 7) + kEnd, "no object has the root id 1"},
        {"unknown record", kHeader + "\x2a" + kEnd, "record type 42"},
        {"a value at the top", kHeader + "\x0a" + kEnd, "record type 10 out of place"},
        {"string longer than the stream", kHeader + "\x06" + I32(1) + "\xff\xff\xff\xff\x07",
         "past the end"},
        {"string length over 31 bits", kHeader + "\x06" + I32(1) + "\xff\xff\xff\xff\x7f",
         "31 bits"},
        {"absurd member count",
         kHeader + kLibrary + "\x05" + I32(1) + Str("C") + I32(0x7fffffff) + kEnd,
         "absurd member count"},
        {"negative array length", kHeader + "\x10" + I32(1) + I32(-1) + kEnd,
         "absurd array length"},
        {"primitive array past the end",
         kHeader + "\x0f" + I32(1) + I32(0x10000000) + "\x09" + kEnd, "past the end"},
        {"array of more than 2^31",
         kHeader + "\x07" + I32(1) + "\x02" + I32(2) + I32(0x10000) + I32(0x10000) + "\x02" + kEnd,
         "more than 2^31"},
        {"unknown primitive type",
         kHeader + kLibrary + "\x05" + I32(1) + Str("C") + I32(1) + Str("n") +
             std::string("\x00\x11", 2) + I32(2) + kEnd,
         "unknown primitive type 17"},
        {"unknown member type",
         kHeader + kLibrary + "\x05" + I32(1) + Str("C") + I32(1) + Str("n") + "\x09" + I32(2) +
             kEnd,
         "unknown member type 9"},
        {"library never defined", kHeader + IntClass(1, 7) + kEnd, "library 2"},
        {"class-with-id of no class", kHeader + kLibrary + "\x01" + I32(1) + I32(9) + I32(7) + kEnd,
         "has none before it"},
        {"class-with-id of itself", kHeader + kLibrary + "\x01" + I32(1) + I32(1) + I32(7) + kEnd,
         "has none before it"},
        {"an id twice", kHeader + kLibrary + IntClass(1, 7) + IntClass(1, 8) + kEnd,
         "object id 1 twice"},
        {"a dangling reference", kHeader + kLibrary + ObjectClass(1, "\x09" + I32(99)) + kEnd,
         "never defines"},
        {"nulls past the members",
         kHeader + kLibrary + ObjectClass(1, std::string("\x0d\x03", 2)) + kEnd,
         "past the last member"},
        {"nulls past an array",
         kHeader + "\x10" + I32(1) + I32(2) + "\x0e" + I32(0x7fffffff) + kEnd,
         "past the end of an array"},
        {"a run of no nulls", kHeader + "\x10" + I32(1) + I32(2) + "\x0e" + I32(0) + kEnd,
         "a run of 0 nulls"},
        {"nesting without end", kHeader + kLibrary + deep + kEnd, "nested too deep"},
        {"an object holding a reference to itself",
         kHeader + kLibrary + ObjectClass(1, "\x09" + I32(1)) + kEnd, "1 refers back to itself"},
        {"two objects referring to each other",
         kHeader + kLibrary + ObjectClass(1, "\x09" + I32(2)) + ObjectClass(2, "\x09" + I32(1)) +
             kEnd,
         "refers back to itself"},
        {"an array holding the object it is in",
         kHeader + kLibrary + ObjectClass(1, "\x10" + I32(3) + I32(1) + "\x09" + I32(1)) + kEnd,
         "refers back to itself"},
        {"the header where a value belongs", kHeader + kLibrary + ObjectClass(1, kHeader) + kEnd,
         "where a value belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nrbf::ReadResult r = Nrbf::Read(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

// What the format allows is taken: references to other objects of the stream, before or after
// the one that refers, libraries just before their first use, nulls in runs, trailing bytes.
TEST(NrbfTest, ReferencesLibrariesAndNullRunsAreTaken) {
    // Two boxes, 1 and 4, refer to object 2, which stands before both. Sharing an object is no
    // cycle and must not be refused as one.
    std::string shared = kHeader + kLibrary + IntClass(2, 3) + ObjectClass(1, "\x09" + I32(2)) +
                         ObjectClass(4, "\x09" + I32(2)) + kEnd;
    // Box 1 refers to object 2 before it is defined, so references can be settled only after the
    // records are read. Record type 1 then makes object 3 with the class layout of object 2 and
    // the value 4. The text after the end record is ignored.
    std::string forward = kHeader + kLibrary + ObjectClass(1, "\x09" + I32(2)) + IntClass(2, 3) +
                          "\x01" + I32(3) + I32(2) + I32(4) + kEnd + "stale";
    // The array of 300 is filled by one object, a run of 298 nulls and a single null. The library
    // record in front of the object takes up no element; counting it would make the total 301.
    std::string lateLibrary =
        kHeader + kLibrary +
        ObjectClass(1, "\x10" + I32(3) + I32(300) + "\x0c" + I32(5) + Str("L") + IntClass(2, 1, 5) +
                           "\x0e" + I32(298) + "\x0a") +
        kEnd;
    for (const std::string& s : {shared, forward, lateLibrary}) {
        Nrbf::ReadResult r = Nrbf::Read(s);
        EXPECT_TRUE(r.ok) << r.error;
    }
    // The root is the object the header names, here the box, and not the last one read.
    EXPECT_EQ(Nrbf::Read(forward).root.className, "Box");
}

// Random damage to real streams: never a fault (the suite runs under the address and
// undefined-behaviour sanitizers). A fixed count from a fixed seed, so every machine reads the
// same inputs.
TEST(NrbfTest, RandomlyDamagedStreamsNeverFault) {
    // The hand-made stream joins the files as a very short seed, where an edit is likely to hit a
    // record's structure.
    std::vector<std::string> seeds;
    for (const char* f :
         {"binary_arrays.dat", "boxed_boolean.dat", "empty_string.dat", "game_data.dat",
          "list_of_strings.dat", "primitive_arrays.dat", "primitives.dat", "string_array.dat"})
        seeds.push_back(VectorFile(f));
    seeds.push_back(kHeader + kLibrary + IntClass(1, 7) + kEnd);
    const uint8_t interesting[] = {0x00, 0x01, 0x02, 0x05, 0x07, 0x09, 0x0b, 0x0c,
                                   0x0e, 0x0f, 0x10, 0x11, 0x7f, 0x80, 0xfe, 0xff};
    std::mt19937 rng(20241224);
    // Gives an index from 0 to n - 1. n must be at least 1, as 0 - 1 would wrap round to the
    // largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    constexpr long kInputs = 100000;
    long accepted = 0;
    for (long inputs = 0; inputs < kInputs; ++inputs) {
        std::string s = seeds[pick(seeds.size())];
        // One to four edits pile up on the same string, so a later one may land in bytes an
        // earlier one put in.
        for (int m = 0, edits = 1 + int(pick(4)); m < edits; ++m) {
            // The position may equal the size, which is valid for the inserts. The edits that
            // change or remove bytes check for it first; this also covers a string that has been
            // erased down to nothing.
            size_t at = pick(s.size() + 1);
            switch (pick(6)) {
                case 0:
                    if (at < s.size()) s[at] = char(rng());
                    break;
                case 1:
                    if (at < s.size()) s[at] = char(interesting[pick(sizeof interesting)]);
                    break;
                case 2:
                    s.insert(at, 1, char(interesting[pick(sizeof interesting)]));
                    break;
                case 3:
                    // The count may reach past the end, and erase then stops at the end. The
                    // substr in the last case does the same.
                    if (at < s.size()) s.erase(at, 1 + pick(8));
                    break;
                case 4:  // a four-byte count or id made huge, negative or zero
                    if (at + 4 <= s.size())
                        s.replace(at, 4,
                                  I32(std::array<int32_t, 4>{-1, 0, INT32_MAX, 1 << 20}[pick(4)]));
                    break;
                // This must stay the last label: it declares variables without braces of its own,
                // and a jump past them to a later label would not compile.
                default:  // a piece of another stream
                    const std::string& other = seeds[pick(seeds.size())];
                    size_t from = pick(other.size());
                    s.insert(at, other.substr(from, 1 + pick(32)));
                    break;
            }
        }
        // Both outcomes are fine, since an edit may only change a stored value or the bytes after
        // the end record. What must hold is that a refusal gives a reason.
        Nrbf::ReadResult r = Nrbf::Read(s);
        if (r.ok) ++accepted;
        ASSERT_TRUE(r.ok || !r.error.empty());
    }
    // The count is printed for the reader of the log and not checked; it shows how much of the
    // damage still got through as a valid stream.
    std::printf("  %ld damaged streams read, %ld of them still well-formed\n", kInputs, accepted);
}

}  // namespace
}  // namespace sq
