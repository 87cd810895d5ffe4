/*
 * Checks mask arithmetic on plain numbers first, then the object overloads on an object in a test
 * scene.
 */
#include "core/utils/LayerUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "testing/EngineFixture.h"

namespace {

TEST(LayerUtils, MaskBits) {
    EXPECT_TRUE(LayerUtils::IsInLayerMask(11, 1 << 11));
    EXPECT_FALSE(LayerUtils::IsInLayerMask(10, 1 << 11));
    // A mask of -1 has all 32 bits set, including bit 31, the sign bit.
    EXPECT_TRUE(LayerUtils::IsInLayerMask(31, -1));
    EXPECT_TRUE(LayerUtils::IsInLayerMask(33, 1 << 1));  // modulo 32, as SceneObjectExtensions
}

class LayerUtilsScene : public engine::test::EngineFixture {};

TEST_F(LayerUtilsScene, ObjectLayersByNumberAndName) {
    engine::LayerMask::SetLayerName(11, "Hair");
    engine::GameObject* go = engine::GameObject::Create("Strand");
    go->SetLayer(11);
    EXPECT_TRUE(LayerUtils::IsObjectLayer(*go, 11));
    EXPECT_TRUE(LayerUtils::IsObjectLayer(*go, "Hair"));
    EXPECT_FALSE(LayerUtils::IsObjectLayer(*go, "Default"));
    EXPECT_TRUE(LayerUtils::IsInLayerMask(*go, 1 << 11));
    // Layer names are held statically, outside the scene, so "Hair" is removed again before other
    // tests run.
    engine::LayerMask::ResetNames();
}

}  // namespace
