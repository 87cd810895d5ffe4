/*
 * Checks the picture's fade by stepping game time by hand and reading the tint back from the
 * renderer's material.
 */
#include "core/customers/ClipboardImage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using ClipboardImageTest = engine::test::EngineFixture;

TEST_F(ClipboardImageTest, FadesTheColourAlphaInOverTwoSecondsAlongTheCurve) {
    auto* go = engine::GameObject::Create("Picture");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    material->SetColor("_Tint", engine::Color(0.2f, 0.4f, 0.6f, 0.7f));
    renderer->SetSharedMaterial(material);
    auto* image = go->AddComponent<ClipboardImage>();
    image->colorKey = "_Tint";
    image->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);  // full alpha at half the time
    auto tint = [&] { return renderer->GetMaterial()->GetColor("_Tint"); };

    // The first pass of the loop runs inside StartCoroutine, so alpha has already gone from 0.7 to
    // 0 before any step.
    image->StartCoroutine(image->FadeInRoutine());
    EXPECT_FLOAT_EQ(tint().a, 0.0f) << "starts transparent";
    EXPECT_FLOAT_EQ(tint().r, 0.2f);
    // Each step adds 0.1 / 2 = 0.05 to t; at 0.25 the curve, which reaches 1 at 0.5, gives half
    // alpha.
    Step(5, 0.1f);  // t = 0.25 of the two seconds
    EXPECT_NEAR(tint().a, 0.5f, 1e-5f);
    Step(5, 0.1f);  // the curve is past its end: clamped
    EXPECT_FLOAT_EQ(tint().a, 1.0f);
    // This brings the total to 3 seconds, past Duration, so the routine has ended; the unchanged
    // blue shows that the fade touches alpha alone.
    Step(20, 0.1f);
    EXPECT_FLOAT_EQ(tint().a, 1.0f);
    EXPECT_FLOAT_EQ(tint().b, 0.6f);
}

}  // namespace
}  // namespace Game
