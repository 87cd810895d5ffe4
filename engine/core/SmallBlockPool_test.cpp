#include "engine/core/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace engine {
namespace {

TEST(SmallBlockPool, AFreedBlockComesBackForTheSameSizeClassAndLargeBlocksUseTheHeap) {
    void* a = SmallBlockPool::Allocate(136);
    SmallBlockPool::Free(a, 136);
    void* b = SmallBlockPool::Allocate(150);  // the same 64-byte class (129..192)
    EXPECT_EQ(a, b);
    void* c = SmallBlockPool::Allocate(40);  // another class: not that block
    EXPECT_NE(c, b);
    static_cast<char*>(b)[149] = 1;  // the whole size is usable
    SmallBlockPool::Free(b, 150);
    SmallBlockPool::Free(c, 40);
    void* large = SmallBlockPool::Allocate(SmallBlockPool::kLargestBlock + 1);
    static_cast<char*>(large)[SmallBlockPool::kLargestBlock] = 1;
    SmallBlockPool::Free(large, SmallBlockPool::kLargestBlock + 1);
    SmallBlockPool::Free(nullptr, 8);
}

TEST(SmallBlockPool, BlocksMayBeFreedOnAnotherThreadAndSharedRecordsUseIt) {
    void* block = SmallBlockPool::Allocate(100);
    std::thread([block] { SmallBlockPool::Free(block, 100); }).join();
    // A shared record and its count in one pooled block, given back when the last owner goes.
    auto shared = std::allocate_shared<int>(SmallBlockAllocator<int>(), 7);
    std::weak_ptr<int> watch = shared;
    EXPECT_EQ(*shared, 7);
    shared.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
