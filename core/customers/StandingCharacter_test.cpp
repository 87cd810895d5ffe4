#include "core/customers/StandingCharacter.h"

#include <gtest/gtest.h>

#include "core/session/SessionFixture.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace Game {
namespace {

class StandingCharacterTest : public test::SessionFixture {};

// The generated customers' reaction clips: a stand-up plays on its trigger, moves the head parts with the head and
// ends in the idle loop; the promote-offer flag holds its own state.
TEST_F(StandingCharacterTest, TheGeneratedStandUpPlaysOnItsTriggerAndEndsInTheIdleLoop) {
    StartEngine();
    auto templ = engine::Resources::Load<engine::GameObject>("Prefabs/Characters/Alex_Standing");
    ASSERT_TRUE(templ);
    engine::GameObject* customer =
            engine::Object::Instantiate(templ.get(), engine::Vector3(1, 0, 2), engine::Quaternion::Identity());
    log.Clear();  // the template names grab and prop components of folders this test does not register
    auto* standing = customer->GetComponent<StandingCharacter>();
    standing->Initialize();
    engine::Animator* animator = standing->GetAnimator();
    ASSERT_TRUE(animator && animator->Controller());
    engine::Transform* hair = customer->GetTransform()->Find("Hair");
    engine::Transform* head = customer->GetTransform()->Find("Head");
    engine::Transform* clipboard = customer->GetTransform()->Find("Clipboard");
    const engine::Vector3 clipboardAt = clipboard->LocalPosition();
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");

    standing->ShowStandUp(1, 2);  // extra stars: the three-star stand-up
    Step(15);                     // half a second: the first hop is at its top
    EXPECT_EQ(animator->CurrentState(), "score_stars_3");
    EXPECT_GT(hair->LocalPosition().y, 0.08f);
    EXPECT_EQ(hair->LocalPosition(), head->LocalPosition()) << "the head's parts move as one";
    EXPECT_EQ(hair->LocalRotation(), head->LocalRotation());
    EXPECT_EQ(clipboard->LocalPosition(), clipboardAt) << "the brief is not animated (it flies on its own)";
    EXPECT_EQ(customer->GetTransform()->Position(), engine::Vector3(1, 0, 2)) << "the customer stays where it stands";

    Step(60);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_LT(std::abs(hair->LocalPosition().y), 0.01f);

    standing->SetAnimPromoteOfferActive(true);
    Step();
    EXPECT_EQ(animator->CurrentState(), "promote");
    standing->SetAnimPromoteOfferActive(false);
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0u);
}

}  // namespace
}  // namespace Game
