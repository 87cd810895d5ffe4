/*
 * Checks that callables kept inline and on the heap run, move and release their captures once, and
 * that empty sources give an empty wrapper.
 */
#include "engine/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace engine {
namespace {

TEST(InplaceFunctionTest, SmallAndLargeCallablesRunMoveAndAreDestroyedOnce) {
    auto token = std::make_shared<int>(0);
    {
        std::array<char, 200> big{};
        big[0] = 5;
        InplaceFunction<int(int)> small = [token](int x) { return x + 1; };
        // The 200-byte array alone exceeds the default capacity of 48, so this lambda takes the
        // heap path.
        InplaceFunction<int(int)> large = [token, big](int x) { return x + big[0]; };  // past the inline room
        EXPECT_EQ(small(1), 2);
        EXPECT_EQ(large(1), 6);
        // One reference is the local token and each stored lambda holds one more.
        EXPECT_EQ(token.use_count(), 3);
        InplaceFunction<int(int)> moved = std::move(small);
        InplaceFunction<int(int)> movedLarge;
        movedLarge = std::move(large);
        EXPECT_FALSE(small);  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_FALSE(large);  // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(moved(2), 3);
        EXPECT_EQ(movedLarge(2), 7);
        // The count stays at 3 because the moves left no copy of the captures in the emptied
        // wrappers.
        EXPECT_EQ(token.use_count(), 3);
        moved = nullptr;
        // Assigning nullptr destroys the held lambda at once, not at the end of the scope.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(InplaceFunctionTest, EmptySourcesMakeAnEmptyCallbackThatThrowsWhenCalled) {
    const std::function<void()> none;
    void (*nullFunction)() = nullptr;
    InplaceFunction<void()> fromFunction = none, fromPointer = nullFunction, fromDefault;
    EXPECT_FALSE(fromFunction);
    EXPECT_FALSE(fromPointer);
    EXPECT_FALSE(fromDefault);
    EXPECT_THROW(fromDefault(), std::bad_function_call);
    int calls = 0;
    const std::function<void()> some = [&calls] { ++calls; };
    InplaceFunction<void()> wrapped = some;
    wrapped();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
