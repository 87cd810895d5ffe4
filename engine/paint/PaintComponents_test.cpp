/*
 * Checks that components can be found, added, filled and called using only the strings content
 * would use. Each test registers both the render and the paint components itself, then works
 * through the registry entries, and casts the added component back to its real type to inspect the
 * result.
 */
#include "engine/paint/PaintComponents.h"

#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ComponentRegistrationTest = test::EngineFixture;

TEST_F(ComponentRegistrationTest, RenderAndPaintComponentsCanBeMadeAndCalledByName) {
    RegisterRenderComponents();
    RegisterPaintComponents();
    // The name is streamed into the failure message, as the loop would otherwise not show which
    // type was missing.
    for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
                             "LineRenderer", "ParticleSystem", "Animator", "Paintable", "PaintableModel",
                             "PaintableTexture", "PaintSphere", "PaintDecal", "HitNearby", "HitBetween"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    GameObject* go = GameObject::Create("Fx");
    auto* ps = dynamic_cast<ParticleSystem*>(ComponentRegistry::Find("ParticleSystem")->AddTo(*go));
    ASSERT_NE(ps, nullptr);
    // Automatic play is turned off so that the playing state checked below can come only from the
    // call by name.
    ps->SetPlayOnAwake(false);
    EXPECT_TRUE(ComponentRegistry::Invoke(*ps, "Play"));
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ComponentRegistrationTest, SerializedFieldsLoadUnderTheirContentNames) {
    RegisterRenderComponents();
    RegisterPaintComponents();
    GameObject* go = GameObject::Create("Brush");
    const ComponentType* type = ComponentRegistry::Find("PaintSphere");
    auto* brush = dynamic_cast<PaintSphere*>(type->AddTo(*go));
    ASSERT_NE(brush, nullptr);
    JsonReadContext context;
    // The numeric blend mode 3 must arrive as Replace, and hardness is left out on purpose to show
    // that reading does not reset absent fields.
    type->ReadFields(*brush, Json::parse(R"({"radius": 0.02, "blendMode": 3, "group": 2, "opacity": 0.5})"), context);
    EXPECT_FLOAT_EQ(brush->Radius(), 0.02f);
    EXPECT_EQ(brush->GetBlendMode(), BlendMode::Replace);
    EXPECT_EQ(brush->Group(), 2);
    EXPECT_FLOAT_EQ(brush->Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(brush->Hardness(), 1.0f);  // absent keys keep their defaults
    // Looks up a render component's field too, so the field lists are checked beyond the paint
    // types.
    EXPECT_NE(ComponentRegistry::Find("Camera")->FindField("fieldOfView"), nullptr);
}

}  // namespace
}  // namespace engine
