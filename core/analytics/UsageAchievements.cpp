/*
 * Follows the tools in the player's two hands and feeds three achievement trackers. A setup
 * coroutine waits until achievements are ready, then listens to the game state and to both hands.
 * A grab puts a trigger listener on the tool, a trigger press marks the tool's variant in a
 * checklist, and a release goes to the release window. Entering the NewCustomer state clears both
 * checklists, and destruction removes the hand listeners.
 */
#include "core/analytics/UsageAchievements.h"

#include "core/session/GameManager.h"
#include "core/shell/Achievements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

// The prefix is looked for anywhere in the name and cut once, so later underscores stay:
// "Trimmer_V_15mm" gives "V_15mm", while plain "Trimmer" gives an empty id.
std::string UsageAchievements::VariantId(const std::string& objectName, const std::string& kind) {
    const std::string prefix = kind + "_";
    const auto at = objectName.find(prefix);
    return at == std::string::npos ? std::string() : objectName.substr(at + prefix.size());
}

void UsageAchievements::OnStarted() { _setUp = StartCoroutine(SetUp()); }

engine::Routine UsageAchievements::SetUp() {
    while (!Achievements::IsReady()) co_await engine::Wait::NextFrame();
    if (GameManager* manager = GameManager::Instance())
        _newCustomer = manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State state) {
            if (state != GameManager::State::NewCustomer) return;
            colorCheck.Clear();
            trimmerCheck.Clear();
        });
    engine::Ref<UsageAchievements> self(this);
    // Read once at setup: if neither achievement can still be earned, the hands get no grab
    // listener. The release listeners below are added either way.
    const bool colours = AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_19);
    const bool trimmers = AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_18);
    for (const auto& hand : {handR, handL}) {
        Voq::Grabber* grabber = hand.Get();
        if (!grabber || (!colours && !trimmers)) continue;
        _grabListeners.emplace_back(hand, grabber->onAfterGrabEvent.AddListener([self](Voq::Grabbable* g) {
            if (UsageAchievements* usage = self.Get()) usage->CheckToolGrabbed(g);
        }));
    }
    for (const auto& hand : {handL, handR}) {
        if (Voq::Grabber* grabber = hand.Get())
            _releaseListeners.emplace_back(hand, grabber->onReleaseEvent.AddListener([self](Voq::Grabbable* g) {
                if (UsageAchievements* usage = self.Get()) usage->AddTool(g);
            }));
    }
}

void UsageAchievements::OnDestroyed() {
    for (auto* listeners : {&_grabListeners, &_releaseListeners}) {
        // An id belongs to the event that issued it, so the list being walked decides which event
        // it is removed from. A hand that no longer exists is skipped.
        for (auto& [hand, id] : *listeners) {
            if (Voq::Grabber* grabber = hand.Get())
                (listeners == &_grabListeners ? grabber->onAfterGrabEvent : grabber->onReleaseEvent).RemoveListener(id);
        }
        listeners->clear();
    }
}

void UsageAchievements::CheckToolGrabbed(Voq::Grabbable* grabbable) {
    if (!grabbable) return;
    const std::string& name = grabbable->GetGameObject()->Name();
    const char* kind = nullptr;
    // Asked again at each grab, so a tool first taken after its achievement is earned gets no
    // listener.
    if (name.find(SprayCanKind) != std::string::npos && AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_19))
        kind = SprayCanKind;
    else if (name.find(TrimmerKind) != std::string::npos && AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_18))
        kind = TrimmerKind;
    auto* events = grabbable->GetComponent<Voq::GrabbableSceneEvents>();
    // The insert is tested last, so a tool turned away for its kind or for lacking the events
    // component is not recorded and can be tried again at a later grab.
    if (!kind || !events || !_subscribed.insert(grabbable->GetInstanceID()).second) return;
    engine::Ref<UsageAchievements> self(this);
    engine::Ref<Voq::Grabbable> tool(grabbable);
    const std::string k = kind;
    events->onTriggerDown.AddListener([self, tool, k] {
        UsageAchievements* usage = self.Get();
        if (usage && tool) usage->OnTriggerDown(tool.Get(), k);
    });
}

bool UsageAchievements::IsOwnHand(const Voq::Grabber* grabber) const {
    // The null test comes first because an unset hand would otherwise equal a null grabber.
    return grabber && (grabber == handR.Get() || grabber == handL.Get());
}

void UsageAchievements::OnTriggerDown(Voq::Grabbable* grabbable, const std::string& kind) {
    // The hand that holds the tool now, whichever took it first: the listener is added once per tool.
    if (!grabbable->BeingHeld || !IsOwnHand(grabbable->GetPrimaryGrabber())) return;
    const std::string id = VariantId(grabbable->GetGameObject()->Name(), kind);
    (kind == SprayCanKind ? colorCheck : trimmerCheck).Use(id);
}

void UsageAchievements::AddTool(Voq::Grabbable* grabbable) {
    if (!grabbable) return;
    // Tools reach the window by name alone, so two objects with the same name cannot be told apart
    // there.
    toolList.OnToolReleased(grabbable->GetGameObject()->Name(), grabbable->WasTriggeredSinceGrab(),
                            engine::Time::Now());
}

}  // namespace Game
