/*
 * Pins down which fields decide whether two tools are the same, and the exact JSON and display
 * text of a tool. The comparison cases set leftover variant fields on purpose, to show that they
 * are ignored.
 */
#include "core/content/ToolId.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Fills the struct by position, so the arguments must keep the declaration order of ToolId's
// fields.
ToolId Make(ToolType type, SprayColor spray = SprayColor::None, DecalType decal = DecalType::None,
            GrowerType grower = GrowerType::None, TrimmerType trimmer = TrimmerType::None) {
    return ToolId{type, spray, decal, grower, trimmer};
}

TEST(ToolIdTest, IsSameComparesOnlyTheVariantOfItsKind) {
    struct Case {
        ToolId a, b;
        bool same;
    };
    // An empty {} argument is the enum's zero value, None. Rows expecting true with unequal
    // fields, such as a blue and a gold Razor, differ only in a variant their kind does not use.
    const Case cases[] = {
            {Make(ToolType::Razor, SprayColor::Blue), Make(ToolType::Razor, SprayColor::Gold), true},
            {Make(ToolType::Razor), Make(ToolType::Comb), false},
            {Make(ToolType::ColorSpray, SprayColor::Blue), Make(ToolType::ColorSpray, SprayColor::Gold), false},
            {Make(ToolType::ColorSpray, SprayColor::Blue, DecalType::Star),
             Make(ToolType::ColorSpray, SprayColor::Blue), true},
            {Make(ToolType::DecalCan, {}, DecalType::Star), Make(ToolType::DecalCan, {}, DecalType::Heart), false},
            {Make(ToolType::DecalCan, SprayColor::Blue, DecalType::Star), Make(ToolType::DecalCan, {}, DecalType::Star),
             true},
            {Make(ToolType::Grower, {}, {}, GrowerType::Spike), Make(ToolType::Grower, {}, {}, GrowerType::Bubble),
             false},
            {Make(ToolType::Trimmer, {}, {}, {}, TrimmerType::Length2mm),
             Make(ToolType::Trimmer, {}, {}, {}, TrimmerType::Length5mm), false},
            {Make(ToolType::Trimmer, {}, {}, GrowerType::Spike, TrimmerType::Length2mm),
             Make(ToolType::Trimmer, {}, {}, {}, TrimmerType::Length2mm), true},
            {Make(ToolType::Scissors, {}, {}, {}, TrimmerType::Length2mm), Make(ToolType::Scissors), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsSame(c.b), c.same) << c.a.ToString() << " vs " << c.b.ToString();
        // Swapping the sides must not change the answer.
        EXPECT_EQ(c.b.IsSame(c.a), c.same) << "symmetric: " << c.a.ToString();
    }
}

TEST(ToolIdTest, StoresAsFiveIntegersInDeclarationOrder) {
    const ToolId id = Make(ToolType::Trimmer, {}, {}, {}, TrimmerType::Length15mm);
    // The whole text is compared, so renaming or reordering a field, or renumbering an enum value
    // used here, fails the test before it reaches stored saves.
    EXPECT_EQ(engine::ToJson(id), R"({"toolType":1000,"sprayColor":0,"decalType":0,"growerType":0,"trimmerType":300})");
    EXPECT_EQ(id.ToString(), "Trimmer: Length15mm");
    EXPECT_EQ(Make(ToolType::Comb).ToString(), "Comb");
}

}  // namespace
}  // namespace Game
