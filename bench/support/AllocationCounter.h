#pragma once
// Counts heap allocations made by the whole program, through a replaced global operator new.
// Include it from exactly one source file of a benchmark program (the replacements are
// definitions). Counting is a relaxed atomic add, cheap enough to leave on while timing.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline std::atomic<uint64_t> gCount{0};
inline std::atomic<uint64_t> gBytes{0};

/// Allocations (and bytes asked for) since the program started.
inline uint64_t Count() {
    return gCount.load(std::memory_order_relaxed);
}
inline uint64_t Bytes() {
    return gBytes.load(std::memory_order_relaxed);
}

inline void* Allocate(std::size_t size, std::size_t align) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace benchalloc

void* operator new(std::size_t size) {
    return benchalloc::Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return benchalloc::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return benchalloc::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return benchalloc::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return benchalloc::Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return benchalloc::Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
