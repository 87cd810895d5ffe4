#include "core/utils/DepthCurvedText.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Text;
using engine::Vector3;

class DepthCurvedTextTest : public engine::test::EngineFixture {
protected:
    // "ab cd" at size 10, centred: the blank sits on the axis, two visible characters on each side.
    Text* MakeText(const char* name, const char* content = "ab cd") {
        GameObject* go = GameObject::Create(name);
        engine::EnsureRectTransform(*go)->SetSizeDelta({100, 100});
        Text* text = go->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetFont(engine::Font::Fallback());  // fixed cells: exact vertex positions
        text->SetText(content);
        return text;
    }
    static const std::vector<Vector3>& Vertices(const Text* text) { return text->GetMesh()->Vertices(); }
    // Depth equal to the signed distance, well beyond the text's half width.
    static AnimationCurve Identity() { return AnimationCurve::Linear(-100, -100, 100, 100); }
};

TEST_F(DepthCurvedTextTest, ConstantZeroShapeLeavesTheTextFlat) {
    Text* text = MakeText("Label");
    DepthCurvedText* bender = text->GetGameObject()->AddComponent<DepthCurvedText>();
    EXPECT_TRUE(bender->initialized);
    EXPECT_EQ(bender->initializedWithText, "ab cd");
    ASSERT_EQ(Vertices(text).size(), 16u);  // the blank has no quad
    for (const Vector3& v : Vertices(text)) EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(DepthCurvedTextTest, LinearShapeBendsTheTwoSidesOfTheAxisOppositeWays) {
    Text* text = MakeText("Label");
    DepthCurvedText* bender = text->GetGameObject()->AddComponent<DepthCurvedText>();
    bender->textShape = Identity();
    bender->UpdateGeometry();
    int left = 0, right = 0;
    for (const Vector3& v : Vertices(text)) {
        EXPECT_NEAR(v.z, v.x, 1e-4f);  // the axis runs through the object at local x 0
        (v.x < 0 ? left : right) += 1;
    }
    EXPECT_EQ(left, 8);
    EXPECT_EQ(right, 8);

    // The axis follows the object's world position plus the offset; x and y stay unbent.
    text->GetTransform()->SetPosition({3, 0, 0});
    bender->anchorOffset = Vector3(2.5f, 0, 0);
    bender->UpdateGeometry();
    for (const Vector3& v : Vertices(text)) EXPECT_NEAR(v.z, v.x - 2.5f, 1e-4f) << v.x;
    EXPECT_FLOAT_EQ(Vertices(text)[0].x, -12.5f);
    EXPECT_FLOAT_EQ(Vertices(text)[0].y, -5.0f);
}

TEST_F(DepthCurvedTextTest, ContentChangeReinitialisesAndOtherTextsAreIgnored) {
    Text* text = MakeText("Label");
    Text* other = MakeText("Other");
    DepthCurvedText* bender = text->GetGameObject()->AddComponent<DepthCurvedText>();
    bender->textShape = Identity();

    other->SetText("something else");  // not ours: the mesh stays flat
    for (const Vector3& v : Vertices(text)) EXPECT_FLOAT_EQ(v.z, 0.0f);

    text->SetText("abcdef");
    EXPECT_EQ(bender->initializedWithText, "abcdef");
    ASSERT_EQ(Vertices(text).size(), 24u);
    for (const Vector3& v : Vertices(text)) EXPECT_NEAR(v.z, v.x, 1e-4f);
    EXPECT_EQ(Text::OnAnyTextChanged().SubscriberCount(), 1u);  // re-initialising did not subscribe twice
}

TEST_F(DepthCurvedTextTest, ReEnablingRebendsAndDestroyingUnsubscribes) {
    Text* text = MakeText("Label");
    DepthCurvedText* bender = text->GetGameObject()->AddComponent<DepthCurvedText>();
    bender->textShape = Identity();
    bender->SetEnabled(false);
    text->ForceMeshUpdate();  // flat again
    bender->SetEnabled(true);
    for (const Vector3& v : Vertices(text)) EXPECT_NEAR(v.z, v.x, 1e-4f);

    engine::Object::DestroyImmediate(bender);
    EXPECT_EQ(Text::OnAnyTextChanged().SubscriberCount(), 0u);
    text->SetText("after");  // no listener left to touch the destroyed component
    for (const Vector3& v : Vertices(text)) EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(DepthCurvedTextTest, WithoutATextItWarnsAndDoesNothing) {
    GameObject* go = GameObject::Create("Bare");
    DepthCurvedText* bender = go->AddComponent<DepthCurvedText>();
    EXPECT_FALSE(bender->initialized);
    EXPECT_TRUE(Logs().Contains("needs a Text"));
}

}  // namespace
