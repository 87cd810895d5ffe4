/*
 * Checks the outline calls against real objects: an object with one baked view is built, shown,
 * tinted, hidden and reset, and the view's state and material colours are read back. Warnings are
 * checked through the fixture's log. The cases also pin down what happens to views that were never
 * shown and to objects without an outline.
 */
#include "customer_work/feedback/OutlineHelper.h"

#include <gtest/gtest.h>

#include "core/utils/MaterialCloner.h"
#include "customer_work/feedback/QelOutline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class OutlineHelperTest : public engine::test::EngineFixture {
protected:
    // An object with one baked view (inactive, with its own outline material).
    engine::GameObject* MakeOutlined(engine::GameObject*& view) {
        auto* o = engine::GameObject::Create("Tool");
        view = engine::GameObject::Create("Outline");
        view->GetTransform()->SetParent(o->GetTransform(), false);
        auto* renderer = view->AddComponent<engine::MeshRenderer>();
        _material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        // Blue as the baked colour differs from both the red tint and the white reset, so each
        // assertion can tell which of them was applied.
        _material->SetColor(QelOutline::OutlineColorProperty, engine::Color(0, 0, 1, 1));
        renderer->SetSharedMaterial(_material);
        view->SetActive(false);
        o->AddComponent<QelOutline>()->bakedOutlineViews = {engine::Ref<engine::GameObject>(view)};
        return o;
    }
    std::shared_ptr<engine::Material> _material;
};

TEST_F(OutlineHelperTest, ShowsTintsAndHidesTheBakedViews) {
    engine::GameObject* view = nullptr;
    engine::GameObject* tool = MakeOutlined(view);
    const engine::Color red(1, 0, 0, 1);
    OutlineHelper::AddOutline(tool, red);
    EXPECT_TRUE(view->ActiveSelf());
    auto* cloner = view->GetComponent<MaterialCloner>();
    ASSERT_NE(cloner, nullptr);
    ASSERT_TRUE(cloner->IsReady());
    EXPECT_EQ(cloner->MaterialClone()->GetColor(QelOutline::OutlineColorProperty), red);
    EXPECT_EQ(_material->GetColor(QelOutline::OutlineColorProperty), engine::Color(0, 0, 1, 1));  // source untouched

    // Hiding without a reset keeps the red in the view's copy. The second call finds the view
    // already hidden and still turns it white, because the copy has been ready since the view was
    // shown.
    OutlineHelper::RemoveOutline(tool, false);
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(cloner->MaterialClone()->GetColor(QelOutline::OutlineColorProperty), red);
    OutlineHelper::RemoveOutline(tool, true);
    EXPECT_EQ(cloner->MaterialClone()->GetColor(QelOutline::OutlineColorProperty), engine::Color(1, 1, 1, 1));
}

TEST_F(OutlineHelperTest, ResetOfViewsNeverShownKeepsTheirColour) {
    engine::GameObject* view = nullptr;
    engine::GameObject* tool = MakeOutlined(view);
    // The view was never active, so the cloner that SetColor adds is not ready and the white is
    // skipped; the renderer still shows the baked blue.
    OutlineHelper::RemoveOutline(tool, true);
    auto* renderer = view->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial()->GetColor(QelOutline::OutlineColorProperty), engine::Color(0, 0, 1, 1));
}

TEST_F(OutlineHelperTest, MissingOutlineWarnsOnAddOnlyAndEmptyViewsWarn) {
    auto* plain = engine::GameObject::Create("Plain");
    // Removal comes first, while the log holds no warning yet, so the count of 0 belongs to it
    // alone.
    OutlineHelper::RemoveOutline(plain, true);
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 0);
    OutlineHelper::AddOutline(plain);
    EXPECT_TRUE(Logs().Contains("QelOutline component not found on Plain. Must be added and prebaked manually first"));

    auto* unbaked = engine::GameObject::Create("Unbaked")->AddComponent<QelOutline>();
    unbaked->SetActive(true);
    EXPECT_TRUE(Logs().Contains(QelOutline::NotBakedWarning));
}

}  // namespace
}  // namespace Game
