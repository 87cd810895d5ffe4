/*
 * Exercises CharacterBase through its sitting and standing customers, with fake prop slots and a
 * recording dread rig attached as child objects. The slots have to be attached before Initialize,
 * which collects them once. The tests then load looks or move props and compare what the fakes
 * recorded.
 */
#include "core/customers/CharacterBase.h"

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

// A prop slot that shows whatever it is given and remembers its group, name and game-ready call.
class FakeSlot final : public engine::MonoBehaviour, public ICharacterPropSlot {
public:
    int kind = 0;
    int group = 0;
    std::string prefix;
    PropID held = PropID::None;
    bool ready = false;
    void SetPropGroup(int g) override { group = g; }
    void InitSlot(const std::string& namePrefix) override { prefix = namePrefix; }
    // Ignores the exclusive flag and keeps the mask unfiltered, so a test can compare held with
    // exactly what was passed in.
    void ShowSlotProps(PropID props, bool) override { held = props; }
    PropID HeldProps() const override { return held; }
    int SlotKind() const override { return kind; }
    void OnSlotGameReady() override { ready = true; }
};

class CharacterBaseTest : public engine::test::EngineFixture {
protected:
    template <class T>
    T* MakeCustomer(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Has to be called before the customer's Initialize, as slots added afterwards are not
    // collected. The kind is what TransferProps later matches on.
    static FakeSlot* AddSlot(CharacterBase* customer, int kind, bool active = true) {
        auto* go = engine::GameObject::Create("Slot", customer->GetTransform());
        go->SetActive(active);
        auto* slot = go->AddComponent<FakeSlot>();
        slot->kind = kind;
        return slot;
    }
    static test::RecordingDreadCharacter* AddDreadRig(CharacterBase* customer) {
        // The flag is true by default and would make SetUpDreads return before it reaches the rig.
        customer->hasNoDreadSetup = false;
        return engine::GameObject::Create("Dreads", customer->GetTransform())
                ->AddComponent<test::RecordingDreadCharacter>();
    }
    // Builds a scenario whose result has either a set of two stems or no set at all; in the second
    // case SetUpDreads receives null.
    static Scenario ScenarioWithStartingDreads(bool withDreads) {
        Scenario scenario;
        auto result = std::make_shared<CharacterResult>();
        if (withDreads) {
            result->startingLook.dreads = std::make_shared<DreadSetDataAsset>();
            result->startingLook.dreads->data.dreadStems.resize(2);
        }
        scenario.SetExpectedResult(result);
        return scenario;
    }
};

TEST_F(CharacterBaseTest, PropSlotsTakeTheGroupAndMoveAcrossBySlotKind) {
    auto* sitting = MakeCustomer<SittingCharacter>("Alex_Sitting");
    auto* standing = MakeCustomer<StandingCharacter>("Alex_Standing");
    FakeSlot* ear = AddSlot(sitting, 1);
    FakeSlot* eyes = AddSlot(sitting, 2, false);  // inactive slots count too
    // The standing slots are created in the opposite order of kinds, so matching them by position
    // instead of by kind would swap the earring and the glasses.
    FakeSlot* standingEyes = AddSlot(standing, 2);
    FakeSlot* standingEar = AddSlot(standing, 1);
    // Shares its kind with standingEar and is destroyed after Initialize, which leaves a dead
    // entry among the three collected slots.
    FakeSlot* gone = AddSlot(standing, 1);
    sitting->Initialize();
    standing->Initialize();
    EXPECT_EQ(ear->group, 1);
    EXPECT_EQ(eyes->prefix, "Alex_Sitting");
    EXPECT_EQ(standingEyes->group, 2);
    EXPECT_EQ(sitting->PropSlots().size(), 2u);

    // Written straight into the slots, bypassing ShowProps, so the transfer can only succeed by
    // asking each source slot what it holds.
    ear->held = PropID::Earring_1;
    eyes->held = PropID::Glasses_1;
    engine::Object::DestroyImmediate(gone->GetGameObject());
    standing->TransferPropsFrom(*sitting);
    EXPECT_EQ(standingEar->held, PropID::Earring_1);
    EXPECT_EQ(standingEyes->held, PropID::Glasses_1);
    EXPECT_EQ(standing->PropSlots().size(), 2u) << "a destroyed slot is skipped";

    // Only the sitting customer is told, which shows that the call stays within one customer's
    // slots.
    sitting->OnGameReady();
    EXPECT_TRUE(ear->ready && eyes->ready);
    EXPECT_FALSE(standingEar->ready);
}

TEST_F(CharacterBaseTest, DreadsOfALookAreAPreviewOrLiveAndNoneRemovesBothForms) {
    struct Case {
        bool withDreads, preferPreview, editor;
        Calls calls;
    };
    // The expected order matters: the form that is not wanted is removed first, then the wanted
    // one is created, or removed too when there is no set. The third and fourth cases show that
    // either flag alone is enough for a preview. No head hair is assigned, so the hair-clearing
    // step is not reached.
    const Case cases[] = {
            {false, true, false, {"RemoveDreads", "RemovePreview"}},
            {false, false, false, {"RemovePreview", "RemoveDreads"}},
            {true, true, false, {"RemoveDreads", "InitPreview"}},
            {true, false, true, {"RemoveDreads", "InitPreview"}},
            {true, false, false, {"RemovePreview", "CreateDreads"}},
    };
    for (const Case& c : cases) {
        // A new customer and rig for each case, so the recorded calls start out empty.
        auto* customer = MakeCustomer<StandingCharacter>("Customer");
        test::RecordingDreadCharacter* rig = AddDreadRig(customer);
        customer->Initialize();
        const Scenario scenario = ScenarioWithStartingDreads(c.withDreads);
        customer->LoadFromStartingLook(scenario, c.editor, c.preferPreview, false);
        EXPECT_EQ(rig->calls, c.calls) << c.withDreads << c.preferPreview << c.editor;
        if (c.withDreads && (c.preferPreview || c.editor)) {
            // Compares addresses: the rig must be handed the scenario's own dread set, not a copy
            // of it.
            EXPECT_EQ(rig->preview, &scenario.ExpectedResult()->startingLook.dreads->data);
        }
        engine::Object::DestroyImmediate(customer->GetGameObject());
    }
}

TEST_F(CharacterBaseTest, ACustomerWithoutADreadRigSkipsDreadsOnlyWhenItSaysSo) {
    auto* customer = MakeCustomer<SittingCharacter>("Mia_Sitting");
    customer->Initialize();
    const Scenario scenario = ScenarioWithStartingDreads(true);
    // The look does contain dreads, yet the default hasNoDreadSetup skips them before a rig is
    // searched for.
    EXPECT_NO_THROW(customer->LoadFromStartingLook(scenario, false, false, true));
    // Only the flag changes, so the same load now asks for a rig and throws with the customer's
    // object name in the message.
    customer->hasNoDreadSetup = false;
    try {
        customer->LoadFromStartingLook(scenario, false, false, true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The Mia_Sitting character has no DreadCharacter object. Forgot to set it up?");
    }
}

}  // namespace
}  // namespace Game
