#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {
namespace {

struct Spinner : MonoBehaviour {};

TEST(TypeName, ReadsAsTheSourceSpellsIt) {
    EXPECT_EQ(TypeName<Spinner>(), "engine::(anonymous namespace)::Spinner");
    EXPECT_EQ(TypeName<MonoBehaviour>(), "engine::MonoBehaviour");
    EXPECT_EQ(TypeName<int>(), "int");
    EXPECT_EQ(TypeName<std::vector<int>>(), "std::vector<int, std::allocator<int> >");
    Spinner spinner;
    const MonoBehaviour& base = spinner;
    EXPECT_EQ(TypeName(typeid(base)), "engine::(anonymous namespace)::Spinner") << "the dynamic type";
}

}  // namespace
}  // namespace engine
