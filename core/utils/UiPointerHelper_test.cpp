#include "core/utils/UiPointerHelper.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/ui/UIPointer.h"

namespace {

class UiPointerHelperTest : public engine::test::EngineFixture {
protected:
    UiPointerHelperTest() { UiPointerHelper::Reset(); }
    ~UiPointerHelperTest() override { UiPointerHelper::Reset(); }
};

TEST_F(UiPointerHelperTest, TheFirstActivePointerDecidesAndTheThresholdItselfCountsAsPressed) {
    EXPECT_FALSE(UiPointerHelper::IsActiveUiPointerTriggerPressed()) << "no bridge, no pointer";

    auto* bridge = engine::GameObject::Create("InputBridge")->AddComponent<Voq::InputBridge>();
    auto* left = engine::GameObject::Create("LeftPointer")->AddComponent<Voq::UIPointer>();
    left->ControllerSide = Voq::ControllerHand::Left;
    auto* right = engine::GameObject::Create("RightPointer")->AddComponent<Voq::UIPointer>();
    right->ControllerSide = Voq::ControllerHand::Right;
    Step();  // triggers are set after the frames: the bridge reads the controllers every frame
    // The empty cache of the first call does not hide the pointers made since.
    bridge->LeftTrigger = bridge->DownThreshold();
    EXPECT_TRUE(UiPointerHelper::IsActiveUiPointerTriggerPressed()) << "the left pointer comes first";
    left->GetGameObject()->SetActive(false);
    EXPECT_FALSE(UiPointerHelper::IsActiveUiPointerTriggerPressed()) << "now the right one decides";
    bridge->RightTrigger = bridge->DownThreshold();
    EXPECT_TRUE(UiPointerHelper::IsActiveUiPointerTriggerPressed());

    right->ControllerSide = Voq::ControllerHand::None;
    EXPECT_FALSE(UiPointerHelper::IsUiPointerTriggerPressed(*right));

    // A destroyed pointer makes the next call look again, and so it finds a pointer made since.
    engine::Object::Destroy(right->GetGameObject());
    engine::GameObject::Create("LatePointer")->AddComponent<Voq::UIPointer>()->ControllerSide =
            Voq::ControllerHand::Right;
    Step();
    bridge->RightTrigger = bridge->DownThreshold();  // the frame read the (idle) controllers again
    EXPECT_TRUE(UiPointerHelper::IsActiveUiPointerTriggerPressed());
}

}  // namespace
