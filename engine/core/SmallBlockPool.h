#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Per-thread free lists of small heap blocks in size classes of 64 bytes, up to 1 KiB: a block freed and asked
/// for again at about the same size (a routine's coroutine frame, its shared run state) comes back from the list
/// instead of the heap, so code that starts short routines every few seconds allocates nothing once warmed up.
/// Larger blocks go straight to the heap. A block may be freed on another thread than the one that took it; each
/// list keeps at most a few hundred blocks and hands the rest back to the heap.
class SmallBlockPool {
public:
    /// Largest block size served from the lists, bytes.
    static constexpr std::size_t kLargestBlock = 1024;

    /// A block of at least `bytes` bytes, aligned as operator new aligns; throws std::bad_alloc like it.
    static void* Allocate(std::size_t bytes);
    /// Gives back a block from Allocate with the same `bytes`.
    static void Free(void* block, std::size_t bytes) noexcept;
};

/// A standard allocator over SmallBlockPool, for std::allocate_shared of small shared records.
template <class T>
struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
