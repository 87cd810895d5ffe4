/*
 * Checks the order in which a toggle raises its events, and that the on or off event follows the
 * value the subclass really holds. The fixture makes each of the six events append its name to one
 * shared list, so a test can compare a whole sequence.
 */
#include "vr_menus/widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "testing/EngineFixture.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {
namespace {

/// A toggle over a plain flag; `refuseOff` makes its setter keep the value on.
class FlagToggle : public ToggleButton {
public:
    bool value = false;
    bool refuseOff = false;
    bool IsOn() const override { return value; }
    void SetIsOn(bool v) override {
        if (!v && refuseOff) return;
        value = v;
    }
};

class ToggleButtonTest : public engine::test::EngineFixture {
protected:
    FlagToggle* Make(bool on, bool refuseOff = false) {
        // The scope holds back enabling until Make returns, so the value and listeners set below
        // are in place when OnEnabled runs. Without it the first "on" and "enabled" would go
        // unrecorded.
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Toggle");
        pointer = go->AddComponent<Voq::PointerEvents>();
        auto* toggle = go->AddComponent<FlagToggle>();
        toggle->value = on;
        toggle->refuseOff = refuseOff;
        Record(toggle->events.onEnabled, "enabled");
        Record(toggle->events.onClick, "click");
        Record(toggle->events.onSetOn, "on");
        Record(toggle->events.onSetOff, "off");
        Record(toggle->events.onHoverEnter, "enter");
        Record(toggle->events.onHoverExit, "exit");
        return toggle;
    }
    void Record(engine::SerializedEvent<>& e, std::string name) {
        // The name is captured by copy because the parameter is gone by the time the event fires.
        e.AddListener([this, name] { fired.push_back(name); });
    }

    Voq::PointerEvents* pointer = nullptr;
    engine::PointerEventData data;
    std::vector<std::string> fired;
};

TEST_F(ToggleButtonTest, EnablingShowsTheSettingThenRaisesEnabled) {
    FlagToggle* toggle = Make(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"on", "enabled"}));
    fired.clear();
    // Writing the field raises no event; the toggle reads the new value when it is enabled again.
    toggle->value = false;
    toggle->GetGameObject()->SetActive(false);
    toggle->GetGameObject()->SetActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"off", "enabled"}));
}

TEST_F(ToggleButtonTest, AClickChangesTheValueBeforeRaisingClick) {
    FlagToggle* toggle = Make(true);
    // Lets OnStarted hook the pointer; a click before that would reach no listener.
    Step();
    fired.clear();
    pointer->OnPointerClick(data);
    EXPECT_FALSE(toggle->value);
    EXPECT_EQ(fired, (std::vector<std::string>{"off", "click"}));
    pointer->OnPointerEnter(data);
    pointer->OnPointerExit(data);
    EXPECT_EQ(fired, (std::vector<std::string>{"off", "click", "enter", "exit"}));
}

TEST_F(ToggleButtonTest, ARefusingSetterRaisesTheEventOfTheValueThatHolds) {
    FlagToggle* toggle = Make(true, true);
    Step();
    fired.clear();
    pointer->OnPointerClick(data);
    // The setter returned early, so the value read back is still true and "on" is raised again.
    EXPECT_TRUE(toggle->value);
    EXPECT_EQ(fired, (std::vector<std::string>{"on", "click"}));
}

TEST_F(ToggleButtonTest, AToggleWithoutPointerEventsFailsToStartAndIsReported) {
    auto* go = engine::GameObject::Create("Bare");
    go->AddComponent<FlagToggle>();
    Step();
    // The exception from OnStarted does not reach the test; its text is looked for in the log.
    EXPECT_TRUE(Logs().Contains("has no PointerEvents"));
}

}  // namespace
}  // namespace Game
