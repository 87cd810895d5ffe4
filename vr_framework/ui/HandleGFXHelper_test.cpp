/*
 * Lets the handle graphic follow a target placed at chosen yaws, once inside its y range and once
 * outside, with no grabbable set, so that LookAt steers it.
 */
#include "vr_framework/ui/HandleGFXHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "testing/EngineFixture.h"

namespace Voq {
namespace {

using engine::Vector3;

class HandleGFXHelperTest : public engine::test::EngineFixture {};

TEST_F(HandleGFXHelperTest, TurnsTowardItsTargetOnlyAboutYAndWithinItsRange) {
    auto* graphic = engine::GameObject::Create("HandleGraphic");
    graphic->GetTransform()->SetLocalEulerAngles(Vector3(10, 240, 0));
    auto* helper = graphic->AddComponent<HandleGFXHelper>();
    auto* target = engine::GameObject::Create("LookAt")->GetTransform();
    helper->LookAt = target;
    // Puts the target on a unit circle around the origin, where the graphic stands: yaw 90 gives
    // (1, 0.3, 0). The height of 0.3 would pitch the handle if x were not held.
    auto aim = [&](float yaw) {
        const float r = yaw * engine::Mathf::Deg2Rad;
        target->SetPosition(Vector3(std::sin(r), 0.3f, std::cos(r)));
    };
    aim(260);
    Step(90);
    EXPECT_NEAR(graphic->GetTransform()->LocalEulerAngles().y, 260.0f, 0.5f);
    EXPECT_NEAR(graphic->GetTransform()->LocalEulerAngles().x, 10.0f, 1e-3f) << "x stays as authored";
    aim(120);  // outside 215..270: it stops at the near end
    Step(90);
    EXPECT_NEAR(graphic->GetTransform()->LocalEulerAngles().y, 215.0f, 0.5f);
}

}  // namespace
}  // namespace Voq
