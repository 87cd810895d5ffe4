// The smaller pieces of the session: environments, the tool registry, hideable items and the chair.
#include <gtest/gtest.h>

#include "core/content/Chapter.h"
#include "core/session/EnvironmentFixture.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/Exhaust.h"
#include "core/session/GameTool.h"
#include "core/session/GameTools.h"
#include "core/session/HideItem.h"
#include "core/session/RotatableChair.h"
#include "core/session/SessionFixture.h"
#include "core/session/TestTools.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class EnvironmentSwitcherTest : public test::EnvironmentFixture {};

TEST_F(EnvironmentSwitcherTest, SwitchesBehindTheSphereStoresTheChoiceAndWraps) {
    EnvironmentSwitcher& switcher = Switcher();
    ASSERT_EQ(switcher.environments.size(), 2u);
    EXPECT_EQ(Stored(), -1);  // a first run shows environment 0 and stores nothing
    EXPECT_FALSE(switcher.AnyEnvWasSet());
    std::vector<int> updates;
    // Subscribed before the first request, so the list also shows that refused requests announce
    // nothing: four calls below leave two entries.
    auto subscription = switcher.OnEnvIndexUpdated().SubscribeScoped([&](int i) { updates.push_back(i); });

    EXPECT_TRUE(switcher.SwitchToTheNextEnvironment());  // from -1 this is 0
    // The choice is stored as soon as the switch is accepted, while the switch itself is still
    // running.
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(switcher.SwitchToTheNextEnvironment());  // refused while the switch runs
    // Long enough for the running switch to end; without this wait the next requests would be
    // refused for being too early, not for their index.
    StepSeconds(1.1f);
    EXPECT_TRUE(switcher.CanSwitch());
    EXPECT_FALSE(switcher.SwitchToEnvironment(2));  // 2 wraps to 0, the stored one
    EXPECT_TRUE(switcher.SwitchToEnvironment(-1));  // a negative index wraps to the last environment
    EXPECT_EQ(Stored(), 1);
    StepSeconds(1.1f);
    // The stored index alone would not prove that the scene followed, so the wall's object has to
    // be active as well.
    auto* brick = engine::GameObject::Find("BrickWall");
    ASSERT_TRUE(brick);
    EXPECT_TRUE(brick->ActiveSelf());
    EXPECT_EQ(updates, (std::vector<int>{0, 1}));
    // Saved at once.
    IO::Loaders::ResetInMemoryForTests();
    // The in-memory saves were just cleared, so the index has to come back from what was written;
    // otherwise the check could pass on the value still held in memory.
    IO::Loaders::Load();
    EXPECT_EQ(Stored(), 1);
}

TEST_F(EnvironmentSwitcherTest, AnEmptyListIsRefused) {
    EnvironmentSwitcher& switcher = Switcher();
    switcher.environments.clear();
    EXPECT_FALSE(switcher.SwitchToEnvironment(1));
    // With no environments there is no valid index to wrap 3 into, so the setter leaves the stored
    // value at -1.
    switcher.SetCurrentEnvIndex(3);
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(switcher.CurrentEnv(), nullptr);
    EXPECT_EQ(EnvironmentSwitcher::Wrap(-1, 3), 2);
    // The C++ remainder keeps the sign of the left operand: -4 % 3 is -1, which is no valid index,
    // and adding 3 gives the expected 2.
    EXPECT_EQ(EnvironmentSwitcher::Wrap(-4, 3), 2);
    EXPECT_EQ(EnvironmentSwitcher::Wrap(5, 3), 2);
}

class ToolRegistryTest : public engine::test::EngineFixture {
protected:
    static GameTool* MakeTool(const char* name, ToolType type, SprayColor color = SprayColor::None) {
        return test::MakeTestTool(name, type, color);
    }
};

TEST_F(ToolRegistryTest, ToolsEnabledBeforeTheRegistryJoinItAndListsStayFree) {
    GameTool* razor = MakeTool("Razor", ToolType::Razor);
    GameTool* blue = MakeTool("BlueSpray", ToolType::ColorSpray, SprayColor::Blue);
    GameTool* red = MakeTool("RedSpray", ToolType::ColorSpray, SprayColor::DarkRed);
    // Created after the three tools, which must still be listed, in the order they were made.
    auto* registry = engine::GameObject::Create("GameTools")->AddComponent<GameTools>();
    EXPECT_EQ(registry->AvailableTools(), (std::vector<GameTool*>{razor, blue, red}));

    // Off, on and off again: if enabling added a second entry, one removal would leave blue in the
    // list.
    blue->GetGameObject()->SetActive(false);
    blue->GetGameObject()->SetActive(true);
    blue->GetGameObject()->SetActive(false);
    EXPECT_EQ(registry->AvailableTools(), (std::vector<GameTool*>{razor, red}));
    // Disabling takes a tool out of the available list only; the full list keeps it and gains no
    // duplicate when it is enabled again.
    EXPECT_EQ(registry->AllTools().size(), 3u);

    GameTool* found = nullptr;
    ToolId redId{ToolType::ColorSpray, SprayColor::DarkRed};
    ASSERT_TRUE(registry->FindTool(redId, found));
    EXPECT_EQ(found, red);  // the matching colour, not the first spray can
    ToolId blueId{ToolType::ColorSpray, SprayColor::Blue};
    EXPECT_TRUE(registry->FindTool(blueId, found));  // disabled tools are still found
    EXPECT_EQ(found, blue);
    EXPECT_TRUE(razor->IsSame(ToolId{ToolType::Razor}));  // no context: any razor
    // Asking a colour spray about a razor id throws instead of answering false, so callers have to
    // match the tool type before comparing contexts.
    EXPECT_THROW(blue->HasTargetContext(ToolId{ToolType::Razor}), std::out_of_range);
    EXPECT_EQ(razor->AdsLockPanel(), razor->GetGameObject()->GetComponentInChildren<test::TestToolPanel>());
}

