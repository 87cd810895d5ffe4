#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"
#include "mobile/ui/BaseSideButton.h"

namespace Game::Mobile {

class ActivePropHolder;
class AdsLockRaycaster;

/// The HUD side button that clicks the focused advertisement lock at once; shown while a lock is focused, no prop is
/// held and no tool is in hand.
class UnlockWithAdsButton final : public BaseSideButton {
public:
    engine::Event<>& OnChangeActiveState() { return _onChangeActiveState; }
    bool IsActive() const;
    void SetIsActive(bool isActive);
    static ControlState CurrentState();

    void HandleClick();
    void UpdateInteractableState();
    void OnControlStateChanged(ControlState state);

    void OnStarted() override;

private:
    engine::Event<> _onChangeActiveState;
    engine::Ref<AdsLockRaycaster> _adsSlotRaycaster;
    engine::Ref<ActivePropHolder> _propHolder;
    engine::ScopedSubscription _focus, _hold, _controlState;
};

}  // namespace Game::Mobile
