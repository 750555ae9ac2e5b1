#pragma once
// Timed routines: C++20 coroutines run on the main loop. A routine is started by a component and
// runs at once up to its first wait; `co_await WaitSeconds(s)` resumes it at the first frame whose
// routine step comes s seconds of game time later. Routines stop when their owner is removed.
#include <cstddef>
#include <exception>

#include "core/Coroutine.h"

namespace sq {

class Routine {
public:
    struct promise_type {
        float wait = 0;  // seconds asked for by the last co_await
        Routine get_return_object() {
            return Routine(coroutine_handle<promise_type>::from_promise(*this));
        }
        suspend_always initial_suspend() noexcept { return {}; }
        suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames are recycled: a level starts a routine at every finished set, and play must
        // not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

struct WaitSeconds {
    // Spelled out: clang 14 does not build aggregates from parentheses.
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace sq
