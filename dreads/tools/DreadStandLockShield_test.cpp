/*
 * Tests the lock shield by driving its button frame by frame and reading back what it did. The
 * fixture builds a shield with an animator, a radial renderer and a hold button, plus a right-hand
 * palm whose collider can press that button. Subscribers on the shield's four events write to one
 * shared log, so a test checks order and count together. The first test presses with the palm and
 * watches progress and vibration; the second presses without a hand and then plays the unlock.
 */
#include "dreads/tools/DreadStandLockShield.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "customer_work/fixtures/HandPressButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/TrackedDevice.h"

namespace Game {
namespace {

using engine::GameObject;

class DreadStandLockShieldTest : public Voq::test::GrabRigFixture {
protected:
    DreadStandLockShieldTest() {
        ConnectRig();
        auto* o = GameObject::Create("Shield");
        // The object stays inactive until its references and listeners are set, so activation
        // finds them all in place.
        o->SetActive(false);
        shield = o->AddComponent<DreadStandLockShield>();
        animator = o->AddComponent<engine::Animator>();
        shield->animator = animator;
        auto* radial = GameObject::Create("Radial", o->GetTransform());
        auto* renderer = radial->AddComponent<engine::MeshRenderer>();
        sharedRadial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        renderer->SetSharedMaterial(sharedRadial);
        shield->unlockRadialProgress = renderer;
        button = GameObject::Create("Button", o->GetTransform())->AddComponent<HandPressButton>();
        shield->buttonUnlock = button;
        // Each event appends one letter, so "HHC" reads as two holds begun and one completed. The
        // lambdas hold the shared pointer itself, which keeps the string alive for as long as one
        // of them exists.
        shield->onUnlockButtonHover.Subscribe([log = eventLog] { *log += "H"; });
        shield->onUnlockButtonClick.Subscribe([log = eventLog] { *log += "C"; });
        shield->onUnlockAnimationStart.AddListener([log = eventLog] { *log += "S"; });
        shield->onUnlockAnimationFinish.AddListener([log = eventLog] { *log += "F"; });
        o->SetActive(true);
        // The right controller's palm, as the headset rig has it.
        auto* controller = GameObject::Create("RightController");
        // Pulses() reads the right controller, so the device above the palm has to be the right
        // one.
        controller->AddComponent<Voq::TrackedDevice>()->Device = Voq::TrackableDevice::RightController;
        auto* palm = GameObject::Create("Palm", controller->GetTransform());
        auto* body = palm->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        palm->AddComponent<Voq::Grabber>();
        palmCollider = palm->AddComponent<engine::SphereCollider>();
        Frames(2);
    }
    float Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest frame count; plain truncation could
        // lose a frame when the division lands just below a whole number.
        Frames(static_cast<int>(s / kDt + 0.5f));
        return s;
    }
    std::size_t Pulses() { return Controller(Voq::ControllerHand::Right).HapticImpulses().size(); }
    float ShownProgress() const {
        auto material = shield->unlockRadialProgress->GetMaterial();
        return material->GetFloat(DreadStandLockShield::MAT_PID_PROGRESS);
    }

    DreadStandLockShield* shield = nullptr;
    engine::Animator* animator = nullptr;
    HandPressButton* button = nullptr;
    engine::Collider* palmCollider = nullptr;
    std::shared_ptr<engine::Material> sharedRadial;
    std::shared_ptr<std::string> eventLog = std::make_shared<std::string>();
    // Binds to the string behind eventLog, so it has to be declared after it: members are
    // initialised in declaration order.
    std::string& events = *eventLog;
};

TEST_F(DreadStandLockShieldTest, AFullHoldOfTheHandClicksWhileTheHandVibratesAndAnEarlyReleaseStartsOver) {
    button->OnTriggerEnter(*palmCollider);
    // Just short of the default buttonPressTime of 2 s, so the hold has begun but has not clicked.
    Seconds(1.9f);
    EXPECT_EQ(events, "H");
    EXPECT_GT(shield->Progress(), 0.8f);
    EXPECT_NEAR(ShownProgress(), shield->Progress(), 1e-6f) << "written to the shield's own material";
    EXPECT_FALSE(sharedRadial->HasProperty(DreadStandLockShield::MAT_PID_PROGRESS)) << "not to the shared one";
    const std::size_t early = Pulses();
    // 1.9 s at one pulse per 0.1 s gives about 19; the bound of 17 leaves room for pulses that
    // start on whole frames.
    EXPECT_GE(early, 17u) << "a pulse every 0.1 s";
    const auto pulse = Controller(Voq::ControllerHand::Right).HapticImpulses().back();
    EXPECT_FLOAT_EQ(pulse.amplitude, 0.2f);
    EXPECT_FLOAT_EQ(pulse.duration, 0.1f);

    button->OnTriggerExit(*palmCollider);
    Frames(2);
    EXPECT_EQ(shield->Progress(), 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(events, "H") << "no click";
    // Allows one pulse that starts around the release itself; a vibration still running would add
    // about five in 0.5 s.
    EXPECT_LE(Pulses(), early + 1) << "the vibration stopped";

    button->OnTriggerEnter(*palmCollider);
    Seconds(2.2f);
    EXPECT_EQ(events, "HHC");
    EXPECT_FLOAT_EQ(shield->Progress(), 1.0f);
    const std::size_t atClick = Pulses();
    Seconds(0.5f);
    EXPECT_EQ(Pulses(), atClick) << "the vibration ends with the click";
    EXPECT_FALSE(shield->IsUnlocked()) << "locked until its owner unlocks it";
}

TEST_F(DreadStandLockShieldTest, APressWithoutAHandFillsSilentlyAndTheUnlockPlaysOnce) {
    // The press is forced with no collider involved, so there is no hand to vibrate and the pulse
    // count stays 0.
    button->SetForcePressedDown(true);
    Seconds(2.2f);
    EXPECT_EQ(events, "HC");
    EXPECT_EQ(Pulses(), 0u);

    int first = 0, second = 0;
    shield->PerformUnlock([&] { ++first; });
    // Comes while the first unlock is still playing; its callback is dropped, not queued, so
    // second stays 0 to the end.
    shield->PerformUnlock([&] { ++second; });
    EXPECT_EQ(events, "HCS");
    EXPECT_EQ(animator->TriggerLog(), (std::vector<std::string>{"Unlock"}));
    EXPECT_FALSE(button->Enabled());
    // 3.2 s is just before kUnlockDuration (3.3 s) and the next 0.2 s passes it, so the two waits
    // bracket the finish.
    Seconds(3.2f);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(shield->GetGameObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_EQ(events, "HCSF");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(shield->GetGameObject()->ActiveSelf()) << "the shield is gone";
}

}  // namespace
}  // namespace Game
