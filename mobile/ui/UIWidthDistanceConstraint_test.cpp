/*
 * A bar and two markers are laid out under a canvas, and the bar's width is read after a frame,
 * then again after one marker moves. The whole run repeats at two canvas scales to show that the
 * width does not depend on them.
 */
#include "mobile/ui/UIWidthDistanceConstraint.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

class UIWidthDistanceConstraintTest : public engine::test::EngineFixture {
protected:
    // The override is static state of Canvas, so it would outlast this fixture if the destructor
    // did not set it again.
    UIWidthDistanceConstraintTest() { engine::Canvas::SetScreenSizeOverride(engine::Vector2(800, 600)); }
    ~UIWidthDistanceConstraintTest() override { engine::Canvas::SetScreenSizeOverride(engine::Vector2(0, 0)); }

    engine::RectTransform* Element(engine::Transform* parent, const char* name, engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        engine::RectTransform* rt = engine::EnsureRectTransform(*go);
        // Equal minimum and maximum anchors make the size delta the actual size, so each element
        // starts 10 units wide, whatever its parent measures.
        rt->SetAnchorMin(engine::Vector2::Zero());
        rt->SetAnchorMax(engine::Vector2::Zero());
        rt->SetSizeDelta(engine::Vector2(10, 10));
        rt->SetAnchoredPosition(at);
        return rt;
    }
};

TEST_F(UIWidthDistanceConstraintTest, TheBarSpansTheTwoPointsInCanvasUnitsAndFollowsThem) {
    for (const float scale : {1.0f, 2.0f}) {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetScaleFactor(scale);
        engine::RectTransform* a = Element(root->GetTransform(), "A", {100, 100});
        engine::RectTransform* b = Element(root->GetTransform(), "B", {250, 180});
        engine::RectTransform* bar = Element(root->GetTransform(), "Bar", {0, 0});
        // Its target stays empty, so the constraint resizes the bar it sits on.
        auto* constraint = bar->GetGameObject()->AddComponent<UIWidthDistanceConstraint>();
        constraint->point1 = a;
        constraint->point2 = b;
        constraint->extraWidth = 20.0f;
        Step();
        // 150 by 80 canvas units apart, whatever the screen scale: 170 units, plus the extra 20.
        EXPECT_NEAR(bar->GetRect().width, 190.0f, 0.05f) << scale;
        // B now stands straight above A, 30 units away, and 30 + 20 gives 50.
        b->SetAnchoredPosition({100, 130});
        Step();
        EXPECT_NEAR(bar->GetRect().width, 50.0f, 0.05f) << scale;
        // Each scale gets a fresh hierarchy, so no canvas or bar carries over.
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace Game::Mobile
