#include "core/Routine.h"

#include <new>

namespace sq {

namespace {
// Every routine frame of the game fits; a bigger one goes to the heap each time.
constexpr std::size_t kFrameBlock = 512;

struct FreeFrame {
    FreeFrame* next;
};
// Everything runs on the main loop, so one list serves every engine.
FreeFrame* freeFrames = nullptr;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > kFrameBlock) return ::operator new(size);
    if (FreeFrame* f = freeFrames) {
        freeFrames = f->next;
        return f;
    }
    return ::operator new(kFrameBlock);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size > kFrameBlock) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames;
    freeFrames = f;
}

}  // namespace sq
