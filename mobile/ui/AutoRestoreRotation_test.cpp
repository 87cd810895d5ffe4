#include "mobile/ui/AutoRestoreRotation.h"

#include <gtest/gtest.h>

#include "customer_work/fixtures/RotatablePlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

// The chair's platform with its turning part, and the return beside it (no phone controller: the control states
// are reported by hand).
class AutoRestoreRotationTest : public engine::test::EngineFixture {
protected:
    AutoRestoreRotationTest() {
        engine::GameObject* chair = engine::GameObject::Create("Chair");
        engine::GameObject* seat = engine::GameObject::Create("Seat", chair->GetTransform());
        platform = chair->AddComponent<RotatablePlatform>();
        platform->rotatorObject = seat->GetTransform();
        restore = chair->AddComponent<AutoRestoreRotation>();
        Step();
    }
    void TurnTo(float angle) {
        platform->ApplyRotation(angle);
        Step();
    }
    float Angle() const { return platform->CurrentAngle(); }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    RotatablePlatform* platform = nullptr;
    AutoRestoreRotation* restore = nullptr;
};

TEST_F(AutoRestoreRotationTest, LeavingEditModeTurnsTheChairToItsFrontTheShorterWay) {
    struct Case {
        float start, low, high;  // where the chair is half-way through the return
    };
    for (const Case c : {Case{270.0f, 285.0f, 345.0f}, Case{90.0f, 15.0f, 75.0f}, Case{181.0f, 200.0f, 340.0f},
                         Case{179.0f, 20.0f, 160.0f}}) {
        TurnTo(c.start);
        ASSERT_NEAR(Angle(), c.start, 0.5f);
        restore->OnControlStateChanged(ControlState::EditMode);
        restore->OnControlStateChanged(ControlState::SceneMode);
        StepSeconds(0.5f);
        EXPECT_GT(Angle(), c.low) << c.start;
        EXPECT_LT(Angle(), c.high) << c.start;
        StepSeconds(0.6f);
        const float a = Angle();
        EXPECT_TRUE(a < 0.5f || a > 359.5f) << c.start << " ends at " << a;
        EXPECT_FALSE(restore->IsRestoring());
    }
}

TEST_F(AutoRestoreRotationTest, OnlyAStayInEditModeArmsOneReturnAndARepeatedExitDoesNotStopIt) {
    // Never in edit mode: nothing turns.
    TurnTo(120.0f);
    restore->OnControlStateChanged(ControlState::SceneMode);
    StepSeconds(1.1f);
    EXPECT_NEAR(Angle(), 120.0f, 0.5f);

    restore->OnControlStateChanged(ControlState::EditMode);
    restore->OnControlStateChanged(ControlState::SceneMode);
    StepSeconds(0.3f);
    restore->OnControlStateChanged(ControlState::PropsMode);  // a second exit without edit mode between
    StepSeconds(0.9f);
    EXPECT_NEAR(Angle(), 0.0f, 0.5f) << "the running return went on to the front";

    // The return was used up: turning the chair and leaving again keeps it where it is.
    TurnTo(100.0f);
    restore->OnControlStateChanged(ControlState::SceneMode);
    StepSeconds(1.1f);
    EXPECT_NEAR(Angle(), 100.0f, 0.5f);
}

TEST_F(AutoRestoreRotationTest, EnteringEditModeDuringAReturnLetsItFinish) {
    TurnTo(90.0f);
    restore->OnControlStateChanged(ControlState::EditMode);
    restore->OnControlStateChanged(ControlState::SceneMode);
    StepSeconds(0.4f);
    restore->OnControlStateChanged(ControlState::EditMode);
    EXPECT_TRUE(restore->IsRestoring());
    StepSeconds(0.7f);
    EXPECT_NEAR(Angle(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace Game::Mobile
