#include "core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sq {

std::from_chars_result ParseReal(const char* first, const char* last, double& out) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would also take spaces, a '+' and hexadecimal; the standard reads none of them.
    if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p)))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(p - first + 1);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // A subnormal result is a value too (some C libraries flag it); only zero and infinity miss.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {ptr, std::errc::result_out_of_range};
    out = v;
    return {ptr, std::errc()};
}

std::to_chars_result FormatReal(char* first, char* last, double v) {
    char buf[32];
    int n = 0;
    if (!std::isfinite(v)) {
        n = std::snprintf(buf, sizeof buf, "%s%s", std::signbit(v) ? "-" : "",
                          std::isnan(v) ? "nan" : "inf");
    } else {
        for (int digits = 1; digits <= 17; ++digits) {
            n = std::snprintf(buf, sizeof buf, "%.*g", digits, v);
            if (std::strtod(buf, nullptr) == v) break;
        }
    }
    if (n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, n);
    return {first + n, std::errc()};
}

}  // namespace sq
