/*
 * Checks tooltips, position constraints and impact sounds in small scenes built from scratch. Each
 * test sets up objects, advances the engine with Step and reads back transforms, active flags or
 * audio state. The impact test calls the collision handler directly with a hand-made collision, so
 * no physics contact is needed.
 */
#include "vr_framework/ui/Tooltip.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "testing/EngineFixture.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/ui/CollisionSound.h"
#include "vr_framework/ui/ConstrainLocalPosition.h"

namespace Voq {
namespace {

using engine::Vector3;

class WorldHelpersTest : public engine::test::EngineFixture {};

TEST_F(WorldHelpersTest, TooltipFloatsBesideItsObjectAndHidesFarFromTheCamera) {
    auto* eye = engine::GameObject::Create("Eye");
    // The tooltip finds its viewer through Camera::Main(), so the tag goes with the camera
    // component.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    auto* owner = engine::GameObject::Create("Owner");
    Tooltip* tip = nullptr;
    engine::GameObject* shown = nullptr;
    {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Tooltip");
        shown = engine::GameObject::Create("Tip", o->GetTransform());
        tip = o->AddComponent<Tooltip>();
        tip->DrawLineTo = owner->GetTransform();
    }
    owner->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    Step();
    // The offset's height is in world metres even under a scaled owner; x and z are in its space.
    EXPECT_NEAR(tip->GetTransform()->Position().y, 0.2f, 1e-4f);
    // The default x offset of 1.5 is doubled by the owner's scale, while the height of 0.2 above
    // is not; applied in local space it would read 0.4.
    EXPECT_NEAR(tip->GetTransform()->Position().x, 3.0f, 1e-4f);
    // 10 is the default MaxViewDistance and must still be visible. The last case brings the camera
    // back, to show that a hidden tip reappears.
    const struct {
        float distance;
        bool visible;
    } cases[] = {{10.0f, true}, {10.01f, false}, {3.0f, true}};
    for (const auto& c : cases) {
        // Put the eye straight behind the tip at the given distance.
        eye->GetTransform()->SetPosition(tip->GetTransform()->Position() - Vector3(0, 0, c.distance));
        Step();
        EXPECT_EQ(shown->ActiveSelf(), c.visible) << c.distance;
    }
}

TEST_F(WorldHelpersTest, ConstrainLocalPositionClampsOnlyTheChosenAxes) {
    auto* o = engine::GameObject::Create("Knob");
    auto* c = o->AddComponent<ConstrainLocalPosition>();
    // Only y is constrained, so -3 and 7 must come through unchanged while 2 drops to 0.5 and,
    // later, -1 rises to 0.
    c->ConstrainLocalY = true;
    c->LocalYMin = 0.0f;
    c->LocalYMax = 0.5f;
    o->GetTransform()->SetLocalPosition(Vector3(-3, 2, 7));
    Step();
    EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3(-3, 0.5f, 7));
    o->GetTransform()->SetLocalPosition(Vector3(0, -1, 0));
    Step();
    EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(WorldHelpersTest, ImpactSoundsFollowSpeedHoldingAndTimeScale) {
    auto clip = std::make_shared<engine::AudioClip>("knock", 1, 44100, std::vector<float>(4410, 0.1f));
    auto* o = engine::GameObject::Create("Mug");
    o->AddComponent<engine::BoxCollider>();
    auto* grab = o->AddComponent<Grabbable>();
    auto* sound = o->AddComponent<CollisionSound>();
    sound->CollisionAudio = clip;
    auto* other = engine::GameObject::Create("Table");
    engine::Collision hit;
    hit.gameObject = other;
    auto impact = [&](float speed) {
        hit.relativeVelocity = Vector3(0, speed, 0);
        // Stopping the source first means that IsPlaying reflects this impact alone and not the
        // tail of an earlier one.
        sound->Source()->Stop();
        sound->OnCollisionEnter(hit);
        return sound->Source()->IsPlaying() ? sound->Source()->Volume() : -1.0f;
    };
    Step(1, 0.1f);
    EXPECT_EQ(impact(20.0f), -1.0f) << "contacts in the first 0.2 s are settling, not impacts";
    // Brings the total to 0.3 s, past the settling time, so the same speed of 20 is now heard.
    Step(2, 0.1f);
    const struct {
        float speed;
        bool held;
        float volume;  // -1: silent
    } cases[] = {{20.0f, false, 1.0f},
                 {1.0f, false, 0.25f},
                 {5.0f, false, 0.5f},
                 {0.05f, false, -1.0f},
                 {0.05f, true, 0.1f}};
    for (const auto& c : cases) {
        // The flag is set directly, so no hand or grab is needed.
        grab->BeingHeld = c.held;
        EXPECT_NEAR(impact(c.speed), c.volume, 1e-5f) << c.speed << (c.held ? " held" : "");
    }
    grab->BeingHeld = false;
    engine::Time::SetTimeScale(0.5f);
    impact(3.0f);
    EXPECT_FLOAT_EQ(sound->Source()->Pitch(), 0.5f);
    // Restored so that the half-speed clock does not carry over into the check below.
    engine::Time::SetTimeScale(1.0f);

    // The other object just played the same clip for this impact: one sound per pair.
    auto* twin = other->AddComponent<CollisionSound>();
    twin->CollisionAudio = clip;
    // Set by hand in place of a real impact on the other object. Speed 5 played at 0.5 in the
    // table above, so the silence here comes from the twin.
    twin->RecentlyPlayedSound = true;
    EXPECT_EQ(impact(5.0f), -1.0f);
}

}  // namespace
}  // namespace Voq
