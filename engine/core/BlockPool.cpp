#include "engine/core/BlockPool.h"

#include <new>

namespace engine::blockpool {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers with nothing to destroy: a block freed while the program shuts down (a static
// object's routine) still finds its list. What a thread's lists hold when it ends stays unfreed.
[[maybe_unused]] thread_local FreeBlock* tHeads[kClasses] = {};

// Class 0 holds blocks of up to 64 bytes, class k blocks of (k + 1) * 64 bytes.
[[maybe_unused]] std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* Allocate(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size);  // every block its own, so the sanitiser sees each use after free
#else
    const std::size_t k = ClassOf(size);
    if (k >= kClasses) return ::operator new(size);
    FreeBlock*& head = tHeads[k];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new((k + 1) * kGranule);
#endif
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
#if defined(__SANITIZE_ADDRESS__)
    (void)size;
    ::operator delete(block);
#else
    const std::size_t k = ClassOf(size);
    if (k >= kClasses) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = tHeads[k];
    head = new (block) FreeBlock{head};
#endif
}

}  // namespace engine::blockpool
