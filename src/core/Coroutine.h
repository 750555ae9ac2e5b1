#pragma once
// The coroutine library names, from <coroutine> where the standard library has it and from the
// older experimental header where it does not (the WebAssembly toolchain's library).
#if __has_include(<coroutine>)
#include <coroutine>
namespace sq {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sq
#else
#include <experimental/coroutine>
namespace sq {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sq
#endif
