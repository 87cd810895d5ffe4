/*
 * Feeds a drawer a scripted run of values and counts the audio sources holding each clip after
 * every value. A second test steps a sliding door through the fixture's frames and checks its
 * first step and its two end positions.
 */
#include "vr_framework/ui/DrawerSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"
#include "vr_framework/ui/SlidingDoorMover.h"

namespace Voq {
namespace {

using engine::Vector3;

class DrawerSoundTest : public engine::test::EngineFixture {
protected:
    // Counts the sources found at this moment, so the totals add up over the run only while
    // earlier sources still exist.
    static int Plays(const std::shared_ptr<engine::AudioClip>& clip) {
        int n = 0;
        for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>())
            if (source->Clip() == clip) ++n;
        return n;
    }
};

TEST_F(DrawerSoundTest, EachClickPlaysOnceUntilTheValueMovesBackPastItsThreshold) {
    auto* drawer = engine::GameObject::Create("Drawer")->AddComponent<DrawerSound>();
    drawer->DrawerOpenSound = engine::AudioClip::Create("Open", 100000, 1, 1000);
    drawer->DrawerCloseSound = engine::AudioClip::Create("Close", 100000, 1, 1000);
    struct Case {
        float value;
        int opens;
        int closes;
    };
    // Open click below 80, re-armed above it; close click above 20, re-armed below it.
    const Case road[] = {{90, 0, 1}, {70, 1, 1}, {60, 1, 1}, {85, 1, 1}, {70, 2, 1}, {10, 2, 1}, {30, 2, 2}};
    // The first value, 90, already plays the close click because its latch starts cleared. Then 85
    // re-arms the open click for the second 70, and 10 re-arms the close click for 30.
    for (const Case& c : road) {
        drawer->OnDrawerUpdate(c.value);
        EXPECT_EQ(Plays(drawer->DrawerOpenSound), c.opens) << c.value;
        EXPECT_EQ(Plays(drawer->DrawerCloseSound), c.closes) << c.value;
    }
}

TEST_F(DrawerSoundTest, ASlidingDoorEasesToItsTarget) {
    auto* mover = engine::GameObject::Create("SlidingDoor")->AddComponent<SlidingDoorMover>();
    mover->SetTargetPosition(1);
    Step();
    const float first = mover->GetTransform()->LocalPosition().x;
    // Target 1 lies at local x = -1. A step of 1/30 s at rate 5 covers 1/6 of the way, so x is
    // about -0.167.
    EXPECT_NEAR(first, -1.0f * (1.0f / 30.0f) * 5.0f, 1e-5f);
    Step(60);
    EXPECT_NEAR(mover->GetTransform()->LocalPosition().x, -1.0f, 1e-3f);
    mover->SetTargetPosition(0);
    Step(60);
    EXPECT_NEAR(mover->GetTransform()->LocalPosition().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Voq
