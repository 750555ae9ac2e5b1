#pragma once
// std::bit_cast, which the WebAssembly toolchain's C++ library does not have yet.
#include <cstring>
#include <type_traits>

namespace sq {

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace sq
