/*
 * Runs bodies through real physics steps and compares poses and velocities with values worked out
 * by hand. Each test builds its scene from balls and boxes, advances it with Step and then reads
 * the result. Tests that loop over cases destroy their objects after each one, so no case collides
 * with leftovers from the last.
 */
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <cstring>

#include "engine/physics/Physics.h"
#include "testing/PhysicsTestScene.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::MakeBall;
using test::MakeBox;

class RigidbodyTest : public engine::test::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame
};

TEST_F(RigidbodyTest, FallsAndLandsOnTheGround) {
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = MakeBall("Ball", {0, 3, 0});
    Step(10, kStep);
    // Free fall: after 10 steps of 0.02 s the body has dropped close to g t^2 / 2.
    float t = 10 * kStep;
    // At t = 0.2 s the formula gives a drop of about 0.196, so y is near 2.804. The tolerance
    // leaves room for the difference between stepped and exact integration.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 3 - 0.5f * 9.81f * t * t, 0.05f);
    EXPECT_LT(ball->Velocity().y, -1.5f);
    Step(150, kStep);
    // The ground's top face is at y = 0, so a resting ball's centre sits one radius, 0.5, above
    // it.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->Velocity().Magnitude(), 0.0f, 0.05f);
}

// Expected speeds are 0.1, 0.2, 5 and 10 in table order: Force and Impulse divide by the mass,
// Force and Acceleration multiply by the step. Gravity is off so that only the push counts.
TEST_F(RigidbodyTest, ForceModesFollowMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, push of 10 along x
    } cases[] = {
            {ForceMode::Force, 10.0f / 2 * kStep},
            {ForceMode::Acceleration, 10.0f * kStep},
            {ForceMode::Impulse, 10.0f / 2},
            {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = MakeBall("Body", {0, 10, 0});
        body->SetUseGravity(false);
        body->SetMass(2);
        Step(1, kStep);
        body->AddForce({10, 0, 0}, c.mode);
        Step(1, kStep);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        Object::DestroyImmediate(body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, TransformChangesTeleportAndKinematicMovesPush) {
    Rigidbody* body = MakeBall("Body", {0, 0, 0});
    body->SetUseGravity(false);
    Step(1, kStep);
    // Moves the transform rather than the body, so the next step has to notice the change and
    // teleport the body.
    body->GetTransform()->SetPosition({5, 0, 0});
    Step(1, kStep);
    EXPECT_NEAR(body->Position().x, 5.0f, 1e-4f);

    Rigidbody* pusher = MakeBall("Pusher", {3.5f, 0, 0});
    pusher->SetIsKinematic(true);
    Step(1, kStep);
    for (int i = 0; i < 20; ++i) {
        // Each target builds on the pose the last step reached: 20 moves of 0.05 take the pusher
        // from 3.5 to 4.5. Two radii of 0.5 make contact at 4.0, so the second half of the run
        // pushes the body.
        pusher->MovePosition(pusher->Position() + Vector3(0.05f, 0, 0));
        Step(1, kStep);
    }
    EXPECT_NEAR(pusher->Position().x, 4.5f, 1e-3f);
    EXPECT_GT(body->Position().x, 5.05f) << "the kinematic body pushes the dynamic one";
    EXPECT_GT(body->Velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFallsOffWithDistance) {
    Rigidbody* near = MakeBall("Near", {1, 0, 0});
    Rigidbody* far = MakeBall("Far", {-3, 0, 0});
    Rigidbody* outside = MakeBall("Outside", {0, 0, 10});
    for (Rigidbody* b : {near, far, outside}) b->SetUseGravity(false);
    Step(1, kStep);
    for (Rigidbody* b : {near, far, outside}) b->AddExplosionForce(10, Vector3::Zero(), 5, 0, ForceMode::Impulse);
    Step(1, kStep);
    // Distance 1 of radius 5 leaves 0.8 of the impulse, a speed of 8; distance 3 leaves 0.4, a
    // speed of 4 the other way.
    EXPECT_NEAR(near->Velocity().x, 10 * (1 - 1.0f / 5), 1e-3f);
    EXPECT_NEAR(far->Velocity().x, -10 * (1 - 3.0f / 5), 1e-3f);
    // Exact equality holds because a body beyond the radius gets no push at all, not a tiny one.
    EXPECT_EQ(outside->Velocity(), Vector3::Zero());
}

// Gravity stays on, so without the frozen axis the body would visibly fall during these steps. The
// requested spin of 50 is far above the cap of 2.
TEST_F(RigidbodyTest, ConstraintsFreezeAxesAndAngularSpeedIsCapped) {
    Rigidbody* body = MakeBall("Body", {0, 5, 0});
    body->SetConstraints(RigidbodyConstraints::FreezePositionY);
    body->SetMaxAngularVelocity(2);
    Step(1, kStep);
    body->SetAngularVelocity({0, 50, 0});
    Step(5, kStep);
    EXPECT_NEAR(body->Position().y, 5.0f, 1e-4f);
    EXPECT_LE(body->AngularVelocity().Magnitude(), 2.0f + 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBody) {
    struct Case {
        // The foot's bottom is 1 + 0.5 = 1.5 local units below the root, so the root rests at 1.5,
        // or at 3.0 with scale 2. This checks that the scale reaches both the child's offset and
        // its box.
        float rootScale;
        float restingY;  // the foot, a unit box one local metre below the origin, rests on the ground
    } cases[] = {{1, 1.5f}, {2, 3.0f}};
    for (const Case& c : cases) {
        GameObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20})->GetGameObject();
        GameObject* root = GameObject::Create("Root");
        root->GetTransform()->SetPosition({0, 4, 0});
        root->GetTransform()->SetLocalScale(Vector3::One() * c.rootScale);
        Rigidbody* body = root->AddComponent<Rigidbody>();
        GameObject* child = GameObject::Create("Foot", root->GetTransform());
        child->GetTransform()->SetLocalPosition({0, -1, 0});
        auto* foot = child->AddComponent<BoxCollider>();
        // Checked before any step: the collider must find the body on its parent as soon as it is
        // added.
        EXPECT_EQ(foot->AttachedRigidbody(), body);
        Step(150, kStep);
        EXPECT_NEAR(root->GetTransform()->Position().y, c.restingY, 0.05f) << c.rootScale;
        Object::DestroyImmediate(root);
        Object::DestroyImmediate(ground);
    }
}

TEST_F(RigidbodyTest, SamePileSettlesTheSameWay) {
    // A pile of tumbling balls, rebuilt from scratch, must end bit-for-bit where it ended before.
    auto run = [&] {
        std::vector<GameObject*> made;
        made.push_back(MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20})->GetGameObject());
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 8; ++i) {
            // Balls start 1.1 apart in height, more than their diameter of 1, so none overlap. The
            // small sideways offsets make the pile topple instead of stacking straight.
            balls.push_back(MakeBall("Ball", {0.13f * (i % 3), 1.0f + 1.1f * i, 0.07f * (i % 2)}));
            made.push_back(balls.back()->GetGameObject());
        }
        Step(150, kStep);
        std::uint64_t hash = 1469598103934665603ull;
        for (Rigidbody* b : balls) {
            Vector3 p = b->Position();
            for (float f : {p.x, p.y, p.z}) {
                std::uint32_t bits;
                // Hashing the raw bits catches differences that a tolerance would hide, even 0.0
                // against -0.0. The multiply after each XOR makes the order of values count.
                std::memcpy(&bits, &f, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        for (GameObject* o : made) Object::Destroy(o);
        // Destroy is deferred, so this step lets the old pile go before the next run builds its
        // own.
        Step(1, kStep);
        return hash;
    };
    std::uint64_t first = run();
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace engine
