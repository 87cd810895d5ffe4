#include "core/session/GameCharactersController.h"

#include <gtest/gtest.h>

#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/DreadCharacterTestDouble.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using Calls = std::vector<std::string>;

class Host final : public engine::MonoBehaviour {};

class GameCharactersControllerTest : public engine::test::EngineFixture {
protected:
    template <class T>
    T* MakeCustomer(const char* name, test::RecordingDreadCharacter** rig) {
        auto* customer = engine::GameObject::Create(name)->template AddComponent<T>();
        if (rig) {
            customer->hasNoDreadSetup = false;
            *rig = engine::GameObject::Create("Dreads", customer->GetTransform())
                           ->template AddComponent<test::RecordingDreadCharacter>();
        }
        customer->Initialize();
        return customer;
    }

    Host* host = engine::GameObject::Create("Manager")->AddComponent<Host>();
    GameCharactersController controller{*host, nullptr, nullptr};
};

TEST_F(GameCharactersControllerTest, TheWorkedDreadsBecomeTheStandingCustomersPreview) {
    test::RecordingDreadCharacter *from = nullptr, *to = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &from);
    auto* standing = MakeCustomer<StandingCharacter>("Standing", &to);

    controller.TransferCharacterDreads(*sitting, *standing);
    EXPECT_EQ(to->calls, Calls{"RemovePreview"}) << "no dreads worked: no preview";

    from->live.stems.resize(3);
    from->live.stems[2].length = 0.3f;
    controller.TransferCharacterDreads(*sitting, *standing);
    ASSERT_NE(to->preview, nullptr);
    ASSERT_EQ(to->preview->stems.size(), 3u);
    EXPECT_EQ(to->preview->stems[2].length, 0.3f);
    from->live.stems.clear();
    EXPECT_EQ(to->preview->stems.size(), 3u) << "a captured copy, not the live stems";

    auto* bare = MakeCustomer<StandingCharacter>("Bare", nullptr);
    to->calls.clear();
    controller.TransferCharacterDreads(*bare, *standing);
    controller.TransferCharacterDreads(*sitting, *bare);
    EXPECT_TRUE(to->calls.empty()) << "a customer without a dread rig takes part in nothing";
}

TEST_F(GameCharactersControllerTest, SandboxDreadColoursGoToALevelCopyAndNeverToTheAuthoredSet) {
    test::RecordingDreadCharacter* rig = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &rig);
    auto authored = std::make_shared<DreadSetDataAsset>();
    authored->SetName("Dreads/Set1");
    authored->data.stems.resize(2);
    Scenario scenario;
    auto result = std::make_shared<CharacterResult>();
    result->targetResult.dreads = authored;
    scenario.SetExpectedResult(result);

    controller.UpdateResultDreadColorFromHair(scenario, *sitting);
    const auto& copy = result->TargetResult().dreads;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, authored);
    EXPECT_EQ(copy->Name(), "Dreads/Set1");
    EXPECT_EQ(copy->data.stems[1].color, engine::Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(authored->data.stems[1].color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(rig->calls, Calls{"UpdateDreadColorFromHair"});

    Scenario plain;
    plain.SetExpectedResult(std::make_shared<CharacterResult>());
    rig->calls.clear();
    controller.UpdateResultDreadColorFromHair(plain, *sitting);
    EXPECT_TRUE(rig->calls.empty());
    EXPECT_FALSE(plain.ExpectedResult()->TargetResult().dreads);
}

TEST_F(GameCharactersControllerTest, AStartingLookWithDreadsClearsTheHairUnderTheirRoots) {
    test::RecordingDreadCharacter* rig = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &rig);
    auto* standing = MakeCustomer<StandingCharacter>("Standing", nullptr);
    CharacterResult result;
    controller.PrepareStartingDreadHairForStandingCharacter(*sitting, *standing, result);
    EXPECT_TRUE(rig->calls.empty());
    result.startingLook.dreads = std::make_shared<DreadSetDataAsset>();
    controller.PrepareStartingDreadHairForStandingCharacter(*sitting, *standing, result);
    EXPECT_EQ(rig->calls, Calls{"ClearHairOnly"});
}

}  // namespace
}  // namespace Game
