/*
 * Moves a capsule through small scenes of boxes and checks where it ends up and what it reports
 * about ground and walls. The landing test only calls Move; the others alternate Move with engine
 * steps. Expected positions follow from the box faces, the capsule radius and the skin width.
 */
#include "engine/physics/CharacterController.h"

#include <gmock/gmock.h>

#include "engine/math/Mathf.h"
#include "testing/PhysicsTestScene.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::MakeBox;

constexpr float kStep = 0.02f;

class CharacterControllerTest : public engine::test::EngineFixture {
protected:
    // The capsule centre sits 1 m above the object's origin and the height is 2 m, so the object's
    // position is the bottom of the capsule. The slope limit keeps its default of 45 degrees,
    // which the ramp test relies on.
    CharacterController* MakePlayer(Vector3 feet) {
        GameObject* o = GameObject::Create("Player");
        o->GetTransform()->SetPosition(feet);
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        cc->SetRadius(0.4f);
        cc->SetHeight(2);
        cc->SetSkinWidth(0.02f);
        cc->SetStepOffset(0.3f);
        return cc;
    }
    // Walks along +x at 2 m/s with gravity for n frames.
    void Walk(CharacterController* cc, int frames) {
        for (int i = 0; i < frames; ++i) {
            // One frame asks for 0.04 m forwards and 0.02 m down. The downward part keeps the
            // capsule pressed on the floor, since grounding is reported for the last move alone.
            cc->Move(Vector3(2, -1, 0) * kStep);
            Step(1, kStep);
        }
    }
};

TEST_F(CharacterControllerTest, LandsAndReportsGround) {
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController* cc = MakePlayer({0, 0.5f, 0});
    EXPECT_FALSE(cc->IsGrounded());
    // Falling 0.5 m at 0.05 m a move takes about 10 moves; the cap of 40 ends the loop if ground
    // is never reported.
    for (int i = 0; i < 40 && !cc->IsGrounded(); ++i) cc->Move({0, -0.05f, 0});
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(cc->GetTransform()->Position().y, 0.02f, 0.02f) << "a skin's width above the floor";
    EXPECT_TRUE(HasFlag(cc->Move({0, -0.05f, 0}), CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, ClimbsAStepAndStopsAtAWall) {
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox("Step", {4, 0.1f, 0}, {2, 0.2f, 4});  // 0.2 m high, x 3..5
    MakeBox("Wall", {8, 1, 0}, {1, 2, 4});        // 2 m high, face at x = 7.5
    CharacterController* cc = MakePlayer({0, 0.02f, 0});
    Walk(cc, 100);  // 2 m/s for 2 s reaches the step
    Vector3 onStep = cc->GetTransform()->Position();
    EXPECT_GT(onStep.x, 3.5f);
    EXPECT_NEAR(onStep.y, 0.22f, 0.03f) << "standing on the step";
    EXPECT_TRUE(cc->IsGrounded());

    // Unblocked, 150 frames would cover 6 m, enough to leave the step at x = 5 and press against
    // the wall.
    Walk(cc, 150);
    Vector3 atWall = cc->GetTransform()->Position();
    EXPECT_NEAR(atWall.x, 7.5f - 0.4f - 0.02f, 0.03f) << "stopped a radius and a skin from the wall";
    EXPECT_NEAR(atWall.y, 0.02f, 0.03f) << "back down on the floor";
    EXPECT_TRUE(HasFlag(cc->GetCollisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {60, false}};
    for (const Case& c : cases) {
        GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {60, 1, 40})->GetGameObject();
        // A 10 m ramp whose top face starts at floor level at x = 2 and rises towards +x.
        float a = c.degrees * Mathf::Deg2Rad;
        Vector3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
        // Going half the length up the slope and half the thickness below its surface gives the
        // box centre: at 30 degrees, about (6.58, 2.07, 0).
        BoxCollider* ramp = MakeBox("Ramp", Vector3(2, 0, 0) + along * 5 - normal * 0.5f, {10, 1, 4});
        ramp->GetTransform()->SetRotation(Quaternion::Euler(0, 0, c.degrees));
        CharacterController* cc = MakePlayer({0, 0.02f, 0});
        Walk(cc, 150);  // 6 m of walking
        float y = cc->GetTransform()->Position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.5f) << c.degrees;
            EXPECT_TRUE(cc->IsGrounded()) << c.degrees;
        } else {
            EXPECT_LT(y, 0.4f) << c.degrees << ": no higher than a step";
            EXPECT_LT(cc->GetTransform()->Position().x, 2.5f) << c.degrees;
        }
        Object::DestroyImmediate(cc->GetGameObject());
        Object::DestroyImmediate(ramp->GetGameObject());
        Object::DestroyImmediate(floor);
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAtAnAngle) {
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox("Wall", {2, 1, 0}, {1, 2, 20});
    CharacterController* cc = MakePlayer({0, 0.02f, 0});
    for (int i = 0; i < 100; ++i) {
        cc->Move(Vector3(1, -0.5f, 1) * kStep);
        Step(1, kStep);
    }
    Vector3 p = cc->GetTransform()->Position();
    // The wall's face is at x = 1.5, so the bound is 1.11; z would reach 2 m in 100 frames if
    // nothing slowed it.
    EXPECT_LT(p.x, 1.5f - 0.4f + 0.01f);
    EXPECT_GT(p.z, 1.5f) << "the blocked part of the move slides along the wall";
}

}  // namespace
}  // namespace engine
