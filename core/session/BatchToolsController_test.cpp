/*
 * Checks how sprite renderers are moved onto shared quads, one material and one texture, first
 * through BatchToolsController and then through BatchSpriteRenderersController directly. The
 * fixture helpers build labelled objects and small one-colour textures, and the tests then compare
 * meshes, materials and atlases by pointer to tell shared from rebuilt. Packed sprites are
 * expected to keep their own atlas, while loose ones get an atlas built at run time, which is
 * replaced when the first sprite changes.
 */
#include "core/session/BatchToolsController.h"

#include <gtest/gtest.h>

#include "core/session/BatchSpriteRenderer.h"
#include "core/session/BatchSpriteRenderersController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using engine::Vector2;
using engine::Vector3;

class BatchSpritesTest : public engine::test::EngineFixture {
protected:
    // Makes an object with a plain sprite renderer and the batch component beside it. The sprite
    // and Flip are both set before a test hands the renderer to a controller, so the quad is built
    // from their final values.
    static BatchSpriteRenderer* Label(const char* name, std::shared_ptr<engine::Sprite> sprite,
                                      engine::GameObject* parent, bool flip = false) {
        auto* object = engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(std::move(sprite));
        auto* batch = object->AddComponent<BatchSpriteRenderer>();
        batch->Flip = flip;
        return batch;
    }
    // Null while the renderer has no batch filter. The pointer identifies the mesh, so equal
    // results mean one shared quad and not merely equal vertices.
    static std::shared_ptr<engine::Mesh> QuadOf(BatchSpriteRenderer* renderer) {
        return renderer->BatchFilter() ? renderer->BatchFilter()->SharedMesh() : nullptr;
    }
    // One colour throughout, so a single texel read back from an atlas is enough to tell which
    // texture was copied there.
    static std::shared_ptr<engine::Texture2D> Filled(int w, int h, engine::Color c) {
        auto t = std::make_shared<engine::Texture2D>(w, h);
        t->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(w * h), c));
        return t;
    }
    // The rectangle covers the full texture and SetPacked is not called, which makes this a loose
    // sprite that needs a built atlas.
    static std::shared_ptr<engine::Sprite> Whole(const std::shared_ptr<engine::Texture2D>& t) {
        return std::make_shared<engine::Sprite>(t, engine::Rect(0, 0, static_cast<float>(t->Width()),
                                                                static_cast<float>(t->Height())));
    }
};

