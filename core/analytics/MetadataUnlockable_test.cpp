/*
 * Checks when a flag-gated object disappears, using the in-memory metadata and a GlobalManager
 * that becomes ready on the test's command. The flag is read once per enabling, after readiness,
 * so the tests step frames between changing a flag or readiness and looking at the object.
 */
#include "core/analytics/MetadataUnlockable.h"

#include <gtest/gtest.h>

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

/// Objects gated by the metadata flags, with a GlobalManager whose readiness the test sets.
class MetadataUnlockableTest : public engine::test::EngineFixture {
protected:
    MetadataUnlockableTest() {
        // The loaders are static, so a flag set by one test would otherwise still be on in the
        // next; the destructor clears them again.
        IO::Loaders::ResetInMemoryForTests();
        auto* shell = engine::GameObject::Create("GlobalManager");
        manager = shell->AddComponent<GlobalManager>();
        manager->kitWaitTimeout = 1e6f;  // the kit never answers here; readiness comes from the test
    }
    ~MetadataUnlockableTest() override { IO::Loaders::ResetInMemoryForTests(); }

    GlobalManager* manager = nullptr;
};

TEST_F(MetadataUnlockableTest, OffFlagDeactivatesTheObjectOnceReady) {
    auto* comb = engine::GameObject::Create("comb");
    comb->AddComponent<CombUnlock>();
    // Several frames pass without readiness, which shows that the check waits and does not run
    // after a fixed delay.
    Step(3);
    EXPECT_TRUE(comb->ActiveSelf()) << "active until the boot is ready";
    manager->SetIsReady(true);
    Step(1);
    EXPECT_FALSE(comb->ActiveSelf());
}

TEST_F(MetadataUnlockableTest, OnFlagKeepsItAndEachEnablingTestsAgain) {
    IO::Loaders::metadata->perm.SetEnabled("unlockable.community", true);
    auto* comb = engine::GameObject::Create("comb");
    comb->AddComponent<CombUnlock>();
    manager->SetIsReady(true);
    Step(2);
    EXPECT_TRUE(comb->ActiveSelf());
    IO::Loaders::metadata->perm.SetEnabled("unlockable.community", false);
    Step(2);
    EXPECT_TRUE(comb->ActiveSelf()) << "turning the flag off later removes nothing by itself";
    // Switching the object off and on starts a new check, and this one reads the flag as it is
    // now.
    comb->SetActive(false);
    comb->SetActive(true);
    Step(1);
    EXPECT_FALSE(comb->ActiveSelf());
}

TEST_F(MetadataUnlockableTest, KeysOfTheTwoGatedKinds) {
    EXPECT_EQ(RatingUnlocks().Key(), "unlockable.flamethrower");
    EXPECT_EQ(CombUnlock().Key(), "unlockable.community");
}

}  // namespace
}  // namespace Game
