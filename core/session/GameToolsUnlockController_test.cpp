// The unlock table parsed from the remote list and the authored registry, and the progression of the scene's tools
// through locked, ready to claim, claimed and unlocked, with what it saves.
#include "core/session/GameToolsUnlockController.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "core/session/SessionFixture.h"
#include "core/session/TestTools.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"

namespace Game {
namespace {

using State = UnlockToolState;

std::shared_ptr<ToolConfig> Config(const char* name, ToolId id) {
    auto config = std::make_shared<ToolConfig>();
    config->SetName(name);
    config->toolId = id;
    return config;
}

// BlueSpray and BlueSpray2 share one id on purpose, so a lookup by id has two candidates and the
// test can tell which one wins. Trimmer2 is told apart by its length as well as its kind.
std::shared_ptr<UnlockToolsRegistry> Registry() {
    auto registry = std::make_shared<UnlockToolsRegistry>();
    registry->tools = {Config("Razor", {ToolType::Razor}), Config("Scissors", {ToolType::Scissors}),
                       Config("BlueSpray", {ToolType::ColorSpray, SprayColor::Blue}),
                       Config("BlueSpray2", {ToolType::ColorSpray, SprayColor::Blue}),
                       Config("Trimmer2", {.toolType = ToolType::Trimmer, .trimmerType = TrimmerType::Length2mm})};
    return registry;
}

// Nine records go in and five come out. Laser, the spray without a colour, the spray with an
// unknown colour and Comb are dropped without failing the parse. The three that resolve to
// Scissors, at 5, 14 and 20 stars, all stay, so the table itself does not remove duplicates.
TEST(UnlocksConfigTest, RecordsNameTheKindAndVariantInAnyCaseAndInvalidOnesAreSkipped) {
    const auto registry = Registry();
    ProgressionConfig progression;
    progression.unlocks = {{"scissors", 5}, {"COLORSPRAY-blue", 10}, {"Trimmer-Length2mm", 12}, {"800", 14},
                           {"Laser", 1},    {"ColorSpray", 2},       {"ColorSpray-Pink", 3},    {"Comb", 4},
                           {"Scissors", 20}};
    const auto table = UnlocksConfig::Parse(progression, registry.get());
    ASSERT_EQ(table->Unlocks().size(), 5u) << "unknown kinds and variants, a missing variant and a tool the registry "
                                              "lacks are skipped";
    EXPECT_EQ(table->Unlocks()[0]->tool->Name(), "Scissors");
    EXPECT_EQ(table->Unlocks()[1]->tool->Name(), "BlueSpray2") << "the last registry match wins";
    EXPECT_EQ(table->Unlocks()[2]->tool->Name(), "Trimmer2");
    EXPECT_EQ(table->Unlocks()[3]->tool->Name(), "Scissors") << "a decimal kind value";
    EXPECT_EQ(table->Unlocks()[1]->ToString(), "BlueSpray2, toolId: ColorSpray: Blue, stars: 10");
    // An empty remote list still gives a table object, so callers can read its entries without a
    // null check.
    EXPECT_TRUE(UnlocksConfig::Parse(ProgressionConfig{}, registry.get())->Unlocks().empty());
}

class UnlockProgressionTest : public test::SessionFixture {
protected:
    static GameTool* MakeTool(const char* name, ToolType type, SprayColor color = SprayColor::None) {
        return test::MakeTestTool(name, type, color);
    }
    /// Boots with the remote list, makes the tools, then a controller that builds its list from them.
    GameToolsUnlockController& Start(std::vector<ProgressionUnlockEntry> unlocks) {
        // The kit with the remote list has to be installed before Boot, which loads the
        // configuration from it.
        auto kit = std::make_shared<test::ReadyKit>();
        kit->config->progression.unlocks = std::move(unlocks);
        BootKit::Set(kit);
        manager = &Boot();
        razor = MakeTool("Razor", ToolType::Razor);
        scissors = MakeTool("Scissors", ToolType::Scissors);
        spray = MakeTool("BlueSpray", ToolType::ColorSpray, SprayColor::Blue);
        // This tool matches no record in these tests, so it shows that a scene tool without an
        // entry is left out of the list.
        MakeTool("RedSpray", ToolType::ColorSpray, SprayColor::DarkRed);
        auto* controller = engine::GameObject::Create("Unlocks")->AddComponent<GameToolsUnlockController>();
        // The registry must be in place before the steps below let the start routine run, because
        // the table is parsed against it. The tools are made earlier for the same reason: the list
        // is built from what the scene holds at that moment.
        controller->unlockToolsRegistry = Registry();
        Step(2);
        return *controller;
    }
    // Tools are matched by identity, so two scene tools with the same id would still be told
    // apart.
    static std::optional<State> StateOf(const GameToolsUnlockController& c, const GameTool* tool) {
        for (const auto& data : c.ToolsToUnlock())
            if (data->Tool.Get() == tool) return data->CurrentState;
        return std::nullopt;  // not listed (unlocked for good, or never unlockable)
    }
    // Reads the current progress record on each call, so an expectation sees what the controller
    // has stored up to that point.
    static const IO::Loaders::Progress& Saved() { return *IO::Loaders::progress; }

