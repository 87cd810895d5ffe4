/*
 * Two images start from one shared material and scroll at different speeds, and the test then
 * compares the three offsets. It ends by destroying one component and checking which material its
 * image holds.
 */
#include "mobile/ui/UIImageOffsetAnim.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

class UIImageOffsetAnimTest : public engine::test::EngineFixture {};

TEST_F(UIImageOffsetAnimTest, ImagesSharingAMaterialScrollEachOnItsOwnCopy) {
    auto shared = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"), "Pattern");
    // A non-zero start shows that the copy takes over the offset rather than beginning at zero.
    shared->SetTextureOffset("_MainTex", {0.25f, 0.0f});
    struct Scroller {
        engine::RawImage* image;
        UIImageOffsetAnim* anim;
    };
    auto make = [&](const char* name, engine::Vector2 speed) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* image = go->AddComponent<engine::RawImage>();
        // The material must be in place before the component starts, because the start clones
        // whatever the image holds then.
        image->SetMaterial(shared);
        auto* anim = go->AddComponent<UIImageOffsetAnim>();
        anim->moveSpeed = speed;
        return Scroller{image, anim};
    };
    const Scroller a = make("A", {1.0f, 0.5f});
    const Scroller b = make("B", {-0.5f, 0.0f});
    Step(30);  // 1 s

    ASSERT_TRUE(a.anim->MaterialClone() && b.anim->MaterialClone());
    EXPECT_EQ(a.image->GetMaterial(), a.anim->MaterialClone());
    EXPECT_NE(a.anim->MaterialClone(), b.anim->MaterialClone());
    const engine::Vector2 offsetA = a.anim->MaterialClone()->GetTextureOffset("_MainTex");
    const engine::Vector2 offsetB = b.anim->MaterialClone()->GetTextureOffset("_MainTex");
    // Each copy starts from the shared offset; the shared material itself never moves.
    EXPECT_NEAR(offsetA.x, 1.25f, 0.05f);
    // At 1/30 s a frame, one frame more or less shifts x by about 0.033, which the 0.05 tolerance
    // absorbs.
    EXPECT_NEAR(offsetA.y, 0.5f, 0.05f);
    // 0.25 - 0.5 * 1 s = -0.25, so a negative speed scrolls backwards through zero.
    EXPECT_NEAR(offsetB.x, -0.25f, 0.05f);
    // With zero speed no timing error can build up, hence the much tighter tolerance.
    EXPECT_NEAR(offsetB.y, 0.0f, 1e-6f);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex").x, 0.25f);

    // Without the component the image draws with its shared material again.
    engine::Object::DestroyImmediate(a.anim);
    EXPECT_EQ(a.image->GetMaterial(), shared);
}

}  // namespace
}  // namespace Game::Mobile
