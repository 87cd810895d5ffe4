// The rewarded-advertisement locks in the booted main scene: a focused lock clicks itself when its ring is full, the
// side button clicks it at once, and only a granted reward unlocks the shelf or the premium tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/GameManager.h"
#include "core/shell/LocalizeText.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSnapZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mobile/ads/AdsLockPanel.h"
#include "mobile/ads/AdsLockPanelText.h"
#include "mobile/ads/AdsLockRaycaster.h"
#include "mobile/ads/BaseShelfAdsLockPanel.h"
#include "mobile/ads/ShowAdsTimer.h"
#include "mobile/ads/ToolAdsLockPanel.h"
#include "mobile/ads/UnlockWithAdsButton.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUiComponents.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {
namespace {

// The advertisement tests start a phone session, call Stub and then Rig, and drive the locks by
// calling the trigger and click handlers directly. The fields record what the locks asked for and
// hold the unanswered advertisement.
class AdsLocksTest : public ::testing::Test, public test::PhoneSession {
protected:
    AdsLocksTest() { AddRegistration(RegisterMobileUiComponents); }
    ~AdsLocksTest() override {
        // The stubbed services capture this fixture and must not outlive it; the session stops
        // before they are reset.
        Stop();
        HudServices::Reset();
    }
    void Stub() {
        HudServices& s = HudServices::Current();
        // The placement is recorded even when the request is refused. Returning true keeps done in
        // pending, so the test itself decides when the advertisement ends and whether the reward
        // is granted.
        s.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            if (!adReady) return false;
            pending = std::move(done);
            return true;
        };
        s.showNoAdsToast = [this] { ++toasts; };
    }
    /// A lock plate with its ring, as the salon's are built.
    static AdsLockPanel* MakePlate(const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f, 0.2f, 0.02f));
        auto* panel = go->AddComponent<AdsLockPanel>();
        // The ring gets a child object of its own because ShowAdsTimer hides itself by
        // deactivating its object; on the plate's object it would hide the plate as well.
        panel->timer = engine::GameObject::Create("Ring", go->GetTransform())->AddComponent<ShowAdsTimer>();
        return panel;
    }
    static engine::Collider& ColliderOf(AdsLockPanel* panel) { return *panel->GetComponent<engine::Collider>(); }
    bool RingShown(AdsLockPanel* panel) const { return panel->timer->GetGameObject()->ActiveSelf(); }
    /// The stand slots of the salon (the glasses shelf of these tests).
    static std::vector<PropSlot*> StandSlots() {
        return engine::GameObject::Find("PropStands")->GetComponentsInChildren<PropSlot>(false);
    }
    // One enabled prop is enough for true. An expected false therefore covers every held prop on
    // the stands, while an expected true only says that at least one can be taken.
    static bool AnyStandPropGrabbable() {
        for (PropSlot* slot : StandSlots())
            if (Voq::Grabbable* held = slot->SnapZone()->HeldItem.Get(); held && held->Enabled()) return true;
        return false;
    }
    void Rig(const test::PhoneRig& rig) {
        raycaster = engine::GameObject::Create("AdsLockFocus", rig.grabber->GetTransform())
                            ->AddComponent<AdsLockRaycaster>();
        // This link is what OfPhoneGrabber follows to find the raycaster.
        rig.grabber->adsLockRaycaster = raycaster;
        engine::GameObject* b = engine::GameObject::Create("UnlockWithAdsButton");
        sideButton = b->AddComponent<UnlockWithAdsButton>();
        sideButton->button = b->AddComponent<engine::Button>();
    }

    AdsLockRaycaster* raycaster = nullptr;
    UnlockWithAdsButton* sideButton = nullptr;
    std::vector<std::string> requests;
    // The completion of the last accepted request; the test calls it with true for a granted
    // reward and false for none.
    std::function<void(bool)> pending;
    bool adReady = true;
    int toasts = 0;
};

