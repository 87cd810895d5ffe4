/*
 * Pushes, overwrites and clears a three-slot queue in one sequence, so each expectation depends on
 * the calls before it, and checks that a zero capacity is rejected.
 */
#include "core/utils/CircularQueue.h"

#include <gtest/gtest.h>

namespace Game::Utils {
namespace {

TEST(CircularQueue, StoresValuesAndClearsToDefaults) {
    CircularQueue<int> q(3);
    EXPECT_EQ(q.First(), 0);
    q.PushBack(1);
    q.PushBack(2);
    q.PushFront(0);
    EXPECT_EQ(q.Length(), 3);
    EXPECT_EQ(q.Get(0), 0);
    EXPECT_EQ(q.Last(), 2);
    // The start slot is 3 / 2 = 1, so the pushes filled slots 1, 2 and 0; this one reuses slot 0.
    q.PushBack(3);  // drops the front
    EXPECT_EQ(q.First(), 1);
    EXPECT_EQ(q.Last(), 3);
    q.PushFront(9);  // drops the back
    EXPECT_EQ(q.First(), 9);
    EXPECT_EQ(q.Last(), 2);
    q.Set(1, 5);
    q[2] = 6;
    EXPECT_EQ(q[1], 5);
    EXPECT_EQ(q.Last(), 6);
    EXPECT_THROW(q.Set(3, 1), std::out_of_range);
    q.Clear();
    EXPECT_EQ(q.Length(), 0);
    q.PushBack(4);
    EXPECT_EQ(q.ComputeBackingArrayIdx(0), 0);
    EXPECT_THROW(CircularQueue<int>(0), std::invalid_argument);
}

}  // namespace
}  // namespace Game::Utils
