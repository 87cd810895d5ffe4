#pragma once

#include <functional>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"

namespace Game::Mobile {

class ShowAdsTimer;

/// The plate over a shelf or tool locked behind a rewarded advertisement. Focused, it runs its countdown ring and
/// clicks itself when the ring is full; the owner listens to its events and requests the advertisement.
class AdsLockPanel final : public engine::MonoBehaviour {
public:
    engine::Ref<ShowAdsTimer> timer;
    engine::SerializedEvent<> onFocusEnter, onFocusExit, onLock, onUnlock, onClick;

    engine::SerializedEvent<>& OnFocusEnter() { return onFocusEnter; }
    engine::SerializedEvent<>& OnFocusExit() { return onFocusExit; }
    engine::SerializedEvent<>& OnLock() { return onLock; }
    engine::SerializedEvent<>& OnUnlock() { return onUnlock; }
    engine::SerializedEvent<>& OnClicked() { return onClick; }
    bool IsFocused() const { return _isFocused; }
    bool IsLocked() const { return _isLocked; }

    void OnFocus();
    void OnUnfocus();
    /// Shows the plate (its collider joins the physics world).
    void Lock();
    /// Hides the plate; no trigger exit follows, so the raycaster is cleaned up by the owner.
    void Unlock();
    void OnClick();
    void SetActive(bool isActive);
    /// Requests the rewarded placement. A granted reward unlocks the panel, drops it from the phone's focus and then
    /// runs afterUnlock; none ready shows the no-advertisement view; a reward not granted changes nothing.
    void RequestUnlock(const std::string& placement, std::function<void()> afterUnlock);

    void OnStarted() override { StopTimer(); }

    ENGINE_FIELDS(AdsLockPanel, timer, onFocusEnter, onFocusExit, onLock, onUnlock, onClick)

private:
    void StopTimer();

    bool _isFocused = false;
    bool _isLocked = false;
};

}  // namespace Game::Mobile
