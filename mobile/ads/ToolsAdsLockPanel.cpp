/*
 * Ties one lock plate to the grabbing of a whole list of tools: the plate's lock and unlock events
 * switch the tools' grab components, its click asks for the advertisement, and each session start
 * locks it again.
 */
#include "mobile/ads/ToolsAdsLockPanel.h"

#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "engine/core/GameObject.h"
#include "mobile/ads/AdsLockPanel.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

void ToolsAdsLockPanel::OnStarted() {
    _lockPanel = GetComponent<AdsLockPanel>();
    if (AdsLockPanel* panel = _lockPanel.Get()) {
        panel->OnLock().AddListener([this] { OnLock(); });
        panel->OnUnlock().AddListener([this] { OnUnlock(); });
        panel->OnClicked().AddListener([this] {
            if (AdsLockPanel* p = _lockPanel.Get()) p->RequestUnlock(AdsPlacement, {});
        });
    }
    if (GameManager* manager = GameManager::Instance())
        _sessionStart = manager->GetGameToolsController().AfterStartGameSession().SubscribeScoped([this] {
            if (AdsLockPanel* p = _lockPanel.Get()) p->Lock();
        });
}

void ToolsAdsLockPanel::SetToolsGrabbable(bool isGrabbable) {
    // Empty references and tools without a Grabbable are passed over, so one such entry does not
    // stop the rest from being switched.
    for (const auto& ref : tools)
        if (GameTool* tool = ref.Get())
            if (auto* grabbable = tool->GetComponent<Voq::Grabbable>()) grabbable->SetEnabled(isGrabbable);
}

}  // namespace Game::Mobile
