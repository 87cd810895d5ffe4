#include "core/utils/LayerUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerUtils, MaskBits) {
    EXPECT_TRUE(LayerUtils::IsInLayerMask(11, 1 << 11));
    EXPECT_FALSE(LayerUtils::IsInLayerMask(10, 1 << 11));
    EXPECT_TRUE(LayerUtils::IsInLayerMask(31, -1));
    EXPECT_FALSE(LayerUtils::IsInLayerMask(32, -1));
    EXPECT_FALSE(LayerUtils::IsInLayerMask(-1, -1));
}

}  // namespace