TEST_F(ToolRegistryTest, HideItemsKeepRenderersThatWereOffAndTheChairReturnsToTheOrigin) {
    auto* root = engine::GameObject::Create("Shelf");
    auto* on = engine::GameObject::Create("On", root->GetTransform())->AddComponent<engine::MeshRenderer>();
    auto* off = engine::GameObject::Create("Off", root->GetTransform())->AddComponent<engine::MeshRenderer>();
    // Must happen before the first SetVisible call, which settles the renderers the item will
    // switch back on.
    off->SetEnabled(false);
    auto* item = root->AddComponent<HideItem>();
    item->SetVisible(false);
    EXPECT_FALSE(on->Enabled());
    item->SetVisible(true);
    EXPECT_TRUE(on->Enabled());
    EXPECT_FALSE(off->Enabled());  // off at the first call: never managed
    // A value outside the known strategies has to throw, not silently leave the item as it is.
    item->hideStrategy = static_cast<HideItem::HideStrategy>(7);
    EXPECT_THROW(item->SetVisible(true), std::out_of_range);

    auto* chair = engine::GameObject::Create("Chair")->AddComponent<RotatableChair>();
    // Moved away first to show that hiding and showing set fixed positions: the chair ends at the
    // origin, and (2, 0, 3) is not restored.
    chair->MoveTo({2, 0, 3});
    chair->SetVisible(false);
    EXPECT_EQ(chair->GetTransform()->Position(), engine::Vector3(0, -4, 0));
    chair->SetVisible(true);
    EXPECT_EQ(chair->GetTransform()->Position(), engine::Vector3::Zero());
}

TEST_F(ToolRegistryTest, AnExhaustStartsAfterOneAndAHalfSecondsAndPuffsEveryThree) {
    auto* object = engine::GameObject::Create("Exhaust");
    // Kept inactive while it is assembled, so the exhaust starts with its particle system and
    // animator already assigned.
    object->SetActive(false);
    auto* smoke = object->AddComponent<engine::ParticleSystem>();
    auto* animator = object->AddComponent<engine::Animator>();
    auto* exhaust = object->AddComponent<Exhaust>();
    exhaust->particleSys = smoke;
    exhaust->exhaustAnim = animator;
    object->SetActive(true);
    // Steps to an absolute engine time, not by a duration, so the calls must use rising times. The
    // small tolerance keeps float rounding from adding a frame.
    auto rateAt = [&](float seconds) {
        while (engine::Time::Now() < seconds - 1e-4f) Step();
        return smoke->EmissionRateOverTime();
    };
    // Read before any frame runs, as the baseline for the untouched rate.
    const float authored = smoke->EmissionRateOverTime();
    EXPECT_FLOAT_EQ(rateAt(1.4f), authored);  // untouched before the first puff
    EXPECT_FALSE(animator->GetBool("Active"));
    // The puff starts at 1.5 s, so this is halfway through the rise, and the low bound leaves room
    // for frame steps.
    EXPECT_GT(rateAt(2.0f), 20.0f);  // ramping up over 1 s
    EXPECT_TRUE(animator->GetBool("Active"));
    // Sampled 0.1 s before the puff stops, when the rise has long ended at 2.5 s.
    EXPECT_GT(rateAt(4.4f), 75.0f);
    // The fall ends at 4.5 + 0.5 = 5.0 s, so 5.2 s sees the rate near zero.
    EXPECT_LT(rateAt(5.2f), 5.0f);  // off at 4.5 s, down over 0.5 s
    EXPECT_FALSE(animator->GetBool("Active"));
    // The second rise ends at 7.5 + 1 = 8.5 s, just before this sample.
    EXPECT_GT(rateAt(8.6f), 75.0f);  // on again at 7.5 s
}

}  // namespace
}  // namespace Game
