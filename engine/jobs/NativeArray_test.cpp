/*
 * Checks that a NativeArray behaves as a handle onto a shared buffer: copying the object aliases
 * the elements, while constructing from a span copies them. Lifetime is shared too, so disposing
 * through one handle ends it for the others. The second test is compiled only without NDEBUG,
 * since it relies on checks made in debug builds.
 */
#include "engine/jobs/NativeArray.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

TEST(NativeArrayTest, CreateClearCopyAndView) {
    NativeArray<float> zeros(5, Allocator::Persistent);
    EXPECT_TRUE(zeros.IsCreated());
    EXPECT_EQ(zeros.Length(), 5u);
    for (float v : zeros) EXPECT_EQ(v, 0.0f);
    const std::array<int, 3> source{1, 2, 3};
    NativeArray<int> copy(std::span<const int>(source), Allocator::Temp);
    EXPECT_EQ(copy.ToVector(), (std::vector<int>{1, 2, 3}));
    NativeArray<int> view = copy;  // same buffer
    view[1] = 20;
    EXPECT_EQ(copy[1], 20);
    // A two-element source against a three-element array: the lengths must match, and a shorter
    // source is rejected.
    EXPECT_THROW(copy.CopyFrom(std::span<const int>(source).first(2)), std::invalid_argument);
    copy.Dispose();
    EXPECT_FALSE(view.IsCreated());
    EXPECT_EQ(view.Length(), 0u);
    zeros.Dispose();
    NativeArray<int> empty(0, Allocator::Temp);
    EXPECT_EQ(empty.begin(), empty.end());
    empty.Dispose();
}

#ifndef NDEBUG
TEST(NativeArrayTest, UseAfterDisposeThrowsInDebugBuilds) {
    NativeArray<int> array(4, Allocator::TempJob);
    NativeArray<int> other = array;
    // Index 4 is one past the end. This runs before Dispose because std::out_of_range derives from
    // std::logic_error, so the later checks would accept either type.
    EXPECT_THROW(array[4], std::out_of_range);
    array.Dispose();
    EXPECT_THROW(array[0], std::logic_error);
    EXPECT_THROW(other[0], std::logic_error);  // disposed through a copy
    EXPECT_THROW(other.AsSpan(), std::logic_error);
    EXPECT_THROW(other.Dispose(), std::logic_error);
    NativeArray<int> never;
    EXPECT_FALSE(never.IsCreated());
    EXPECT_THROW(never[0], std::logic_error);
}
#endif

}  // namespace
}  // namespace engine
