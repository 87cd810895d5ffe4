/*
 * Tests that a stand refills itself from an inactive prototype. The test makes a copy through
 * DreadStand, lets its appearance play out, then grabs it twice and counts the copies after each
 * grab. Only the first grab may raise the count.
 */
#include "dreads/tools/DreadStand.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/tools/DreadToolTestScene.h"
#include "engine/io/Log.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadStandTest : public test::DreadToolFixture {
protected:
    int Copies() const {
        int n = 0;
        // Leaving out the prototype by pointer keeps the count right whether or not the search
        // returns inactive objects.
        for (auto* item : engine::Object::FindObjectsOfType<DreadStemAttachment>())
            n += item != proto;
        return n;
    }
    DreadStemAttachment* proto = nullptr;
};

TEST_F(DreadStandTest, OnlyTheFirstGrabOfACopyRefillsTheStandWithOneNewCopy) {
    engine::CapturingLogSink quiet;  // a bead without a view has no ghost preview
    auto* shelf = engine::GameObject::Create("Stand");
    auto* item = engine::GameObject::Create("Bead", shelf->GetTransform());
    item->GetTransform()->SetPosition(Vector3(0.3f, 1.2f, 0));
    item->AddComponent<Voq::Grabbable>();
    proto = item->AddComponent<DreadStemAttachment>();
    // The prototype is hidden, yet the copy made from it has to come out active, as checked below.
    item->SetActive(false);

    DreadStemAttachment* shown = DreadStand::CreateCopy(proto);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform()->Parent(), shelf->GetTransform());
    EXPECT_NEAR(Vector3::Distance(shown->GetTransform()->Position(), Vector3(0.3f, 1.2f, 0)), 0.0f, 1e-6f);
    EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shown->GetTransform()->LocalScale(), Vector3::Zero()) << "it pops in";
    // The cast drops a partial frame, so two extra frames make sure the scaling has ended.
    Frames(static_cast<int>(DreadStand::kAppearDuration / kDt) + 2);
    EXPECT_NEAR(shown->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Copies(), 1);

    // The grab is called directly, with null for its argument, so the refill is tested without a
    // hand.
    shown->OnGrab(nullptr);
    EXPECT_EQ(Copies(), 2) << "taking it puts a new one on the stand";
    shown->OnGrab(nullptr);
    EXPECT_EQ(Copies(), 2) << "a second grab of the same copy adds none";
    EXPECT_EQ(DreadStand::CreateCopy(nullptr), nullptr);
}

}  // namespace
}  // namespace Game
