/*
 * Builds the quoted form byte by byte; the limit counts input bytes, so escapes may lengthen the
 * result.
 */
#include "core/Quote.h"

namespace sq {

std::string Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string q(1, '\'');
    for (size_t i = 0; i < text.size() && i < kQuoteMax; ++i) {
        // Unsigned, since a negative char would index kHex out of bounds.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            q += static_cast<char>(c);
        } else {
            q += "\\x";
            q += kHex[c >> 4];
            q += kHex[c & 15];
        }
    }
    q += '\'';
    if (text.size() > kQuoteMax) q += "...";
    return q;
}

}  // namespace sq
