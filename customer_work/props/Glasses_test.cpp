/*
 * Checks the material swap, the folding temples and the spring-bone boxes on glasses built in
 * code. Make builds the parts, runs Init for the given prop group and leaves the renderers and
 * materials in the fixture for the test to inspect. A second Make overwrites those members, so
 * checks on an earlier pair must come before it.
 */
#include "customer_work/props/Glasses.h"

#include <gtest/gtest.h>

#include <memory>

#include "customer_work/props/PropComponents.h"
#include "customer_work/props/PropGroupValues.h"
#include "engine/animation/SpringBoneCollider.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using engine::Quaternion;
using engine::Vector3;

/// Glasses with two temples and two frame pieces drawn with one material (and a lens already drawn late).
class GlassesTest : public engine::test::EngineFixture {
protected:
    GlassesTest() { RegisterCustomerWorkPropComponents(); }

    Glasses* Make(int group) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Glasses_1");
        frame = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        lens = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        // 3500 lies above the high queue of 3200, so SetHighRenderQueue has to pass the lens by.
        lens->SetRenderQueue(3500);
        auto piece = [&](const char* name, std::shared_ptr<engine::Material> m) {
            auto* p = engine::GameObject::Create(name, o->GetTransform());
            p->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(m));
            return p;
        };
        front = piece("Front", frame)->GetComponent<engine::MeshRenderer>();
        bridge = piece("Bridge", frame)->GetComponent<engine::MeshRenderer>();
        glass = piece("Lens", lens)->GetComponent<engine::MeshRenderer>();
        auto* box = front->GetGameObject()->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.12f, 0.04f, 0.03f));
        // An inactive piece with its own box shows whether the collider search reaches hidden
        // children.
        auto* hidden = piece("Hidden", frame);
        hidden->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.01f, 0.01f, 0.01f));
        hidden->SetActive(false);
        auto* g = o->AddComponent<Glasses>();
        // The temples start at 5 and -5 degrees, so a restored open pose can be told from a plain
        // zero rotation.
        for (auto* temple : {&g->leftGlassesTemple, &g->rightGlassesTemple}) {
            auto* t = engine::GameObject::Create("Temple", o->GetTransform())->GetTransform();
            t->SetLocalRotation(Quaternion::Euler(0, temple == &g->leftGlassesTemple ? 5.0f : -5.0f, 0));
            *temple = t;
        }
        // Init runs after the temples are assigned and turned because it records their rotations.
        g->Init(group);
        return g;
    }
    // Angles come back as 0 to 360 here, so a turn of -90 reads as 270 and one of -5 as 355.
    static float Yaw(const engine::Ref<engine::Transform>& t) { return t->LocalRotation().EulerAngles().y; }

    std::shared_ptr<engine::Material> frame, lens;
    engine::MeshRenderer *front = nullptr, *bridge = nullptr, *glass = nullptr;
};

TEST_F(GlassesTest, OnACustomerTheFrameDrawsLateThroughOneSharedCopyUntilTheGameIsReady) {
    // -1 is neither of the customer groups, so Init leaves the render queue alone.
    Glasses* onStand = Make(-1);
    EXPECT_EQ(front->SharedMaterial(), frame) << "a stand's glasses keep their materials";
    EXPECT_EQ(bridge->SharedMaterial(), frame);
    // From here on front, bridge and glass belong to the worn pair, no longer to the stand's.
    Glasses* worn = Make(PropGroupValues::SittingCharacter);
    ASSERT_NE(onStand, worn);
    const auto copy = front->SharedMaterial();
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->RenderQueue(), Glasses::HighRenderQueue);
    EXPECT_EQ(bridge->SharedMaterial(), copy) << "one copy per shared material";
    EXPECT_EQ(glass->SharedMaterial(), lens) << "a material already drawn late is left";
    EXPECT_NE(frame->RenderQueue(), Glasses::HighRenderQueue);

    worn->OnGameReady();
    EXPECT_EQ(front->SharedMaterial(), frame);
    EXPECT_EQ(bridge->SharedMaterial(), frame);
    // Restoring keeps the cached copies, so staging again finds the old copy instead of making a
    // second one.
    worn->SetHighRenderQueue();
    EXPECT_EQ(front->SharedMaterial(), copy) << "staged again: the same copy";
    // Cleanup has to restore the originals before it drops the cache.
    worn->Cleanup();
    EXPECT_EQ(front->SharedMaterial(), frame);
}

TEST_F(GlassesTest, TemplesFoldOnReleaseAndOpenWhenShownOrGrabbed) {
    Glasses* g = Make(-1);
    EXPECT_TRUE(g->IsOpen());
    EXPECT_NEAR(Yaw(g->leftGlassesTemple), 5.0f, 1e-3f);
    g->OnRelease();
    EXPECT_FALSE(g->IsOpen());
    EXPECT_NEAR(Yaw(g->leftGlassesTemple), 270.0f, 1e-3f) << "an absolute turn of -90 about up";
    EXPECT_NEAR(Yaw(g->rightGlassesTemple), 90.0f, 1e-3f);
    g->SetVisible(true);
    EXPECT_TRUE(g->IsOpen());
    EXPECT_NEAR(Yaw(g->leftGlassesTemple), 5.0f, 1e-3f) << "open is the pose remembered at set-up";
    EXPECT_NEAR(Yaw(g->rightGlassesTemple), 355.0f, 1e-3f);
    // Folds the temples first, so the grab below would show an unwanted opening.
    g->OnRelease();
    g->openOnGrab = false;
    g->OnGrab(nullptr);
    EXPECT_FALSE(g->IsOpen());

    // Without both temples nothing folds.
    g->rightGlassesTemple.Reset();
    // One missing temple is enough for SetOpened to return before it changes the flag, which is
    // still false from the release.
    g->SetOpened(true);
    EXPECT_FALSE(g->IsOpen());
}

TEST_F(GlassesTest, SpringBoneBoxesAreMadeOnceOffAndForEveryBoxBelow) {
    Glasses* g = Make(-1);
    const auto first = g->CreateSpringBoneColliders();
    ASSERT_EQ(first.size(), 2u) << "the hidden piece's box counts too";
    for (const auto& c : first) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->Enabled());
        EXPECT_EQ(c->GetShape(), engine::SpringBoneCollider::Shape::Box);
    }
    // Index 0 relies on children being visited in creation order, the front piece before the
    // hidden one.
    EXPECT_EQ(first[0]->Size(), Vector3(0.12f, 0.04f, 0.03f));
    EXPECT_EQ(g->CreateSpringBoneColliders(), first) << "a second feeder gets the same colliders";
    EXPECT_EQ(g->SpringBoneColliders(), first);
}

}  // namespace
}  // namespace Game
