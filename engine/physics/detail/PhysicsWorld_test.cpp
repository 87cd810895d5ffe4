/*
 * Drops a body with a default collider onto a bodiless box and checks the height at which it comes
 * to rest.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace engine::detail {
namespace {

TEST(PhysicsWorldTest, BoxFallsOntoGround) {
    PhysicsWorld w;
    ColliderRec ground;
    ground.desc.kind = ShapeDesc::Kind::Box;
    ground.desc.size = {20, 1, 20};
    ground.pose.position = {0, -0.5f, 0};
    w.AddCollider(ground);

    BodyRec body;
    body.pose.position = {0, 5, 0};
    w.AddBody(body);
    ColliderRec box;
    box.body = &body;
    w.AddCollider(box);
    // 200 steps of 0.02 s give it 4 s to fall and settle.
    for (int i = 0; i < 200; ++i) w.Step(0.02f);
    EXPECT_NEAR(w.BodyPose(body).position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::detail
