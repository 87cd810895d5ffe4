/*
 * Turns trigger contacts into lock focus. Entering a lock's collider unfocuses what was held
 * before, then stores and focuses the new panel; leaving it takes the panel out again, and both
 * raise the change event. Clicks go to the last entry of that same list. After the game manager is
 * ready, the results state empties the list.
 */
#include "mobile/ads/AdsLockRaycaster.h"

#include <algorithm>

#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "mobile/ads/AdsLockPanel.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/MobileGrabber.h"

namespace Game::Mobile {

bool AdsLockRaycaster::CanFocus() {
    return !MobileController::RotateCameraTutorialActive() && !MobileController::PickToolTutorialActive();
}

AdsLockRaycaster* AdsLockRaycaster::OfPhoneGrabber() {
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    const MobileGrabber* grabber = player ? player->GetMobileGrabber() : nullptr;
    return grabber ? grabber->adsLockRaycaster.Get() : nullptr;
}

void AdsLockRaycaster::OnStarted() {
    _focusedLocks.reserve(3);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<AdsLockRaycaster> self(this);
    // Captures a handle instead of this, since the component may be destroyed before the manager
    // is ready.
    manager->RunWhenReady([self] {
        AdsLockRaycaster* r = self.Get();
        GameManager* m = GameManager::Instance();
        if (!r || !m) return;
        r->_gameState = m->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
            if (AdsLockRaycaster* q = self.Get(); q && s == GameManager::State::Results) q->UnfocusAll();
        });
    });
}

void AdsLockRaycaster::OnTriggerEnter(engine::Collider& other) {
    // A lock entered during a tutorial is ignored; it needs a fresh trigger enter afterwards to
    // get the focus.
    if (!CanFocus()) return;
    AdsLockPanel* panel = other.GetGameObject()->GetComponent<AdsLockPanel>();
    // A repeated enter of the focused panel must return before UnfocusAll, or the panel would lose
    // its focus and start over.
    if (!panel || std::find(_focusedLocks.begin(), _focusedLocks.end(), panel) != _focusedLocks.end()) return;
    UnfocusAll();
    // Stored before OnFocus, so code reacting to the focus already finds the panel in the list.
    _focusedLocks.emplace_back(panel);
    panel->OnFocus();
    _onFocusLockChanged.Invoke();
}

void AdsLockRaycaster::OnTriggerExit(engine::Collider& other) {
    if (AdsLockPanel* panel = other.GetGameObject()->GetComponent<AdsLockPanel>()) TryToRemoveLock(panel);
}

void AdsLockRaycaster::TryToRemoveLock(AdsLockPanel* panel) {
    auto it = std::find(_focusedLocks.begin(), _focusedLocks.end(), panel);
    if (!panel || it == _focusedLocks.end()) return;
    panel->OnUnfocus();
    _focusedLocks.erase(it);
    _onFocusLockChanged.Invoke();
}

void AdsLockRaycaster::TryToClick() {
    if (_focusedLocks.empty()) return;
    if (AdsLockPanel* panel = _focusedLocks.back().Get()) panel->OnClick();
}

void AdsLockRaycaster::CleanupUnlockedPanels() {
    // Walks from the back so that an erase does not shift the entries still to come: with three
    // entries i is 2, 1, 0. Expired handles are erased silently, while unlocked panels go through
    // TryToRemoveLock and so are unfocused and announced.
    for (std::size_t i = _focusedLocks.size(); i-- > 0;) {
        if (i >= _focusedLocks.size()) continue;  // a listener may have shortened the list
        AdsLockPanel* panel = _focusedLocks[i].Get();
        if (!panel)
            _focusedLocks.erase(_focusedLocks.begin() + static_cast<std::ptrdiff_t>(i));
        else if (!panel->IsLocked())
            TryToRemoveLock(panel);
    }
}

// Raises no change event itself; OnTriggerEnter raises one after the new panel is in, so a switch
// between locks is announced once.
void AdsLockRaycaster::UnfocusAll() {
    // Taken out first: an unfocus listener may focus again.
    std::vector<engine::Ref<AdsLockPanel>> focused;
    focused.swap(_focusedLocks);
    for (const auto& ref : focused)
        if (AdsLockPanel* panel = ref.Get()) panel->OnUnfocus();
}

}  // namespace Game::Mobile