// Takes one shelf through its whole cycle: open in the lobby, locked for a customer, focus given
// up early, focus held to the end, reward refused, reward granted, and a prop put back after
// locking again.
TEST_F(AdsLocksTest, AShelfLockedForANewCustomerClicksItselfAfterThreeSecondsOfFocusAndAGrantedRewardOpensIt) {
    test::PhoneRig rig = StartPhoneLobby();
    Stub();
    Rig(rig);
    AdsLockPanel* plate = MakePlate("GlassesLock", rig.InView(0.0f));
    // Sits on the plate's own object because the shelf looks up its AdsLockPanel there. The slots
    // container is set before the first step, as OnStarted collects the slots only once.
    auto* shelf = plate->GetGameObject()->AddComponent<GlassesAdsLockPanel>();
    shelf->slotsContainer = engine::GameObject::Find("PropStands");
    Step(3);
    GameManager& manager = *GameManager::Instance();
    EXPECT_FALSE(plate->IsLocked()) << "the lobby locks nothing";
    // The new session brings the new-customer state, on which the shelf locks its plate.
    manager.SetupNewGameSession();
    Step();
    ASSERT_TRUE(plate->IsLocked()) << "locked for the new customer";
    EXPECT_TRUE(plate->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(AnyStandPropGrabbable());
    EXPECT_FALSE(sideButton->IsActive());

    // Focused for 2 s, then left: the ring stops and hides, nothing is requested.
    raycaster->OnTriggerEnter(ColliderOf(plate));
    EXPECT_TRUE(plate->IsFocused());
    EXPECT_TRUE(RingShown(plate));
    EXPECT_TRUE(sideButton->IsActive()) << "a focused lock shows the side button";
    // Two seconds stay below the three the ring needs. With the two seconds after the exit, four
    // have passed, so a ring that had kept running unseen would have made its request by then.
    StepSeconds(2.0f);
    raycaster->OnTriggerExit(ColliderOf(plate));
    EXPECT_FALSE(RingShown(plate));
    EXPECT_FALSE(sideButton->IsActive());
    StepSeconds(2.0f);
    EXPECT_TRUE(requests.empty());

    // Focused for 3 s: one request.
    raycaster->OnTriggerEnter(ColliderOf(plate));
    // The extra 0.2 s lets the three-second ring finish within the steps.
    StepSeconds(3.2f);
    ASSERT_EQ(requests, std::vector<std::string>{"rewarded.rewarded_unlocked"});
    EXPECT_FALSE(RingShown(plate)) << "the click stops the ring";
    StepSeconds(3.2f);
    EXPECT_EQ(requests.size(), 1u) << "the ring does not start again by itself";

    // A reward not granted changes nothing; a granted one opens the shelf.
    auto first = std::move(pending);
    // Answers the first request only; the next click stores a callback of its own in pending.
    first(false);
    EXPECT_TRUE(plate->IsLocked());
    EXPECT_FALSE(AnyStandPropGrabbable());
    // Works without a new trigger enter, because the refused reward left the plate locked and
    // focused.
    sideButton->HandleClick();
    ASSERT_EQ(requests.size(), 2u) << "the side button asks again";
    pending(true);
    EXPECT_FALSE(plate->IsLocked());
    EXPECT_FALSE(plate->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(AnyStandPropGrabbable());
    EXPECT_FALSE(raycaster->IsFocusedOnAdsLockPanel()) << "dropped from the focus";
    EXPECT_FALSE(sideButton->IsActive());

    // Put back into a slot of a locked shelf, a prop cannot be taken.
    plate->Lock();
    PropSlot* slot = StandSlots().front();
    Voq::Grabbable* prop = slot->SnapZone()->HeldItem.Get();
    ASSERT_TRUE(prop);
    // The release has to make the prop grabbable again first. Otherwise the last check would pass
    // on the state left by Lock and would not show that the shelf's snap listener disabled the
    // prop on its return.
    slot->SnapZone()->ReleaseAll();
    EXPECT_TRUE(prop->Enabled());
    slot->ForceShowChild();
    EXPECT_FALSE(prop->Enabled());
}

// Covers the one-lock-at-a-time rule, the side button's dependence on a free hand, and the silent
// loss of focus at the results.
TEST_F(AdsLocksTest, MovingOntoASecondLockUnfocusesTheFirstAndTheSideButtonHidesWhileAPropIsHeld) {
    test::PhoneRig rig = StartPhoneSession();
    Stub();
    Rig(rig);
    AdsLockPanel* a = MakePlate("LockA", rig.InView(-0.3f));
    AdsLockPanel* b = MakePlate("LockB", rig.InView(0.3f));
    Step(2);
    a->Lock();
    b->Lock();
    raycaster->OnTriggerEnter(ColliderOf(a));
    StepSeconds(1.0f);
    // No exit from the first lock comes before this enter, so the raycaster itself has to take the
    // focus away from it.
    raycaster->OnTriggerEnter(ColliderOf(b));
    EXPECT_FALSE(a->IsFocused());
    EXPECT_FALSE(RingShown(a));
    EXPECT_TRUE(b->IsFocused());
    int clicksA = 0, clicksB = 0;
    a->OnClicked().AddListener([&] { ++clicksA; });
    b->OnClicked().AddListener([&] { ++clicksB; });
    // By now 4.2 s have passed since the first lock was focused and 3.2 s since the second. Both
    // exceed a ring's 3 s, so a first ring that was only hidden would have clicked.
    StepSeconds(3.2f);
    EXPECT_EQ(clicksA, 0) << "the first ring was stopped";
    EXPECT_EQ(clicksB, 1) << "the second clicks itself after its own 3 s";

    // The side button clicks at once; hidden while a prop is held, even with a focused lock.
    raycaster->OnTriggerExit(ColliderOf(b));
    raycaster->OnTriggerEnter(ColliderOf(a));
    ASSERT_TRUE(sideButton->IsActive());
    sideButton->HandleClick();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(RingShown(a));
    PropSlot* stand = StandSlots().front();
    rig.grabber->TryToGrab(stand->SnapZone()->HeldItem.Get());
    ASSERT_TRUE(rig.props->Hold());
    // The lock keeps its focus while the prop is held, which is why the release below brings the
    // button back without another trigger enter.
    EXPECT_FALSE(sideButton->IsActive());
    rig.grabber->TryToRelease(true);
    EXPECT_TRUE(sideButton->IsActive());

    // The results drop the focus without a notification.
    int changes = 0;
    // Subscribed after the focusing above, so only events from the state change are counted.
    // Declared after changes, so the subscription ends before the counter it refers to.
    auto sub = raycaster->OnFocusLockChanged().SubscribeScoped([&] { ++changes; });
    GameManager::Instance()->SetCurrentState(GameManager::State::Results);
    EXPECT_FALSE(raycaster->IsFocusedOnAdsLockPanel());
    EXPECT_FALSE(a->IsFocused());
    EXPECT_EQ(changes, 0);
}

// Asks twice for the same tool, first with no advertisement available and then with one that
// grants the reward, to show that a refusal keeps both the lock and the focus.
TEST_F(AdsLocksTest, APremiumToolStaysLockedWithoutAnAdvertisementAndOpensWhenTheRewardIsGranted) {
    test::PhoneRig rig = StartPhoneSession();
    Stub();
    Rig(rig);
    auto* tool = test::PhoneRig::MakeTool<MobileActiveTool>("PremiumTool", rig.InView(0.0f));
    auto* game = tool->GetComponent<GameTool>();
    // Init needs a GameTool; one is added only when the tool from the rig comes without it.
    if (!game) {
        game = tool->GetGameObject()->AddComponent<GameTool>();
        game->toolType = ToolType::Scissors;
    }
    engine::GameObject* lockObject = tool->GetTransform()->Find("LockPanel")->GetGameObject();
    // Removed immediately, so that a later lookup cannot find the earlier lock component beside
    // the one added below.
    engine::Object::DestroyImmediate(lockObject->GetComponent<ToolAdsLockPanel>());
    lockObject->AddComponent<engine::BoxCollider>();
    AdsLockPanel* plate = lockObject->AddComponent<AdsLockPanel>();
    auto* lock = lockObject->AddComponent<ToolAdsLockPanel>();
    // Must follow the adding of AdsLockPanel: Init looks it up on this object and hooks its
    // events. Without it SetLocked would only change a flag, and the grabbable would stay as it
    // was.
    lock->Init(*game);
    game->SetAdsLockPanel(lock);
    Step(2);
    auto* grabbable = tool->GetComponent<Voq::Grabbable>();

    lock->SetLocked(true);
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(lockObject->ActiveSelf());
    EXPECT_FALSE(grabbable->Enabled());
    EXPECT_FALSE(rig.grabber->TryToGrab(tool)) << "a locked tool is not taken";

    // The refused request leaves pending empty, so the later check of pending shows that the
    // second request was the accepted one.
    adReady = false;
    raycaster->OnTriggerEnter(ColliderOf(plate));
    sideButton->HandleClick();
    EXPECT_EQ(requests, std::vector<std::string>{"rewarded.premium_unlocked"});
    EXPECT_EQ(toasts, 1) << "no advertisement: the no-advertisement view";
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(plate->IsFocused()) << "still focused, so the side button can ask again";

    adReady = true;
    sideButton->HandleClick();
    ASSERT_TRUE(pending);
    pending(true);
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_FALSE(lockObject->ActiveSelf());
    EXPECT_TRUE(grabbable->Enabled());
    EXPECT_FALSE(raycaster->IsFocusedOnAdsLockPanel());
}

// Uses a real LocalizeText and lets the label's own coroutine do the removal.
TEST_F(AdsLocksTest, AnEmptyLocalisedLabelRemovesItsObjectsOnceLocalised) {
    StartPhoneLobby();
    // Forces the ready check to true so that localisation can complete in the test. The override
    // is static and would reach later tests, hence the reset at the end.
    LocalizeText::SetClientReadyCheckForTests([] { return true; });
    engine::GameObject* label = engine::GameObject::Create("Label");
    engine::GameObject* icon = engine::GameObject::Create("Icon", label->GetTransform());
    label->AddComponent<engine::Text>();
    auto* localize = label->AddComponent<LocalizeText>();
    // A key without a translation is expected to leave the text empty, which is the case that
    // removes the objects.
    localize->l10nKey = "no.such.key";
    auto* text = label->AddComponent<AdsLockPanelText>();
    text->localize = localize;
    // The list includes the label itself, the object that carries the component under test.
    text->textObjects = {engine::Ref<engine::GameObject>(icon), engine::Ref<engine::GameObject>(label)};
    // Turns false once the icon is destroyed, whereas the plain pointer could no longer be used to
    // ask.
    engine::Ref<engine::GameObject> iconRef(icon);
    StepUntil([&] { return !iconRef; }, 60);
    EXPECT_FALSE(iconRef) << "an empty label leaves nothing behind";
    LocalizeText::SetClientReadyCheckForTests({});
}

}  // namespace
}  // namespace Game::Mobile
