#pragma once
// std::from_chars and std::to_chars for floating point, where the standard library has them for
// integers only (the WebAssembly toolchain's). Same contract: no leading space or '+', decimal
// only, out-of-range text leaves the value alone; written text is the shortest that reads back
// as exactly the same double.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace sq {

// The stand-ins, on the C library; compiled everywhere so the tests hold them to the standard.
std::from_chars_result ParseReal(const char* first, const char* last, double& out);
std::to_chars_result FormatReal(char* first, char* last, double v);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
#if __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, out);
#else
    if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        std::from_chars_result r = ParseReal(first, last, d);
        if (r.ec != std::errc()) return r;
        if (std::is_same_v<T, float> && std::isfinite(d) && std::fabs(d) > FLT_MAX)
            return {r.ptr, std::errc::result_out_of_range};
        out = static_cast<T>(d);
        return r;
    } else {
        return std::from_chars(first, last, out);
    }
#endif
}

inline std::to_chars_result ToChars(char* first, char* last, double v) {
#if __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, v);
#else
    return FormatReal(first, last, v);
#endif
}

}  // namespace sq
