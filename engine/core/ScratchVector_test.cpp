#include "engine/core/ScratchVector.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScratchVectorTest, NestedScopesGetTheirOwnListsAndALaterScopeReusesTheStorage) {
    const int* outerData = nullptr;
    {
        ScratchVector<int> outer;
        outer->assign({1, 2, 3});
        outerData = outer->data();
        {
            // A callback running the same code again must not clobber the list its caller walks.
            ScratchVector<int> inner;
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 7);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    ScratchVector<int> again;
    EXPECT_TRUE(again->empty());  // given back empty
    EXPECT_GE(again->capacity(), 3u);
    EXPECT_EQ(again->data(), outerData);  // the same storage: no new allocation
}

}  // namespace
}  // namespace engine
