#pragma once
// A label followed by a number in plain decimal, as every score and the ad countdown read.
#include <charconv>
#include <string>
#include <string_view>

namespace sq {

// Written in place into a buffer made once, so that a point allocates nothing.
inline void SetScoreText(std::string& out, std::string_view label, int score) {
    constexpr size_t kCapacity = 48;
    if (out.capacity() < kCapacity) out.reserve(kCapacity);
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, score).ptr;
    out.assign(label);
    out.append(digits, end);
}

}  // namespace sq
