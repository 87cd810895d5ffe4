#include "core/utils/CircularFixedQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace Game::Utils {
namespace {

// Each element remembers its slot, so a test can see which slot a push handed out.
struct Tagged {
    int slot = -1;
    int value = 0;
    bool operator==(const Tagged& o) const { return value == o.value; }
};

struct Fixture {
    std::vector<Tagged> array;
    CircularFixedQueue<Tagged> queue;
    explicit Fixture(int n) : array(Make(n)), queue(array) {}
    static std::vector<Tagged> Make(int n) {
        std::vector<Tagged> a(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)].slot = i;
        return a;
    }
};

TEST(CircularFixedQueue, PushBackStartsMidArrayAndOverwritesTheFront) {
    Fixture f(8);
    std::vector<int> slots;
    for (int i = 0; i < 8; ++i) {
        Tagged& t = f.queue.PushBackObtain();
        t.value = i;
        slots.push_back(t.slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    EXPECT_EQ(f.queue.Length(), 8);
    EXPECT_EQ(f.queue.First().slot, 4);
    EXPECT_EQ(f.queue.Last().slot, 3);

    // Full: the ninth push takes the front item's slot.
    EXPECT_EQ(f.queue.PushBackObtain().slot, 4);
    EXPECT_EQ(f.queue.Length(), 8);
    EXPECT_EQ(f.queue.First().slot, 5);
    EXPECT_EQ(f.queue.Last().slot, 4);

    // Full, at the front: the back item is dropped and its element becomes the front.
    const int back = f.queue.Last().slot;
    EXPECT_EQ(f.queue.PushFrontObtain().slot, back);
    EXPECT_EQ(f.queue.First().slot, back);
    EXPECT_EQ(f.queue.Length(), 8);

    f.queue.Clear();
    EXPECT_EQ(f.queue.Length(), 0);
    EXPECT_EQ(f.queue.PushBackObtain().slot, 0);
}

TEST(CircularFixedQueue, RangeErrorsAndDefaults) {
    Fixture f(4);
    EXPECT_EQ(f.queue.First().slot, -1);  // default value
    EXPECT_EQ(f.queue.Last().slot, -1);
    try {
        f.queue.Get(0);
        FAIL() << "no range error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index: 0, items in queue: 0");
    }
    f.queue.PushBackObtain().value = 10;
    f.queue.PushBackObtain().value = 11;
    EXPECT_EQ(f.queue[1].value, 11);
    f.queue.SetObtain(0).value = 12;
    EXPECT_EQ(f.queue.Get(0).value, 12);
    EXPECT_THROW(f.queue.SetObtain(2), std::out_of_range);
    EXPECT_THROW(f.queue.Get(-1), std::out_of_range);
    EXPECT_EQ(f.queue.Length(), 2);

    std::vector<Tagged> none;
    EXPECT_THROW(CircularFixedQueue<Tagged>{std::span<Tagged>(none)}, std::invalid_argument);
}

TEST(CircularFixedQueue, SearchesSwapAndIndexMaps) {
    Fixture f(4);                        // starts at slot 2
    f.queue.PushBackObtain().value = 1;  // slot 2
    f.queue.PushBackObtain().value = 2;  // slot 3
    f.array[0].value = 7;                // slot 0, not live
    EXPECT_EQ(f.queue.IndexOfEquality(Tagged{-1, 2}), 1);
    EXPECT_EQ(f.queue.IndexOfEquality(Tagged{-1, 7}), 2);  // outside the live items: index >= Length
    EXPECT_EQ(f.queue.IndexOfEquality(Tagged{-1, 99}), -1);
    EXPECT_EQ(f.queue.IndexOfIdentity(f.array[3]), 1);
    const Tagged copy = f.array[3];
    EXPECT_EQ(f.queue.IndexOfIdentity(copy), -1);  // equal, but not the same element

    f.queue.Swap(0, 1);
    EXPECT_EQ(f.queue.First().value, 2);
    f.queue.Swap(0, 4);  // same slot: nothing
    EXPECT_EQ(f.queue.First().value, 2);
    EXPECT_EQ(f.queue.ComputeBackingArrayIdx(0), 2);
    EXPECT_EQ(f.queue.ComputeQueueIdx(0), 2);
    EXPECT_EQ(CircularFixedQueue<int>::PosMod(-1, 4), 3);

    // Pointer elements compare by the object they point at.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
    std::array<std::shared_ptr<int>, 2> ptrs{a, b};
    CircularFixedQueue<std::shared_ptr<int>> pq(ptrs);
    EXPECT_EQ(pq.IndexOfIdentity(b), pq.ComputeQueueIdx(1));
}

}  // namespace
}  // namespace Game::Utils
