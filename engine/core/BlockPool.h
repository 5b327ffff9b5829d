#pragma once
// Recycled small blocks for what is made and dropped many times a frame (routine frames and
// their slots): a freed block goes on a free list of its size class and is handed out again, so
// a steady frame that starts and ends routines asks the heap for nothing. Sizes are rounded up
// to 64-byte classes up to 4 KiB; larger blocks come from the heap directly. The lists are per
// thread; a block may be freed on another thread than the one that made it.
#include <cstddef>

namespace engine::blockpool {

/// A block of at least size bytes, aligned for any standard type.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate; size must be the size it was asked for.
void Free(void* block, std::size_t size) noexcept;

}  // namespace engine::blockpool
