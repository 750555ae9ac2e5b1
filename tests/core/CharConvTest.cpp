/*
 * Checks ParseReal and FormatReal with the standard library's from_chars and to_chars as the
 * reference. The parsing test runs both readers over the same text and compares error code,
 * stopping point and value. The formatting test writes a double, reads it back with the standard
 * reader and compares bits and digit count, so a mistake in ParseReal cannot hide one in
 * FormatReal.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/CharConv.h"

namespace sq {
namespace {

// The web build reads prefs, scripts and the command line with the stand-ins: they must read
// exactly what the standard reads, and stop where it stops.
TEST(CharConvTest, ParseRealReadsAsTheStandardDoes) {
    // Besides plain numbers these hold values past the range of a double at either end, text where
    // reading stops early, and forms from_chars refuses, such as a leading blank or plus.
    const char* cases[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e-3",
                           "1e308",
                           "1e309",
                           "-1e309",
                           "1e-400",
                           "0.1x",
                           "12abc",
                           "",
                           "-",
                           " 1",
                           "+1",
                           "0x10",
                           "-0x1p3",
                           ".5",
                           "5.",
                           "inf",
                           "-inf",
                           "nan",
                           "e5",
                           "1e",
                           "1e+",
                           "4.9406564584124654e-324",
                           "17976931348623157e292"};
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const char* end = text + std::strlen(text);
        // Both start from the same 42 because from_chars leaves the value alone on failure. A
        // reader that stored infinity for "1e309" would fail the comparison.
        double want = 42, got = 42;
        std::from_chars_result w = std::from_chars(text, end, want);
        std::from_chars_result g = ParseReal(text, end, got);
        EXPECT_EQ(g.ec, w.ec);
        EXPECT_EQ(g.ptr - text, w.ptr - text);
        // NaN does not compare equal even to itself, so it needs its own check.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, want);
    }
}

TEST(CharConvTest, FormatRealIsShortAndReadsBackBitForBit) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.0 / 3,
                            -2.5e-300,
                            6.02214076e23,
                            1e21,
                            123456,
                            0.30000000000000004,
                            4.9406564584124654e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity()};
    for (double v : cases) {
        SCOPED_TRACE(v);
        char got[32], want[32];
        std::to_chars_result g = FormatReal(got, got + sizeof got, v);
        std::to_chars_result w = std::to_chars(want, want + sizeof want, v);
        ASSERT_EQ(g.ec, std::errc());
        double back = 0;
        // to_chars writes no terminating zero, and the result's ptr marks where the text ends.
        std::from_chars(got, g.ptr, back);
        // Comparing bits tells -0.0 from 0.0, which are equal as doubles.
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v))
            << std::string(got, g.ptr);
        // As few significant digits as the standard's shortest form.
        auto digits = [](const char* b, const char* e) {
            // Stops at the exponent, so "-2.5e-300" counts 2.
            int n = 0;
            for (const char* p = b; p < e && *p != 'e'; ++p) n += *p >= '0' && *p <= '9';
            return n;
        };
        // The standard's "inf" has no digits at all, so the limit is raised to 1.
        EXPECT_LE(digits(got, g.ptr), std::max(digits(want, w.ptr), 1)) << std::string(got, g.ptr);
    }
    // "0.125" takes five characters, two more than fit.
    char tiny[3];
    EXPECT_EQ(FormatReal(tiny, tiny + sizeof tiny, 0.125).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace sq
