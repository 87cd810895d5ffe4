/*
 * Runs the button collider against simulated physics: a kinematic finger is moved into and out of
 * a key's trigger box, and the times of the resulting clicks are recorded. The fixture builds key
 * and finger, and the test steps time in frames of 0.02 s.
 */
#include "vr_framework/ui/UIButtonCollider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "testing/EngineFixture.h"
#include "vr_framework/ui/UITrigger.h"

namespace Voq {
namespace {

class UIButtonColliderTest : public engine::test::EngineFixture {
protected:
    static constexpr float kDt = 0.02f;
    UIButtonColliderTest() {
        engine::Time::SetFixedDeltaTime(kDt);
        engine::ConstructionScope scope;
        key = engine::GameObject::Create("Key");
        button = key->AddComponent<engine::Button>();
        auto* body = engine::GameObject::Create("Collider", key->GetTransform());
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(0.05f, 0.05f, 0.02f));
        box->SetIsTrigger(true);
        presser = body->AddComponent<UIButtonCollider>();
        finger = engine::GameObject::Create("Finger");
        // One unit in front of the key, far outside a box that is only 0.02 deep, so no contact
        // exists at the start.
        finger->GetTransform()->SetPosition(engine::Vector3(0, 0, -1));
        auto* rb = finger->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        finger->AddComponent<engine::SphereCollider>()->SetRadius(0.01f);
        finger->AddComponent<UITrigger>();
    }
    engine::GameObject* key = nullptr;
    engine::Button* button = nullptr;
    UIButtonCollider* presser = nullptr;
    engine::GameObject* finger = nullptr;
};

TEST_F(UIButtonColliderTest, AHeldFingerClicksAtOnceThenAfterHalfASecondThenEveryTenth) {
    std::vector<float> at;
    button->OnClick().AddListener([&] { at.push_back(engine::Time::Now()); });
    Step(1, kDt);
    finger->GetTransform()->SetPosition(engine::Vector3::Zero());
    Step(1, kDt);
    ASSERT_EQ(at.size(), 1u);
    const float start = at[0];
    Step(40, kDt);  // 0.8 s held
    ASSERT_GE(at.size(), 4u);
    const float expected[] = {0.0f, 0.5f, 0.6f, 0.7f};
    // Clicks can only fall on a frame, so each time may be off by one frame plus the rounding
    // slack.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(at[i] - start, expected[i], kDt + 1e-4f) << "click " << i;
    EXPECT_GT(key->GetTransform()->LocalPosition().z, 0.009f) << "the key sinks in";
    finger->GetTransform()->SetPosition(engine::Vector3(0, 0, -1));
    const std::size_t clicks = at.size();
    // Each frame leaves 70% of the offset (1 - 0.02 * 15), so 30 frames shrink 0.01 to well under
    // a millionth, far below the limit checked here. The click count must also return to 0 once
    // the finger is out.
    Step(30, kDt);
    EXPECT_EQ(at.size(), clicks);
    EXPECT_EQ(presser->ClickCount(), 0);
    EXPECT_LT(key->GetTransform()->LocalPosition().z, 1e-3f) << "and comes back out";
}

}  // namespace
}  // namespace Voq
