/*
 * Checks the layer mask helpers at both ends of the 32-bit range, where bit 31 makes the mask
 * negative.
 */
#include "core/content/CharacterResult.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(LayersTest, ContainsAddFlagAndRemoveFlagWorkOnEveryLayerUpToTheSignBit) {
    for (int layer : {0, 1, Layers::Hair, Layers::MREnable, 30, 31}) {
        const int mask = Layers::AddFlag(0, layer);
        EXPECT_TRUE(Layers::Contains(mask, layer)) << layer;
        EXPECT_TRUE(Layers::Contains(-1, layer)) << layer << " in the everything mask";
        EXPECT_FALSE(Layers::Contains(Layers::RemoveFlag(-1, layer), layer)) << layer;
        EXPECT_FALSE(Layers::Contains(0, layer)) << layer;
        // Probes a different bit, 1 for layer 0 and 0 for the rest, to catch a mask with extra
        // bits.
        EXPECT_FALSE(Layers::Contains(mask, layer == 0 ? 1 : 0)) << layer;
    }
}

}  // namespace
}  // namespace Game
