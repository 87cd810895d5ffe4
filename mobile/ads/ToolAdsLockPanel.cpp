/*
 * Connects a tool to the lock panel on this object. After Init, SetLocked drives the panel, and
 * the panel's events come back here to show or hide the lock object and switch the tool's
 * grabbable. A click requests the advertisement, whose callback records the tool as claimed.
 */
#include "mobile/ads/ToolAdsLockPanel.h"

#include "core/session/GameManager.h"
#include "core/session/GameToolsUnlockController.h"
#include "engine/core/GameObject.h"
#include "mobile/ads/AdsLockPanel.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

// Call it once and before SetLocked: a second call would add the listeners again, and an earlier
// SetLocked would not reach the panel.
void ToolAdsLockPanel::Init(GameTool& parentTool) {
    _parentTool = &parentTool;
    _lockPanel = GetComponent<AdsLockPanel>();
    AdsLockPanel* panel = _lockPanel.Get();
    if (!panel) return;
    panel->OnFocusEnter().AddListener([this] { OnFocusEnter(); });
    panel->OnLock().AddListener([this] { OnLock(); });
    panel->OnUnlock().AddListener([this] { OnUnlock(); });
    panel->OnClicked().AddListener([this] { OnClicked(); });
}

bool ToolAdsLockPanel::IsLocked() const {
    const AdsLockPanel* panel = _lockPanel.Get();
    // The panel's state comes first because a reward can unlock it without passing through
    // SetLocked; the flag answers only when there is no panel.
    return panel ? panel->IsLocked() : _locked;
}

void ToolAdsLockPanel::SetLocked(bool isLocked) {
    _locked = isLocked;
    if (AdsLockPanel* panel = _lockPanel.Get()) isLocked ? panel->Lock() : panel->Unlock();
}

Voq::Grabbable* ToolAdsLockPanel::ToolGrabbable() {
    // The lookup happens once, and a missing grabbable is remembered as well.
    if (!_grabbableLooked) {
        _grabbableLooked = true;
        if (GameTool* tool = _parentTool.Get()) _grabbable = tool->GetComponent<Voq::Grabbable>();
    }
    return _grabbable.Get();
}

void ToolAdsLockPanel::OnLock() {
    GetGameObject()->SetActive(true);
    if (Voq::Grabbable* grabbable = ToolGrabbable()) grabbable->SetEnabled(false);
}

void ToolAdsLockPanel::OnUnlock() {
    GetGameObject()->SetActive(false);
    if (Voq::Grabbable* grabbable = ToolGrabbable()) grabbable->SetEnabled(true);
}

void ToolAdsLockPanel::OnFocusEnter() {
    if (!IsLocked()) return;
    // Repeats what OnLock did, in case the grabbable was enabled again in the meantime.
    if (Voq::Grabbable* grabbable = ToolGrabbable()) grabbable->SetEnabled(false);
}

void ToolAdsLockPanel::OnClicked() {
    AdsLockPanel* panel = _lockPanel.Get();
    if (!panel) return;
    engine::Ref<GameTool> tool = _parentTool;
    // Captures the tool's handle instead of this, so the claim does not depend on the lock
    // component still existing when the advertisement ends. The tool is stored before the update,
    // so that the update can take it into account.
    panel->RequestUnlock(AdsPlacement, [tool] {
        GameManager* manager = GameManager::Instance();
        GameToolsUnlockController* unlocks = manager ? manager->UnlockController().Value() : nullptr;
        if (!unlocks || !tool) return;
        unlocks->StoreClaimedTool(tool.Get());
        unlocks->UpdateToolsToUnlock();
    });
}

}  // namespace Game::Mobile
