#pragma once
// Outside text shown in a message: cut short and escaped, so junk input cannot flood a terminal
// with megabytes or raw control bytes.
#include <string>
#include <string_view>

namespace sq {

// 'text' with at most kQuoteMax bytes of it, bytes outside printable ASCII as \xNN, and "..."
// after a cut.
inline constexpr size_t kQuoteMax = 40;
std::string Quote(std::string_view text);

}  // namespace sq
