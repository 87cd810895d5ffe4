/*
 * Tests hand model selection end to end: a selector over two holders of three models each is
 * started, then driven by thumbstick clicks, direct calls and a switcher zone. After a change the
 * tests look at the chosen index and, where it matters, at the active models, the hand
 * controllers' animators and the UI pointer's place. The preferences key outlives a single test,
 * so the fixture deletes it before and after each one, and a test that needs a stored choice
 * writes it before building the selector.
 */
#include "vr_framework/hands/HandModelSelector.h"

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/hands/HandController.h"
#include "vr_framework/hands/HandModelSwitcher.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class HandModelSelectorTest : public GrabRigFixture {
protected:
    HandModelSelectorTest() { engine::PlayerPrefs::DeleteKey(HandModelSelector::kPrefsKey); }
    ~HandModelSelectorTest() override { engine::PlayerPrefs::DeleteKey(HandModelSelector::kPrefsKey); }

    /// A hand controller with a holder of models named names (each with an animator) under it.
    engine::Transform* MakeHolder(const char* hand, const std::vector<std::string>& names, HandController*& control) {
        auto* handObject = engine::GameObject::Create(hand);
        control = handObject->AddComponent<HandController>();
        auto* holder = engine::GameObject::Create("Holder", handObject->GetTransform())->GetTransform();
        for (const std::string& name : names) {
            auto* model = engine::GameObject::Create(name, holder);
            model->SetActive(false);  // authored hidden: the selector shows one
            // The animator sits on a child of the model, so a search of the model object alone
            // would not find it.
            engine::GameObject::Create("Armature", model->GetTransform())->AddComponent<engine::Animator>();
        }
        return holder;
    }
    /// The selector with a UI pointer among its children, over three model pairs.
    void MakeSelector(const std::vector<std::string>& names, bool fromPrefs) {
        // The fields set below must have their values before the selector starts, because its
        // first choice depends on them.
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Selector");
        selector = o->AddComponent<HandModelSelector>();
        selector->LeftHandGFXHolder = MakeHolder("LeftHand", names, left);
        selector->RightHandGFXHolder = MakeHolder("RightHand", names, right);
        selector->LoadHandSelectionFromPrefs = fromPrefs;
        pointer = engine::GameObject::Create("Pointer", o->GetTransform())->AddComponent<UIPointer>()->GetTransform();
        // A marker place that differs from both places the tests expect, so an untouched pointer
        // can be told from a moved one.
        pointer->SetLocalPosition(Vector3(1, 2, 3));
    }
    // True only when the model at index is active on both hands.
    bool Shown(HandModelSelector* s, int index) {
        return s->LeftHandGFXHolder->GetChild(index)->GetGameObject()->ActiveSelf() &&
               s->RightHandGFXHolder->GetChild(index)->GetGameObject()->ActiveSelf();
    }
    // One full click. The release gets its own frames so that the next call counts as a new push,
    // not as a button still held.
    void Press() {
        SetButton(ControllerHand::Right, "Primary2DAxisClick", true);
        Frames();
        SetButton(ControllerHand::Right, "Primary2DAxisClick", false);
        Frames();
    }

    HandModelSelector* selector = nullptr;
    HandController* left = nullptr;
    HandController* right = nullptr;
    engine::Transform* pointer = nullptr;
};

TEST_F(HandModelSelectorTest, TheButtonStepsThroughTheModelsWrapsAndRemembersTheChoice) {
    ConnectRig();
    // The stored 2 differs from the default model 1, so ignoring the preferences would fail the
    // checks below.
    engine::PlayerPrefs::SetInt(HandModelSelector::kPrefsKey, 2);
    MakeSelector({"AnimatedHands", "GloveHands", "Robot"}, true);
    Frames();
    EXPECT_EQ(selector->SelectedHandGFX(), 2);
    EXPECT_TRUE(Shown(selector, 2));
    EXPECT_FALSE(Shown(selector, 1));
    EXPECT_EQ(right->HandAnimator.Get(),
              selector->RightHandGFXHolder->GetChild(2)->GetGameObject()->GetComponentInChildren<engine::Animator>());
    EXPECT_EQ(pointer->LocalPosition(), Vector3(0.0392f, 0.0033f, 0.0988f));
    // Back to the marker before stepping: from index 2 of three models the next step wraps to 0,
    // which must leave the pointer where it is.
    pointer->SetLocalPosition(Vector3(1, 2, 3));
    Press();
    EXPECT_EQ(selector->SelectedHandGFX(), 0);
    EXPECT_TRUE(Shown(selector, 0));
    EXPECT_FALSE(Shown(selector, 2));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HandModelSelector::kPrefsKey), 0);
    EXPECT_EQ(pointer->LocalPosition(), Vector3(1, 2, 3)) << "index 0 without a pointer prefix leaves it alone";
    Press();
    EXPECT_EQ(selector->SelectedHandGFX(), 1);
    EXPECT_EQ(pointer->LocalPosition(), Vector3(0.0392f, 0.0033f, 0.0988f)) << "index 1: the hand-model place";
}

TEST_F(HandModelSelectorTest, StoredIndicesOutsideTheListsShowTheFirstModel) {
    // Three models allow indices 0 to 2. Both values must give 0, and 7 also tells this from other
    // treatments: wrapped it would be 1, clamped it would be 2.
    for (int stored : {-3, 7}) {
        engine::PlayerPrefs::SetInt(HandModelSelector::kPrefsKey, stored);
        MakeSelector({"A", "B", "C"}, true);
        Frames();
        EXPECT_EQ(selector->SelectedHandGFX(), 0) << stored;
        EXPECT_TRUE(Shown(selector, 0)) << stored;
        engine::Object::DestroyImmediate(selector->GetGameObject());
    }
}

TEST_F(HandModelSelectorTest, PhysicalModelsClearTheAnimatorsAndControllerModelsMoveThePointer) {
    // The odd casing of the middle name checks that the match on it ignores case.
    MakeSelector({"Animated", "pHySiCaL Hands", "ControllerReferences Quest"}, false);
    Frames();
    EXPECT_EQ(selector->SelectedHandGFX(), 1) << "the default model";
    EXPECT_EQ(left->HandAnimator.Get(), nullptr);
    EXPECT_EQ(right->HandAnimator.Get(), nullptr);
    selector->ChangeHandsModel(2, false);
    EXPECT_EQ(pointer->LocalPosition(), Vector3(0, 0, 0.0462f));
    EXPECT_NE(left->HandAnimator.Get(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(HandModelSelector::kPrefsKey), false);

    // A switcher zone: a collider without a grabber changes nothing, a hand selects its model.
    auto* zone = engine::GameObject::Create("Zone");
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    auto* switcher = zone->AddComponent<HandModelSwitcher>();
    // Index 0 is neither the default 1 nor the current 2, so reaching it proves that the zone made
    // the choice.
    switcher->HandModelId = 0;
    Frames();
    EXPECT_EQ(switcher->hms.Get(), selector);
    auto* stranger = engine::GameObject::Create("Ball")->AddComponent<engine::SphereCollider>();
    switcher->OnTriggerEnter(*stranger);
    EXPECT_EQ(selector->SelectedHandGFX(), 2);
    Grabber* hand = MakeHand(ControllerHand::Right, Vector3(5, 0, 0));
    switcher->OnTriggerEnter(*hand->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(selector->SelectedHandGFX(), 0);
}

}  // namespace
}  // namespace Voq::test
