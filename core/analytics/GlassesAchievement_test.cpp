/*
 * Drives the glasses and earring achievements through real snap zones and checks which unlock
 * calls reach a recording back end. Items are placed by writing HeldItem directly; the glasses
 * watcher then needs a Step to notice them, whereas the earring watcher is triggered by a change
 * of game state. Both tests read the same kind of call list, so an unlock that comes too early
 * shows up as a non-empty or longer list.
 */
#include "core/analytics/GlassesAchievement.h"

#include <gtest/gtest.h>

#include "core/analytics/AnalyticsTestDoubles.h"
#include "core/analytics/EarringAchievements.h"
#include "core/session/GameManager.h"
#include "core/session/SessionFixture.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {
namespace {

struct RecordingImpl final : AchievementsImpl {
    std::vector<std::string> calls;
    void UnlockAchievement(const AchievementItem& item) override {
        calls.push_back("unlock " + item.AchievementAPIName());
    }
    // Progress reports are dropped, so the call list holds unlocks alone and can be compared
    // exactly.
    void AddAchievementProgress(const AchievementItem&, std::uint64_t) override {}
};

using Lumbrix::Analytics::test::TestProp;

Voq::Grabbable* MakeProp(PropID id) {
    auto* object = engine::GameObject::Create("Prop");
    object->AddComponent<TestProp>()->id = id;
    return object->AddComponent<Voq::Grabbable>();
}

class GlassesAchievementTest : public engine::test::EngineFixture {
protected:
    // The recorder can be handed over here because members are initialised before the constructor
    // body runs, although impl is declared below.
    GlassesAchievementTest() { AchievementsHub::SetUpForTests(impl); }
    std::shared_ptr<RecordingImpl> impl = std::make_shared<RecordingImpl>();
};

TEST_F(GlassesAchievementTest, EveryPairOnceEarnsTheSetAndTheBellWithTheFifthPairEarnsTheRave) {
    auto* socketObject = engine::GameObject::Create("GlassesSocket");
    auto* socket = socketObject->AddComponent<Voq::SnapZone>();
    auto* watcher = socketObject->AddComponent<GlassesAchievement>();
    // Lets the watcher start and cache its socket; before that its physics step sees no held item.
    Step();
    const auto put = [&](PropID id) {
        // A new object is made even for a repeated pair, so the watcher's same-object check lets
        // it through and the checklist itself has to ignore the repeat.
        socket->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(id));
        Step();
    };
    // PropID values are single bits: bit 0 to 10 gives 1, 2, 4 up to 1024, eleven pairs, which
    // leaves the set one short.
    for (int bit = 0; bit < 11; ++bit) put(static_cast<PropID>(1 << bit));
    put(PropID::Glasses_3);  // the same pair again
    EXPECT_TRUE(impl->calls.empty());
    put(PropID::Glasses_12);
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"unlock ACHIEVEMENT_12"}));

    // No Step follows, because the rave check reads the socket at the moment of the call and not
    // the object last seen by the physics step.
    socket->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(PropID::Glasses_12));
    watcher->CheckForRaveAchievement();
    EXPECT_EQ(impl->calls.size(), 1u) << "Glasses_12 are on, not Glasses_5";
    socket->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(PropID::Glasses_5));
    watcher->CheckForRaveAchievement();
    EXPECT_EQ(impl->calls.back(), "unlock ACHIEVEMENT_16");
}

class EarringAchievementsTest : public test::SessionFixture {};

TEST_F(EarringAchievementsTest, ResultsWithTheSameEarringInBothEarsEarnTheSymmetry) {
    auto& manager = Boot();
    auto impl = std::make_shared<RecordingImpl>();
    AchievementsHub::SetUpForTests(impl);
    auto* left = engine::GameObject::Create("LeftEar")->AddComponent<Voq::SnapZone>();
    auto* right = engine::GameObject::Create("RightEar")->AddComponent<Voq::SnapZone>();
    auto* watcher = engine::GameObject::Create("Earrings")->AddComponent<EarringAchievements>();
    watcher->zoneLeft = engine::Ref<Voq::SnapZone>(left);
    watcher->zoneRight = engine::Ref<Voq::SnapZone>(right);
    Step();

    left->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(PropID::Earring_2));
    right->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(PropID::Earring_4));
    manager.SetCurrentState(GameManager::State::Results);
    EXPECT_TRUE(impl->calls.empty());
    // Leaving Results first makes the later call a fresh entry into that state, now with matching
    // earrings.
    manager.SetCurrentState(GameManager::State::Lobby);
    right->HeldItem = engine::Ref<Voq::Grabbable>(MakeProp(PropID::Earring_2));
    EXPECT_TRUE(impl->calls.empty()) << "only the results count";
    manager.SetCurrentState(GameManager::State::Results);
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"unlock ACHIEVEMENT_13"}));
}

}  // namespace
}  // namespace Game
