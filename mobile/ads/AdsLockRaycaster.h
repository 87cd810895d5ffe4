#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game::Mobile {

class AdsLockPanel;

/// The trigger volume on the phone grabber that focuses the advertisement lock it touches: one panel at a time,
/// never during the rotate-camera or pick-tool tutorial.
class AdsLockRaycaster final : public engine::MonoBehaviour {
public:
    engine::Event<>& OnFocusLockChanged() { return _onFocusLockChanged; }
    /// False while the rotate-camera or the pick-tool tutorial runs.
    static bool CanFocus();
    /// The phone grabber's raycaster; null without one.
    static AdsLockRaycaster* OfPhoneGrabber();
    bool IsFocusedOnAdsLockPanel() const { return !_focusedLocks.empty(); }
    const std::vector<engine::Ref<AdsLockPanel>>& FocusedLocks() const { return _focusedLocks; }
    /// Clicks the focused panel at once (without waiting for its ring).
    void TryToClick();
    /// Drops every unlocked panel from the focus.
    void CleanupUnlockedPanels();
    void TryToRemoveLock(AdsLockPanel* panel);

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UnfocusAll();

    std::vector<engine::Ref<AdsLockPanel>> _focusedLocks;
    engine::Event<> _onFocusLockChanged;
    engine::ScopedSubscription _gameState;
};

}  // namespace Game::Mobile
