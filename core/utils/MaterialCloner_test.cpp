/*
 * Adds a cloner to objects with and without a renderer and checks which material is in use, and
 * which is destroyed afterwards.
 */
#include "core/utils/MaterialCloner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "testing/EngineFixture.h"

namespace {

class MaterialClonerTest : public engine::test::EngineFixture {};

TEST_F(MaterialClonerTest, GivesTheRendererANamedCopy) {
    engine::GameObject* go = engine::GameObject::Create("Tool");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto source = std::make_shared<engine::Material>(nullptr, "Chrome");
    // The material must be set before the cloner is added, because cloning happens during
    // AddComponent.
    renderer->SetSharedMaterial(source);

    auto* cloner = go->AddComponent<MaterialCloner>();
    ASSERT_TRUE(cloner->IsReady());
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Chrome--Clone");
    EXPECT_NE(renderer->SharedMaterial(), source);
    EXPECT_EQ(cloner->OriginalMaterial(), source);
    // Takes its own shared pointer: the cloner drops its one on destruction, and the material
    // object must outlive that to be asked whether it is destroyed.
    const auto clone = cloner->MaterialClone();

    engine::Object::DestroyImmediate(cloner);
    EXPECT_TRUE(clone->IsDestroyed());
    EXPECT_FALSE(source->IsDestroyed());
}

TEST_F(MaterialClonerTest, WithoutARendererNothingHappens) {
    engine::GameObject* go = engine::GameObject::Create("Bare");
    auto* cloner = go->AddComponent<MaterialCloner>();
    EXPECT_FALSE(cloner->IsReady());
    // Destruction must also work when no copy was ever made.
    engine::Object::DestroyImmediate(go);
}

}  // namespace
