/*
 * Boots a real session, adds a socket with the behaviour to it and fires the zone's events by hand
 * with made-up props. The behaviour sends what it noted on its next frame, so a Step has to come
 * between the events and the check of the lines. EquipLine turns the equip and unequip events into
 * short text for that check.
 */
#include "core/analytics/CharacterPropAnalyticsBehaviour.h"

#include <gtest/gtest.h>

#include "core/analytics/AnalyticsTestDoubles.h"
#include "core/analytics/AppAnalytics.h"
#include "core/session/GameManager.h"
#include "core/session/SessionFixture.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/SnapZone.h"

namespace Lumbrix::Analytics {
namespace {

using test::TestProp;

/// "equip_property Earring_2 new": the equip events with the prop and whether it replaced another.
std::optional<std::string> EquipLine(const std::string& name, const ParamList& parameters) {
    // The search also matches "unequip_property", which contains the shorter name.
    if (name.find("equip_property") == std::string::npos) return std::nullopt;
    std::string line = name;
    for (const Param* p : parameters) {
        if (p->Name == "property_id") line += " " + p->StringValue;
        // Unequip events carry no is_replace, so their line ends with the prop.
        if (p->Name == "is_replace") line += p->BoolValue ? " replace" : " new";
    }
    return line;
}

class CharacterPropAnalyticsTest : public Game::test::SessionFixture {
protected:
    void SetUp() override {
        auto& manager = Boot();
        manager.SetupNewGameSession();
        manager.StartGameSession(0.0f);
        Step(2);
        ASSERT_EQ(manager.CurrentState(), Game::GameManager::State::Session);
        AppAnalytics::ResetForTests();  // the boot installed the real back ends
        // The recorder comes into use when the first tracked event builds the hub again.
        AppAnalytics::SetBackendsForTests({backend});
        auto* socket = engine::GameObject::Create("GlassesSocket");
        // The zone is added before the behaviour, which looks for it once and remembers a miss.
        zone = socket->AddComponent<Voq::SnapZone>();
        socket->AddComponent<CharacterPropAnalyticsBehaviour>();
        Step();
    }
    Voq::Grabbable* Prop(Game::PropID id, bool everHeld) {
        auto* object = engine::GameObject::Create("Prop");
        object->AddComponent<TestProp>()->id = id;
        auto* grabbable = object->AddComponent<Voq::Grabbable>();
        // An empty list is enough, because the behaviour only tests the pointer for null.
        if (everHeld) grabbable->heldByGrabbers = std::make_unique<std::vector<engine::Ref<Voq::Grabber>>>();
        return grabbable;
    }

    std::shared_ptr<test::RecordingAnalytics> backend = std::make_shared<test::RecordingAnalytics>(EquipLine);
    Voq::SnapZone* zone = nullptr;
};

TEST_F(CharacterPropAnalyticsTest, ASwapInOneFrameIsAnUnequipThenAReplacingEquip) {
    zone->OnDetachEvent.Invoke(Prop(Game::PropID::Glasses_1, true));
    // No Step lies between the two calls, so both fall in the same frame and share one entry.
    zone->OnSnapEvent.Invoke(Prop(Game::PropID::Glasses_3, true));
    Step();
    EXPECT_EQ(backend->lines,
              (std::vector<std::string>{"unequip_property Glasses_1", "equip_property Glasses_3 replace"}));

    backend->lines.clear();
    // The earlier entry was sent and cleared, so this snap stands alone and counts as new.
    zone->OnSnapEvent.Invoke(Prop(Game::PropID::Earring_2, true));
    Step();
    EXPECT_EQ(backend->lines, (std::vector<std::string>{"equip_property Earring_2 new"}));
}

TEST_F(CharacterPropAnalyticsTest, APropSnappedAtSetUpOrOutsideTheSessionIsNotReported) {
    zone->OnSnapEvent.Invoke(Prop(Game::PropID::Glasses_2, false));  // never held
    Step();
    EXPECT_TRUE(backend->lines.empty());

    Game::GameManager::Instance()->SetCurrentState(Game::GameManager::State::Results);
    // A detach has no held check, so only the Results state can keep this one from being reported.
    zone->OnDetachEvent.Invoke(Prop(Game::PropID::Glasses_2, true));
    Step();
    EXPECT_TRUE(backend->lines.empty());
}

}  // namespace
}  // namespace Lumbrix::Analytics
