/*
 * Checks the two setup steps that depend on the object tree: building the surface colliders and
 * turning the body into handles of the chair. A fixture creates a customer with its
 * SittingCharacter, and each test hangs the skins, grabbables or points it needs below that
 * object. Both tests make the call under test twice before looking at the result, so the
 * expectations also show that a repeat adds nothing.
 */
#include "core/customers/SittingCharacter.h"

#include <gtest/gtest.h>

#include "core/content/CharacterResult.h"
#include "core/content/IPropIdentity.h"
#include "core/scoring/Skin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableChild.h"

namespace Game {
namespace {

class SittingCharacterTest : public engine::test::EngineFixture {
protected:
    Skin* AddSkin(const char* name) {
        auto* go = engine::GameObject::Create(name, customer->GetTransform());
        // Differs from one, so the later check on LocalScale would notice a child that copied the
        // skin's scale.
        go->GetTransform()->SetLocalScale(engine::Vector3(2, 2, 2));
        return go->AddComponent<Skin>();
    }
    // Finds the child by the name InitializeBodySurfaceColliders builds, so the suffix must match
    // the one used there; null means that no surface was made.
    static engine::MeshCollider* SurfaceOf(Skin* skin) {
        engine::Transform* child = skin->GetTransform()->Find(skin->GetGameObject()->Name() + "_SurfaceCollider");
        return child ? child->GetGameObject()->GetComponent<engine::MeshCollider>() : nullptr;
    }

    // Declared before character, whose initializer uses it: members are initialized in the order
    // of their declaration.
    engine::GameObject* customer = engine::GameObject::Create("Customer");
    SittingCharacter* character = customer->AddComponent<SittingCharacter>();
};

TEST_F(SittingCharacterTest, BodySurfaceCollidersAreBuiltOnceForEverySkinWithAMesh) {
    // The body is a plain mesh (it is its own surface), the head a skinned one (baked in its pose), the right arm
    // has no mesh at all and the left arm is absent.
    const auto plain = engine::test::MakeQuadMesh(1.0f);
    Skin* body = AddSkin("Body");
    body->GetGameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(plain);
    Skin* head = AddSkin("Head");
    head->GetGameObject()->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMesh(engine::test::MakeQuadMesh(0.5f));
    Skin* arm = AddSkin("RightArm");
    character->bodySkin = body;
    character->headSkin = head;
    character->rightArmSkin = arm;

    character->InitializeBodySurfaceColliders();
    character->InitializeBodySurfaceColliders();

    engine::MeshCollider* bodySurface = SurfaceOf(body);
    ASSERT_NE(bodySurface, nullptr);
    // Compares pointers: the plain mesh itself is shared, not a copy of it.
    EXPECT_EQ(bodySurface->SharedMesh(), plain);
    engine::MeshCollider* headSurface = SurfaceOf(head);
    ASSERT_NE(headSurface, nullptr);
    ASSERT_TRUE(headSurface->SharedMesh());
    // A quad has four corners, so this shows that the baked mesh is filled rather than empty.
    EXPECT_EQ(headSurface->SharedMesh()->Vertices().size(), 4u);
    EXPECT_EQ(SurfaceOf(arm), nullptr);
    for (Skin* skin : {body, head}) {
        EXPECT_EQ(skin->GetTransform()->ChildCount(), 1) << "built once";
        engine::Transform* surface = skin->GetTransform()->GetChild(0);
        EXPECT_EQ(surface->GetGameObject()->Layer(), Layers::BodySurface);
        EXPECT_EQ(surface->LocalPosition(), engine::Vector3::Zero());
        EXPECT_EQ(surface->LocalScale(), engine::Vector3::One());
    }
    EXPECT_TRUE(character->BodySurfaceCollidersBuilt());
}

// A prop's own object as the prop code marks it.
class PropMark final : public engine::MonoBehaviour, public IPropIdentity {
public:
    // The value does not matter here: SetupChairGrabbables asks only whether the component exists.
    PropID GetPropID() const override { return PropID::Glasses_1; }
};

TEST_F(SittingCharacterTest, TheBodyBecomesHandlesOfTheChairWhilePropsKeepTheirGrabbables) {
    auto* chairObject = engine::GameObject::Create("Chair");
    auto* chair = chairObject->AddComponent<Voq::Grabbable>();
    customer->GetTransform()->SetParent(chairObject->GetTransform());
    // Gets no ParentGrabbable here, unlike the arm, so it covers the case of a child without one.
    auto* body = engine::GameObject::Create("Body", customer->GetTransform())->AddComponent<Voq::GrabbableChild>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<Voq::Grabbable>();
    auto* arm = engine::GameObject::Create("Arm", customer->GetTransform())->AddComponent<Voq::GrabbableChild>();
    arm->ParentGrabbable = other;
    auto* propObject = engine::GameObject::Create("Glasses", customer->GetTransform());
    auto* prop = propObject->AddComponent<Voq::Grabbable>();
    // The mark sits beside the grabbable, where the lookup through the lens's ParentGrabbable
    // finds it.
    propObject->AddComponent<PropMark>();
    auto* lens = engine::GameObject::Create("Lens", propObject->GetTransform())->AddComponent<Voq::GrabbableChild>();
    lens->ParentGrabbable = prop;
    auto* handle = engine::GameObject::Create("Handle", customer->GetTransform())->AddComponent<Voq::GrabPoint>();
    auto* gone = engine::GameObject::Create("OldCustomerHandle");
    chair->GrabPoints.emplace_back(gone->GetTransform());
    // Destroyed at once, so the chair's reference is already dead when the setup prunes its list.
    engine::Object::DestroyImmediate(gone);

    character->SetupChairGrabbables();
    character->SetupChairGrabbables();

    EXPECT_EQ(body->ParentGrabbable.Get(), chair);
    EXPECT_EQ(arm->ParentGrabbable.Get(), chair) << "a grabbable that is no prop gives way to the chair";
    EXPECT_EQ(lens->ParentGrabbable.Get(), prop);
    // The list goes from the dead point to empty to the handle, and the second run finds the
    // handle listed; the assertion also guards the index below.
    ASSERT_EQ(chair->GrabPoints.size(), 1u) << "once, and the destroyed customer's point is dropped";
    EXPECT_EQ(chair->GrabPoints[0].Get(), handle->GetTransform());
}

}  // namespace
}  // namespace Game
