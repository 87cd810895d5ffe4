#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/analytics/AchievementsHub.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Game {

/// Watches the player's two hands for the tool-usage achievements: every spray colour switched on within one
/// customer (ACHIEVEMENT_19), every trimmer variant switched on within one customer (ACHIEVEMENT_18), and five
/// different tools let go within 5 seconds without switching any on (ACHIEVEMENT_20). A spray can or trimmer names
/// its variant after its kind: "SprayCan_DarkBlue", "Trimmer_V_15mm"; a tool's trigger listener is added once.
class UsageAchievements final : public engine::MonoBehaviour {
public:
    static constexpr const char* SprayCanKind = "SprayCan";
    static constexpr const char* TrimmerKind = "Trimmer";

    engine::Ref<Voq::Grabber> handR;
    engine::Ref<Voq::Grabber> handL;

    AchievementChecklist colorCheck = AchievementChecklist::Colors();
    AchievementChecklist trimmerCheck = AchievementChecklist::Trimmers();
    ToolReleaseWindow toolList;

    /// The variant id of a tool of this kind: what follows "<kind>_" in its name ("SprayCan_DarkBlue" gives
    /// "DarkBlue"); empty for another kind or a tool without a variant.
    static std::string VariantId(const std::string& objectName, const std::string& kind);

    /// After a hand's grab: a spray can or trimmer gets its trigger listener (once per tool).
    void CheckToolGrabbed(Voq::Grabbable* grabbable);
    /// On every release by either hand.
    void AddTool(Voq::Grabbable* grabbable);

    ENGINE_FIELDS(UsageAchievements, handR, handL)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine SetUp();
    void OnTriggerDown(Voq::Grabbable* grabbable, const std::string& kind);
    bool IsOwnHand(const Voq::Grabber* grabber) const;

    std::set<std::uint64_t> _subscribed;
    engine::ScopedSubscription _newCustomer;
    std::vector<std::pair<engine::Ref<Voq::Grabber>, engine::SubscriptionId>> _grabListeners, _releaseListeners;
    engine::Coroutine _setUp;
};

}  // namespace Game
