#include "core/session/BackgroundSphere.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/customers/SittingCharacter.h"
#include "core/session/GameManager.h"
#include "core/session/SessionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace Game {
namespace {

using engine::Vector3;

// The generated sphere in the booted main scene: its petals' renderers and their world bounds together.
class GeneratedSphereTest : public test::SessionFixture {
protected:
    void SetUp() override {
        manager = &Boot();
        sphere = manager->GetBackgroundSphere();
        ASSERT_TRUE(sphere && sphere->rootAnimator && sphere->rootAnimator->Controller());
        animator = sphere->rootAnimator.Get();
        for (engine::MeshRenderer* r : sphere->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            petals.push_back(r);
        ASSERT_GE(petals.size(), 4u);
    }
    engine::Bounds Dome() const {
        engine::Bounds all = petals.front()->WorldBounds();
        for (const auto* p : petals) all.Encapsulate(p->WorldBounds());
        return all;
    }
    // Every petal drawn and shrunk out of sight under the floor.
    void ExpectOpen(const char* when) const {
        for (const auto* p : petals) {
            EXPECT_TRUE(p->IsActiveAndEnabled()) << when;
            const engine::Bounds b = p->WorldBounds();
            EXPECT_LT(b.Size().Magnitude(), 0.02f) << when << ": " << p->GetGameObject()->Name();
            EXPECT_LT(b.Max().y, 0.0f) << when << ": " << p->GetGameObject()->Name();
        }
    }
    // The petals meet in a dome standing on the floor, round and as high as it is wide.
    void ExpectClosed(const char* when) const {
        for (const auto* p : petals) EXPECT_NEAR(p->GetTransform()->LocalScale().x, 1.0f, 1e-4f) << when;
        const engine::Bounds dome = Dome();
        EXPECT_NEAR(dome.Min().y, 0.0f, 0.1f) << when;
        EXPECT_NEAR(dome.Size().x, dome.Size().z, 0.05f * dome.Size().x) << when;
        EXPECT_NEAR(dome.Size().y, dome.Size().x / 2, 0.05f * dome.Size().x) << when;
    }

    GameManager* manager = nullptr;
    BackgroundSphere* sphere = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::MeshRenderer*> petals;
};

TEST_F(GeneratedSphereTest, ANewCustomerClosesTheDomeRoundTheViewsAndThePlayButtonOpensItOutOfSight) {
    ExpectOpen("in the lobby");
    manager->SetupNewGameSession();
    Step(30);  // an environment switch waits a second behind the closed sphere
    EXPECT_EQ(animator->CurrentState(), "closed");
    ExpectClosed("a second after a new customer");

    // Inside: the player's session view and the customer standing at the brief (and, below, the seated customer in
    // the chair, for an environment switch in a session); outside: the furniture along the walls.
    const engine::Bounds dome = Dome();
    const float radius = dome.Size().x / 2;
    const auto inside = [&](Vector3 p) {
        return Vector3::Distance(Vector3(dome.center.x, dome.Min().y, dome.center.z), p) < radius - 0.2f;
    };
    const Vector3 standing = engine::GameObject::Find("StandingCharLocation")->GetTransform()->Position();
    EXPECT_TRUE(inside(engine::Camera::Main()->GetTransform()->Position()));
    EXPECT_TRUE(inside(standing));
    EXPECT_TRUE(inside(standing + Vector3(0, 1.0f, 0)));
    for (const char* furniture : {"Shelves", "MirrorGlass", "Counter", "PictureFrame"}) {
        const engine::Bounds b =
                engine::GameObject::Find(furniture)->GetComponent<engine::MeshRenderer>()->WorldBounds();
        EXPECT_FALSE(inside(b.center)) << furniture;
    }

    manager->StartGameSession(0.0f);
    sphere->Hide();  // what the new-customer card's play button does
    Step(10);
    EXPECT_EQ(animator->CurrentState(), "opening");
    Step(30);
    EXPECT_EQ(animator->CurrentState(), "open");
    ExpectOpen("after the play button");
    StepUntil([&] { return manager->GetSittingCharacter() && manager->GetSittingCharacter()->IsReady(); }, 300);
    Step(60);
    ASSERT_TRUE(manager->GetSittingCharacter());
    EXPECT_TRUE(inside(manager->GetSittingCharacter()->GetTransform()->Position()));
}

// Show and Hide as the session calls them: the latest call wins, a repeated one neither restarts the sphere nor
// waits to turn it later.
TEST_F(GeneratedSphereTest, RepeatedAndCrossedCallsEndTheWayTheLastOneAsked) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> calls;  // (frame, show)
        const char* end;
        bool staysClosed = false;  // once closed, the later calls never open it a little
    };
    const Case cases[] = {
            {"Show twice while closing", {{0, true}, {10, true}}, "closed", true},
            {"Show again once closed (the next customer after the results)", {{0, true}, {40, true}}, "closed", true},
            {"Hide while closing", {{0, true}, {10, false}}, "open"},
            {"Show twice, then Hide while closing", {{0, true}, {5, true}, {10, false}}, "open"},
            {"Show while opening", {{0, true}, {40, false}, {50, true}}, "closed"},
            {"Show and Hide in one frame", {{0, true}, {0, false}}, "open"},
            {"Hide when open", {{0, false}}, "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->Play("open");
        std::size_t next = 0;
        float lowest = 1.0f;  // the smallest petal scale after the sphere first closed: a restart shows as a dip
        bool closedOnce = false;
        for (int frame = 0; frame < 150; ++frame) {
            for (; next < c.calls.size() && c.calls[next].first == frame; ++next)
                c.calls[next].second ? sphere->Show() : sphere->Hide();
            Step();
            if (animator->CurrentState() == "closed") closedOnce = true;
            if (closedOnce) lowest = std::min(lowest, petals.front()->GetTransform()->LocalScale().x);
        }
        EXPECT_EQ(animator->CurrentState(), c.end);
        EXPECT_FALSE(animator->IsTriggerSet(BackgroundSphere::ShowTrigger));
        EXPECT_FALSE(animator->IsTriggerSet(BackgroundSphere::HideTrigger));
        if (std::string(c.end) == "closed") {
            if (c.staysClosed) {
                EXPECT_NEAR(lowest, 1.0f, 1e-4f) << "the closed sphere stays closed";
            }
            ExpectClosed(c.name);
        } else {
            ExpectOpen(c.name);
        }
    }
}

}  // namespace
}  // namespace Game