TEST_F(BatchSpritesTest, PackedSpritesOfToolsShareOneMaterialAndTheirQuads) {
    auto atlas = std::make_shared<engine::Texture2D>(64, 64);
    auto label = std::make_shared<engine::Sprite>(atlas, engine::Rect(0, 0, 32, 32));
    label->SetPacked(true);
    // In the 64 x 64 atlas this rectangle gives x = 32/64 = 0.5, y = 16/64 = 0.25 and height =
    // 48/64 = 0.75, the UV values checked further down.
    auto corner = std::make_shared<engine::Sprite>(atlas, engine::Rect(32, 16, 32, 48));
    corner->SetPacked(true);
    auto* can = engine::GameObject::Create("GrowerCan");
    auto* otherCan = engine::GameObject::Create("OtherCan");
    otherCan->SetActive(false);  // inactive tools are batched too
    auto* first = Label("Label", label, can);
    auto* same = Label("Label", label, otherCan);
    auto* second = Label("Corner", corner, can);
    // A sprite renderer without the batch component is left as it is.
    auto* plain = engine::GameObject::Create("Plain", can->GetTransform())->AddComponent<engine::SpriteRenderer>();
    plain->SetSprite(label);

    BatchToolsController batcher({can, otherCan});
    const auto material = batcher.CommonMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "CustomBatchMat GrowerCans (Instance)");
    EXPECT_EQ(material->GetTexture("_BaseMap"), atlas);
    EXPECT_EQ(material->RenderQueue(), 3000);
    // Four sprite renderers sit below the two cans, but the plain one has no batch component,
    // which leaves three.
    EXPECT_EQ(batcher.BatchedCount(), 3);
    for (auto* batched : {first, same, second}) {
        EXPECT_FALSE(batched->GetSpriteRenderer()->Enabled());
        ASSERT_TRUE(batched->BatchRenderer());
        EXPECT_EQ(batched->BatchRenderer()->SharedMaterial(), material);
        EXPECT_EQ(batched->BatchRenderer()->GetGameObject()->Name(), "BatchedRenderer");
    }
    EXPECT_TRUE(plain->Enabled());
    // The two labels sit on different cans but use the same sprite object, so they share one mesh;
    // the corner sprite needs its own UVs and therefore another mesh.
    EXPECT_EQ(QuadOf(first), QuadOf(same));
    EXPECT_NE(QuadOf(first), QuadOf(second));
    EXPECT_EQ(second->UV.x, 0.5f);
    EXPECT_EQ(second->UV.y, 0.25f);
    EXPECT_EQ(second->UV.height, 0.75f);
    EXPECT_EQ(QuadOf(second)->Name(), "BatchedRendererQuad");
    // Both sprites already live in one packed atlas, so no atlas has to be built and the warning
    // that goes with building one stays out of the log.
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 0u);

    // The local material pointer keeps the object reachable, so its destroyed state can be read
    // after the batcher has let go of it. The batcher's destructor calls OnDestroyed a second time
    // at the end of the test.
    batcher.OnDestroyed();
    EXPECT_TRUE(material->IsDestroyed());
    EXPECT_FALSE(batcher.CommonMaterial());

    // Nothing to batch: no material.
    BatchToolsController nothing({engine::GameObject::Create("Scissors")});
    EXPECT_FALSE(nothing.CommonMaterial());
    EXPECT_EQ(nothing.BatchedCount(), 0);
}

