#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game {
class GameTool;
}

namespace Game::Mobile {

class AdsLockPanel;

/// The tools shelf locked behind a rewarded advertisement at every session start: its tools cannot be taken
/// while locked.
class ToolsAdsLockPanel final : public engine::MonoBehaviour {
public:
    static constexpr const char* AdsPlacement = "rewarded.rewarded_unlocked";

    std::vector<engine::Ref<GameTool>> tools;

    AdsLockPanel* LockPanel() const { return _lockPanel.Get(); }

    void OnStarted() override;
    void OnLock() { SetToolsGrabbable(false); }
    void OnUnlock() { SetToolsGrabbable(true); }

    ENGINE_FIELDS(ToolsAdsLockPanel, tools)

private:
    void SetToolsGrabbable(bool isGrabbable);

    engine::Ref<AdsLockPanel> _lockPanel;
    engine::ScopedSubscription _sessionStart;
};

}  // namespace Game::Mobile