    GameManager* manager = nullptr;
    GameTool *razor = nullptr, *scissors = nullptr, *spray = nullptr;
};

TEST_F(UnlockProgressionTest, StarsUnlockClaimsPresentTheNewestAndOlderClaimsBecomeUnlocked) {
    // The records are out of star order and name Scissors twice, so the sorted list has three
    // tools from four records: Razor at 0, Scissors at 5 and the blue spray at 10.
    GameToolsUnlockController& c = Start({{"ColorSpray-Blue", 10}, {"Razor", 0}, {"Scissors", 5}, {"Scissors", 7}});
    ASSERT_TRUE(c.IsInitialized());
    ASSERT_EQ(c.ToolsToUnlock().size(), 3u) << "the red spray has no entry";
    EXPECT_EQ(c.ToolsToUnlock()[0]->Tool.Get(), razor) << "sorted by stars";
    EXPECT_EQ(c.ToolsToUnlock()[1]->TotalStarsToUnlock(), 5) << "the earlier of two records for one tool";
    EXPECT_TRUE(Saved().ContainsClaimedTool({ToolType::Razor})) << "a 0-star tool is claimed at the first start";
    EXPECT_EQ(StateOf(c, razor), State::Claimed);
    ASSERT_TRUE(c.LastClaimedTool());
    EXPECT_EQ(c.LastClaimedTool()->Tool.Get(), razor) << "the only claimed tool is presented";
    EXPECT_EQ(StateOf(c, scissors), State::Locked);
    EXPECT_EQ(StateOf(c, spray), State::Locked);

    // No explicit update follows, because adding stars makes the controller re-evaluate by itself.
    // With 5 stars the Scissors threshold of 5 is met, while the spray still needs 10.
    manager->GetGameScoreCalculator().AddScore(5);
    EXPECT_EQ(StateOf(c, scissors), State::ReadyToClaim) << "equal stars unlock";
    EXPECT_EQ(StateOf(c, spray), State::Locked);

    // Storing a claim changes only the progress record; the listed state follows at the next
    // UpdateToolsToUnlock, hence the call after the check.
    c.StoreClaimedTool(scissors);
    EXPECT_TRUE(Saved().ContainsClaimedTool({ToolType::Scissors}));
    // Razor and Scissors are now both claimed. Only the latest claim can be presented, so this
    // update turns Razor into an unlocked tool, saves that and removes it from the list.
    c.UpdateToolsToUnlock();
    EXPECT_EQ(c.LastClaimedTool()->Tool.Get(), scissors) << "the newest claim is presented";
    EXPECT_EQ(StateOf(c, razor), std::nullopt) << "the older claim became unlocked and left the list";
    EXPECT_TRUE(Saved().ContainsUnlockedTool({ToolType::Razor}));

    // Called directly because no scene effects are installed here, so there is no grabbed event to
    // raise. It saves the tool and ends its presentation but leaves the list alone.
    c.LastClaimedToolGrabbed();
    EXPECT_EQ(c.LastClaimedTool(), nullptr);
    EXPECT_TRUE(Saved().ContainsUnlockedTool({ToolType::Scissors})) << "picking it up saves it as unlocked";
    EXPECT_EQ(StateOf(c, scissors), State::Claimed) << "until the next update";
    // This update finds Scissors in the unlocked record and drops it, which leaves the locked blue
    // spray as the only listed tool.
    c.UpdateToolsToUnlock();
    EXPECT_EQ(StateOf(c, scissors), std::nullopt);
    // The value 15 lies between Locked (10) and ReadyToClaim (20), so it converts to the
    // enumeration but names no state and must be refused.
    EXPECT_THROW(c.ShowState(*c.ToolsToUnlock()[0], static_cast<State>(15)), std::out_of_range);
}

TEST_F(UnlockProgressionTest, TheTableWalksInRemoteOrder) {
    GameToolsUnlockController& c = Start({{"Razor", 5}, {"Scissors", 10}, {"ColorSpray-Blue", 15}});
    const auto& table = c.Unlocks().Unlocks();
    // The search wants a threshold strictly above the stars: 3 finds the entry at 5, 5 moves on to
    // the one at 10, and 15 has nothing beyond it.
    EXPECT_EQ(c.FindNextToolToUnlock(3), table[0]);
    EXPECT_EQ(c.FindNextToolToUnlock(5), table[1]) << "a threshold at the stars is behind them";
    EXPECT_EQ(c.FindNextToolToUnlock(15), nullptr);
    EXPECT_EQ(c.FindPreviousEntry(table[0].get()), nullptr);
    EXPECT_EQ(c.FindPreviousEntry(table[2].get()), table[1]);
    EXPECT_EQ(c.FindNextEntry(table[2].get()), nullptr);
    EXPECT_EQ(c.FindNextEntry(table[0].get()), table[1]);
    EXPECT_EQ(c.GetLastUnlockEntry(), table[2]);
    // Neighbours are looked up by address, so an entry outside the table has none in either
    // direction.
    UnlockEntry stranger;
    EXPECT_EQ(c.FindNextEntry(&stranger), nullptr);
    EXPECT_EQ(c.FindPreviousEntry(&stranger), nullptr);
}

TEST_F(UnlockProgressionTest, AnEmptyTableLocksNothingAndSavesNothing) {
    GameToolsUnlockController& c = Start({});
    // Adding stars forces another evaluation after the one at the start, so the empty list is
    // exercised on both paths.
    manager->GetGameScoreCalculator().AddScore(3);
    EXPECT_TRUE(c.ToolsToUnlock().empty());
    EXPECT_EQ(c.GetLastUnlockEntry(), nullptr);
    EXPECT_EQ(c.FindNextToolToUnlock(0), nullptr);
    EXPECT_TRUE(Saved().claimedTools.empty());
}

}  // namespace
}  // namespace Game
