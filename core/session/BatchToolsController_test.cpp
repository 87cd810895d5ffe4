#include "core/session/BatchToolsController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class BatchToolsControllerTest : public engine::test::EngineFixture {
protected:
    static engine::SpriteRenderer* Label(const char* name, std::shared_ptr<engine::Sprite> sprite,
                                         engine::GameObject* tool) {
        auto* renderer = engine::GameObject::Create(name, tool->GetTransform())->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }
    static std::shared_ptr<engine::Mesh> QuadOf(engine::SpriteRenderer* renderer) {
        engine::Transform* child = renderer->GetTransform()->Find("BatchedRenderer");
        return child ? child->GetGameObject()->GetComponent<engine::MeshFilter>()->SharedMesh() : nullptr;
    }
};

TEST_F(BatchToolsControllerTest, SpritesOfOneAtlasShareOneMaterialAndTheirQuadsAndOthersStaySprites) {
    auto atlas = std::make_shared<engine::Texture2D>(64, 64);
    auto label = std::make_shared<engine::Sprite>(atlas, engine::Rect(0, 0, 32, 32));
    auto* can = engine::GameObject::Create("GrowerCan");
    auto* otherCan = engine::GameObject::Create("OtherCan");
    otherCan->SetActive(false);  // inactive tools are batched too
    auto* first = Label("Label", label, can);
    auto* same = Label("Label", label, otherCan);
    auto* corner = Label("Corner", std::make_shared<engine::Sprite>(atlas, engine::Rect(32, 32, 32, 32)), can);
    auto* odd = Label(
            "Odd",
            std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(8, 8), engine::Rect(0, 0, 8, 8)), can);

    BatchToolsController batcher({can, otherCan});
    const auto material = batcher.CommonMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "CustomBatchMat GrowerCans (Instance)");
    EXPECT_EQ(material->MainTexture(), atlas);
    EXPECT_EQ(batcher.BatchedCount(), 3);
    for (auto* batched : {first, same, corner}) {
        EXPECT_FALSE(batched->Enabled());
        EXPECT_TRUE(QuadOf(batched));
    }
    EXPECT_EQ(QuadOf(first), QuadOf(same));
    EXPECT_NE(QuadOf(first), QuadOf(corner));
    // A sprite of another texture keeps drawing on its own, with a warning.
    EXPECT_TRUE(odd->Enabled());
    EXPECT_FALSE(QuadOf(odd));
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u);

    batcher.OnDestroyed();
    EXPECT_TRUE(material->IsDestroyed());
    EXPECT_FALSE(batcher.CommonMaterial());

    BatchToolsController nothing({engine::GameObject::Create("Scissors")});
    EXPECT_FALSE(nothing.CommonMaterial());
    EXPECT_EQ(nothing.BatchedCount(), 0);
}

}  // namespace
}  // namespace Game