TEST_F(BatchSpritesTest, QuadSpansTheSpriteAndAFlippedOneIsMirroredAndTurned) {
    auto atlas = std::make_shared<engine::Texture2D>(100, 100);
    // At 100 pixels per unit the 50 x 100 sprite is 0.5 wide and 1 high, and the centred pivot
    // puts its corners at x = -0.25 and 0.25, y = -0.5 and 0.5.
    auto sprite = std::make_shared<engine::Sprite>(atlas, engine::Rect(0, 0, 50, 100), Vector2(0.5f, 0.5f), 100.0f);
    sprite->SetPacked(true);
    auto* plainOne = Label("Plain", sprite, nullptr);
    auto* flipped = Label("Flipped", sprite, nullptr, true);
    BatchSpriteRenderersController controller({plainOne}, "Test", 1);
    BatchSpriteRenderersController flippedController({flipped}, "Test", 0);
    // The controller's last argument is added to the queue: 3000 + 1 here, against the 3000 that
    // the tools' batch gets with 0.
    EXPECT_EQ(controller.CommonMaterial()->RenderQueue(), 3001);
    const auto quad = QuadOf(plainOne);
    ASSERT_TRUE(quad);
    // Corners (x min, y min), (x min, y max), (x max, y max), (x max, y min); triangles (0 1 3) (2 3 1).
    EXPECT_EQ(quad->Vertices(), (std::vector<Vector3>{{-0.25f, -0.5f, 0}, {-0.25f, 0.5f, 0}, {0.25f, 0.5f, 0},
                                                      {0.25f, -0.5f, 0}}));
    EXPECT_EQ(quad->Triangles(), (std::vector<int>{0, 1, 3, 2, 3, 1}));
    EXPECT_EQ(quad->UV(), (std::vector<Vector2>{{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}}));
    // Only u is swapped, 0.5 for 0 and back. The half turn checked next carries the corners at x =
    // -0.25 to x = 0.25, where the unflipped quad also has u = 0.5.
    EXPECT_EQ(QuadOf(flipped)->UV(), (std::vector<Vector2>{{0.5f, 0}, {0.5f, 1}, {0, 1}, {0, 0}}));
    // Compared by angle because a rotation has two quaternions of opposite sign, and rounding
    // would also upset an exact match. Half turns about x and z together equal a half turn about
    // y.
    EXPECT_LT(engine::Quaternion::Angle(flipped->BatchRenderer()->GetTransform()->LocalRotation(),
                                        engine::Quaternion::Euler(180.0f, 0.0f, 180.0f)),
              1e-3f);
    EXPECT_EQ(plainOne->BatchRenderer()->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(BatchSpritesTest, LooseSpritesGetABuiltAtlasWithAWarningAndAnotherFirstSpriteRebuildsIt) {
    auto red = Filled(16, 16, engine::Color(1, 0, 0, 1));
    auto blue = Filled(32, 8, engine::Color(0, 0, 1, 1));
    const auto redSprite = Whole(red);
    auto* a = Label("A", redSprite, nullptr);
    auto* b = Label("B", Whole(blue), nullptr);
    // Shares the sprite object of the first label, so three renderers bring only two textures to
    // the atlas.
    auto* c = Label("C", redSprite, nullptr);
    std::vector<engine::Ref<BatchSpriteRenderer>> list{a, b, c};
    BatchSpriteRenderersController controller(list, "TattooStencilsPanel", 1);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "Creating custom atlas texture"));
    ASSERT_EQ(controller.TemporaryTextures().size(), 1u);
    const auto atlas = controller.TemporaryTextures()[0];
    EXPECT_EQ(atlas->Name(), "BatchSpriteRenderersAtlas");
    EXPECT_EQ(atlas->Width(), 1024);
    EXPECT_EQ(controller.CommonMaterial()->GetTexture("_BaseMap"), atlas);
    // Each texture lands where its rectangle says, 4 texels from its neighbour.
    for (auto* r : {a, b}) {
        const engine::Rect uv = r->UV;
        // The UV is scaled back to texels, and one texel is added to read inside the rectangle
        // instead of on its edge.
        const int x = static_cast<int>(uv.x * 1024 + 1), y = static_cast<int>(uv.y * 1024 + 1);
        EXPECT_EQ(atlas->GetPixel(x, y), r->GetSpriteRenderer()->GetSprite()->GetTexture()->CpuPixels().Get(0));
    }
    EXPECT_EQ(a->UV.width * 1024, 16.0f);
    EXPECT_EQ(b->UV.width * 1024, 32.0f);
    // The order of the two textures is left open. If a started at 0 and b at 20, the differences
    // would be 20 - 16 = 4 and 0 - 52 = -52, and the larger one is the gap.
    const float gap = std::max(b->UV.x - (a->UV.x + a->UV.width), a->UV.x - (b->UV.x + b->UV.width)) * 1024;
    EXPECT_EQ(gap, 4.0f);
    EXPECT_EQ(QuadOf(a), QuadOf(c));

    // The same sprites: nothing to do. Another first sprite: a new atlas replaces the old one.
    controller.UpdateAtlasTexture(list);
    EXPECT_EQ(controller.TemporaryTextures()[0], atlas);
    // Holding the old mesh keeps its address from being reused, so a different pointer later
    // proves that a new quad was made.
    const auto oldQuad = QuadOf(a);
    // A new sprite object on the first renderer is what triggers the rebuild; the list itself
    // stays the same.
    a->GetSpriteRenderer()->SetSprite(Whole(blue));
    controller.UpdateAtlasTexture(list);
    // Still one texture: the old atlas leaves the list and is destroyed instead of piling up
    // beside the new one.
    ASSERT_EQ(controller.TemporaryTextures().size(), 1u);
    EXPECT_NE(controller.TemporaryTextures()[0], atlas);
    EXPECT_TRUE(atlas->IsDestroyed());
    EXPECT_NE(QuadOf(a), oldQuad);
    EXPECT_EQ(a->BatchRenderer()->GetTransform()->Parent(), a->GetTransform());
    EXPECT_EQ(a->GetTransform()->ChildCount(), 1);  // the child is kept, only its mesh changes
    controller.OnDestroyed();
    EXPECT_TRUE(controller.TemporaryTextures().empty());
}

}  // namespace
}  // namespace Game
