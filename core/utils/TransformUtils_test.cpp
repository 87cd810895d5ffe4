/*
 * Builds small hierarchies and checks pose copies, rotation conversion and path strings. The
 * parents are moved or turned so that world and local values differ, which makes a mix-up of the
 * two spaces show.
 */
#include "core/utils/TransformUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Pose;
using engine::Quaternion;
using engine::Vector3;

class TransformUtilsTest : public engine::test::EngineFixture {};

TEST_F(TransformUtilsTest, PosesInWorldAndLocalSpace) {
    GameObject* parentA = GameObject::Create("A");
    parentA->GetTransform()->SetPosition({10, 0, 0});
    parentA->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* parentB = GameObject::Create("B");
    parentB->GetTransform()->SetPosition({0, 5, 0});
    GameObject* t = GameObject::Create("T", parentA->GetTransform());
    GameObject* other = GameObject::Create("O", parentB->GetTransform());
    // B is moved but not turned, so the world position is a plain sum: (0, 5, 0) + (1, 2, 3) = (1,
    // 7, 3).
    other->GetTransform()->SetLocalPosition({1, 2, 3});
    other->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));

    const Pose world{{1, 2, 3}, Quaternion::Euler(0, 45, 0)};
    // T's parent is moved and turned by 90 degrees, so writing these numbers as local values would
    // not read back as the same world pose.
    TransformUtils::SetWorldPose(*t->GetTransform(), world);
    EXPECT_EQ(TransformUtils::GetWorldPose(*t->GetTransform()).position, world.position);
    EXPECT_TRUE(TransformUtils::GetWorldPose(*t->GetTransform()).rotation == world.rotation);

    TransformUtils::SetWorldPose(*t->GetTransform(), *other->GetTransform());
    EXPECT_EQ(t->GetTransform()->Position(), Vector3(1, 7, 3));

    // Under different parents: other's WORLD pose lands in t's LOCAL values.
    TransformUtils::SetLocalPose(*t->GetTransform(), *other->GetTransform());
    // A copy of other's local values would give (1, 2, 3) here. T's world position is no longer
    // (1, 7, 3) either, since its parent A stands at (10, 0, 0).
    EXPECT_EQ(t->GetTransform()->LocalPosition(), Vector3(1, 7, 3));
    EXPECT_TRUE(t->GetTransform()->LocalRotation() == other->GetTransform()->Rotation());
    EXPECT_EQ(TransformUtils::GetLocalPose(*t->GetTransform()).position, Vector3(1, 7, 3));

    const Quaternion local = Quaternion::Euler(10, 0, 0);
    const Quaternion w = TransformUtils::TransformRotation(*parentA->GetTransform(), local);
    // The two turns are about different axes, so a product in the wrong order would give another
    // rotation.
    EXPECT_TRUE(w == Quaternion::Euler(0, 90, 0) * local);
    // The round trip must return the local rotation it began with.
    EXPECT_TRUE(TransformUtils::InverseTransformRotation(*parentA->GetTransform(), w) == local);
}

TEST_F(TransformUtilsTest, FullPathFromTheRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    GameObject* grandchild = GameObject::Create("Leaf", child->GetTransform());
    EXPECT_EQ(TransformUtils::GetFullPathStr(root->GetTransform()), "Root");
    EXPECT_EQ(TransformUtils::GetFullPathStr(grandchild->GetTransform()), "Root/Child/Leaf");
    EXPECT_EQ(TransformUtils::GetFullPathStr(nullptr), "");
    // The path is built anew on each call, so a rename in the middle of the chain shows at once.
    child->SetName("Renamed");
    EXPECT_EQ(TransformUtils::GetFullPathStr(grandchild->GetTransform()), "Root/Renamed/Leaf");
}

}  // namespace
