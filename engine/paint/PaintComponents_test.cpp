#include "engine/paint/PaintComponents.h"

#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ComponentRegistrationTest = test::EngineFixture;

TEST_F(ComponentRegistrationTest, RenderAndPaintComponentsCanBeMadeAndCalledByName) {
    RegisterRenderComponents();
    RegisterPaintComponents();
    for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
                             "LineRenderer", "ParticleSystem", "Animator", "Paintable", "PaintableModel",
                             "PaintableTexture", "PaintSphere", "PaintDecal", "HitNearby", "HitBetween"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    GameObject* go = GameObject::Create("Fx");
    auto* ps = dynamic_cast<ParticleSystem*>(ComponentRegistry::Find("ParticleSystem")->AddTo(*go));
    ASSERT_NE(ps, nullptr);
    ps->SetPlayOnAwake(false);
    EXPECT_TRUE(ComponentRegistry::Invoke(*ps, "Play"));
    EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine
