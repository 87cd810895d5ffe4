/*
 * Checks when impact sounds play and how loud they are, and what a copied collision record keeps.
 * Most sound tests build a prop with MakeProp, which also steps the engine so that the prop has
 * started, and then pass a handmade record straight to OnCollisionEnter, so speed and timing are
 * exact. The landing test instead lets the physics simulation produce the hit. Game time moves
 * only through Step, which is how the tests get past the initial silence and the threshold between
 * sounds.
 */
#include "core/utils/CollisionSound.h"

#include <gmock/gmock.h>

#include "core/utils/CollisionData.h"
#include "core/utils/CollisionSoundConfig.h"
#include "core/utils/IHeldItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

using engine::Vector3;

// Lets a test set the held state directly. It is a component so that it can sit on the prop, and
// an IHeldItem because that is the type CollisionSound asks.
class FakeGrabbable : public engine::MonoBehaviour, public IHeldItem {
public:
    bool held = false;
    bool BeingHeld() const override { return held; }
};

class CollisionSoundTest : public engine::test::EngineFixture {
protected:
    static constexpr float kFrame = 0.02f;

    // A sounding prop with one clip, started and past its initial silence unless told otherwise.
    CollisionSound* MakeProp(const char* name, bool pastSilence = true) {
        CollisionSound* sound;
        {
            // The references and the clip are filled in before this scope closes, because
            // OnCreated throws when the config has no clips.
            engine::ConstructionScope scope;
            engine::GameObject* o = engine::GameObject::Create(name);
            o->AddComponent<engine::SphereCollider>();
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            grab = o->AddComponent<FakeGrabbable>();
            sound = o->AddComponent<CollisionSound>();
            sound->rigidbody = body;
            sound->grabbable = static_cast<IHeldItem*>(grab);
            sound->ownConfig.collisionAudio = {engine::AudioClip::Create("Knock", 100, 1, 1000)};
        }
        // 60 frames of 0.02 s make 1.2 s, past the 1 s silence and the threshold that enabling
        // starts. A single frame is enough to run OnStarted, which creates the player.
        Step(pastSilence ? 60 : 1, kFrame);
        return sound;
    }
    // A collision record of the given speed against other.
    static engine::Collision Hit(float speed, engine::Collider* other = nullptr) {
        // With no other collider the record has a null one, and the check for a recently sounding
        // partner is skipped.
        engine::Collision c;
        c.relativeVelocity = {0, speed, 0};
        c.collider = other;
        if (other != nullptr) c.gameObject = other->GetGameObject();
        return c;
    }
    // Belongs to the prop made last, and is no longer valid once that prop is destroyed.
    FakeGrabbable* grab = nullptr;
};

TEST_F(CollisionSoundTest, VolumeFollowsImpactSpeed) {
    // Speed 20 would give 2.0 and is cut to 1.0. The 0.05 rows lie below minVelocity (0.1): only
    // the held item with muting off plays, at the floor of 0.25.
    struct Case {
        float speed;
        bool muteWhenGrabbed;
        bool held;
        bool plays;
        float volume;
    } cases[] = {
            {3, true, false, true, 0.3f},      {1, true, false, true, 0.25f},   {20, true, false, true, 1.0f},
            {0.05f, false, true, true, 0.25f}, {0.05f, false, false, false, 0}, {0.05f, true, false, false, 0},
            {3, true, true, false, 0},  // held items stay quiet
    };
    for (const Case& c : cases) {
        // A fresh prop for each case, so the time of the last sound and the mute settings do not
        // carry over.
        CollisionSound* sound = MakeProp("Prop");
        sound->muteWhenGrabbed = c.muteWhenGrabbed;
        grab->held = c.held;
        sound->OnCollisionEnter(Hit(c.speed));
        engine::AudioSource* player = sound->Player();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->IsPlaying(), c.plays) << c.speed;
        if (c.plays) {
            EXPECT_NEAR(player->Volume(), c.volume, 1e-5f) << c.speed;
        }
        engine::Object::DestroyImmediate(sound->GetGameObject());
    }
}

TEST_F(CollisionSoundTest, PlayerIsAFullyThreeDimensionalChild) {
    CollisionSound* sound = MakeProp("Prop");
    engine::AudioSource* player = sound->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject()->Name(), "SfxCollision");
    EXPECT_EQ(player->GetTransform()->Parent(), sound->GetTransform());
    EXPECT_EQ(player->SpatialBlend(), 1.0f);
    EXPECT_EQ(player->MaxDistance(), 300.0f);
    EXPECT_EQ(player->RolloffMode(), engine::AudioRolloffMode::Logarithmic);
    EXPECT_FALSE(player->PlayOnAwake());
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(CollisionSoundTest, SilenceAtStartAndBetweenHits) {
    CollisionSound* early = MakeProp("Early", false);
    Step(24, kFrame);  // 0.5 s after start
    early->OnCollisionEnter(Hit(3));
    EXPECT_FALSE(early->Player()->IsPlaying());

    CollisionSound* sound = MakeProp("Prop");
    sound->OnCollisionEnter(Hit(3));
    EXPECT_TRUE(sound->HasPlayedSoundRecently());
    sound->Player()->Stop();
    Step(5, kFrame);  // 0.1 s later
    sound->OnCollisionEnter(Hit(3));
    EXPECT_FALSE(sound->Player()->IsPlaying()) << "within the 0.2 s threshold";
    // 0.22 s after the first sound, just over the threshold. The rejected hit in between did not
    // restart the count.
    Step(6, kFrame);
    sound->OnCollisionEnter(Hit(3));
    EXPECT_TRUE(sound->Player()->IsPlaying());

    // Enabling again restarts the threshold.
    sound->Player()->Stop();
    // 0.4 s is well past the threshold, so the silence below can only come from enabling again.
    Step(20, kFrame);
    sound->SetEnabled(false);
    sound->SetEnabled(true);
    sound->OnCollisionEnter(Hit(3));
    EXPECT_FALSE(sound->Player()->IsPlaying());
}

TEST_F(CollisionSoundTest, KinematicBodiesAndMissingBodies) {
    CollisionSound* sound = MakeProp("Prop");
    sound->rigidbody->SetIsKinematic(true);
    sound->OnCollisionEnter(Hit(3));
    EXPECT_FALSE(sound->Player()->IsPlaying());

    // A missing body is no longer dereferenced: one warning, and the hit sounds as from a moving body.
    sound->rigidbody = nullptr;
    sound->OnCollisionEnter(Hit(3));
    EXPECT_TRUE(sound->Player()->IsPlaying());
    sound->Player()->Stop();
    Step(20, kFrame);
    // The body is still missing, so this hit takes the same branch again; the count below shows
    // that the warning is given once per component.
    sound->OnCollisionEnter(Hit(3));
    int warnings = 0;
    for (const auto& e : Logs().Entries())
        if (e.type == engine::LogType::Warning && e.message.find("no rigidbody") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(CollisionSoundTest, TwoSoundingObjectsPlayOnce) {
    CollisionSound* a = MakeProp("A");
    CollisionSound* b = MakeProp("B");
    // The order matters: this sound stamps the time on a, and b then finds a through the
    // collider's object at the same game time and stays quiet.
    a->OnCollisionEnter(Hit(3, b->GetComponent<engine::Collider>()));
    b->OnCollisionEnter(Hit(3, a->GetComponent<engine::Collider>()));
    EXPECT_TRUE(a->Player()->IsPlaying());
    EXPECT_FALSE(b->Player()->IsPlaying()) << "the other has just played";
}

TEST_F(CollisionSoundTest, PitchFollowsTimeScaleAndSharedConfigWins) {
    CollisionSound* sound = MakeProp("Prop");
    auto shared = std::make_shared<CollisionSoundConfig>();
    shared->config.volumeRange = {0.5f, 0.6f};
    // The shared config replaces the whole of ownConfig, clips included; with an empty list the
    // hit would return before playing.
    shared->config.collisionAudio = sound->ownConfig.collisionAudio;
    sound->sharedConfig = shared;
    engine::Time::SetTimeScale(0.5f);
    sound->OnCollisionEnter(Hit(3));
    EXPECT_FLOAT_EQ(sound->Player()->Pitch(), 0.5f);
    // Speed 3 gives 0.3, which the shared range raises to 0.5; the component's own range would
    // have left it at 0.3.
    EXPECT_FLOAT_EQ(sound->Player()->Volume(), 0.5f);
    // The scale belongs to engine::Time and not to the prop, so it is put back.
    engine::Time::SetTimeScale(1);
}

TEST_F(CollisionSoundTest, ConfigWithoutClipsFailsAtCreation) {
    // Made without a construction scope or any clips, so the default config is the one OnCreated
    // sees. Its exception is expected as a log entry, not as a throw out of AddComponent.
    engine::GameObject* o = engine::GameObject::Create("Silent");
    o->AddComponent<CollisionSound>();
    bool found = false;
    for (const auto& e : Logs().Entries())
        found |= e.message.find("No audio clips set for the CollisionSound config: Silent") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(CollisionSoundTest, FallingPropSoundsOnLanding) {
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    // Centred at y = -0.5 and 1 high, the box has its top at y = 0.
    ground->SetSize({10, 1, 10});
    CollisionSound* sound = MakeProp("Prop");
    sound->rigidbody->SetUseGravity(true);
    sound->GetTransform()->SetPosition({0, 1.5f, 0});  // 1 m drop: about 4.4 m/s
    Step(40, kFrame);
    // sqrt(2 * 9.81 * 1) is about 4.43 m/s, and a tenth of that is 0.443. The fall takes about
    // 0.45 s of the 0.8 s stepped; the tolerance allows for an impact speed that is off by up to
    // 0.3 m/s.
    EXPECT_NEAR(sound->Player()->Volume(), 0.443f, 0.03f);
}

class CollisionDataFixture : public engine::test::EngineFixture {};

TEST_F(CollisionDataFixture, CopiesTheRecordAndPicksTheTransform) {
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    engine::GameObject* ballObject = engine::GameObject::Create("Ball");
    auto* ballCollider = ballObject->AddComponent<engine::SphereCollider>();
    auto* ballBody = ballObject->AddComponent<engine::Rigidbody>();

    engine::Collision c;
    c.gameObject = wall->GetGameObject();
    c.collider = wall;
    c.relativeVelocity = {1, 2, 3};
    c.impulse = {0, 4, 0};
    c.contacts = {{{0, 1, 0}, {0, 1, 0}, ballCollider, wall, -0.01f}, {{1, 1, 0}, {0, 1, 0}, ballCollider, wall, 0}};
    // Copied while the record has no rigid body; the changes made to c further down do not reach
    // this copy.
    Zib::Shared::CollisionData staticHit(c);
    EXPECT_EQ(staticHit.Transform(), wall->GetTransform()) << "no body: the collider's transform";
    EXPECT_EQ(staticHit.ContactCount(), 2);
    EXPECT_EQ(staticHit.GetContact(1).point, Vector3(1, 1, 0));
    EXPECT_EQ(staticHit.relativeVelocity, Vector3(1, 2, 3));
    EXPECT_EQ(staticHit.otherObject.Get(), wall->GetGameObject());

    c.rigidbody = ballBody;
    c.collider = ballCollider;
    EXPECT_EQ(Zib::Shared::CollisionData(c).Transform(), ballObject->GetTransform());

    // With no body in the copy, the wall's collider was its only source of a transform.
    engine::Object::DestroyImmediate(wall->GetGameObject());
    EXPECT_EQ(staticHit.Transform(), nullptr) << "handles read as null, nothing dangles";
}

}  // namespace
}  // namespace Game::Utils
