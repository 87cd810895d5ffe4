#include "engine/physics/detail/StepList.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::detail {
namespace {

struct Item {
    int id = 0;
};

std::vector<int> Walked(StepList<Item>& list) {
    std::vector<int> ids;
    list.ForEach([&](Item& i) { ids.push_back(i.id); });
    return ids;
}

TEST(StepList, ItemsLeavingOrJoiningDuringAWalkAreSkippedOrWaitForTheNext) {
    Item a{1}, b{2}, c{3}, d{4};
    StepList<Item> list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(a);  // listed once
    std::vector<int> seen;
    list.ForEach([&](Item& i) {
        seen.push_back(i.id);
        if (i.id == 1) {
            list.Remove(b);  // not walked yet: skipped
            list.Add(d);     // joins after the walk
            // A walk inside a walk sees the cleared slot too and leaves closing up to the outer one.
            EXPECT_EQ(Walked(list), (std::vector<int>{1, 3, 4}));
        }
        if (i.id == 3) list.Remove(c);  // its own turn: already called
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(Walked(list), (std::vector<int>{1, 4}));
    list.Remove(a);
    list.Remove(a);  // gone already: nothing
    list.Add(b);
    EXPECT_EQ(Walked(list), (std::vector<int>{4, 2}));
}

}  // namespace
}  // namespace engine::detail
