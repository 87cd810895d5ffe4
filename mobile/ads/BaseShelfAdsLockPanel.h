#pragma once

#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace Game {
class PropSlot;
}

namespace Game::Mobile {

class AdsLockPanel;

/// A prop shelf locked behind a rewarded advertisement at every new customer: while locked, the props in its slots
/// cannot be taken, also those put back into a slot.
class BaseShelfAdsLockPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> slotsContainer;  ///< its child prop slots belong to the shelf

    virtual std::string AdsPlacement() const = 0;
    AdsLockPanel* LockPanel() const { return _lockPanel.Get(); }

    void OnStarted() override;
    virtual void OnLock();
    virtual void OnUnlock();

    ENGINE_FIELDS(BaseShelfAdsLockPanel, slotsContainer)

private:
    void SetSlotsGrabbable(bool isGrabbable);

    engine::Ref<AdsLockPanel> _lockPanel;
    std::vector<engine::Ref<PropSlot>> _slots;
    std::vector<engine::ScopedSubscription> _snapped;
    engine::ScopedSubscription _gameState;
};

class GlassesAdsLockPanel final : public BaseShelfAdsLockPanel {
public:
    std::string AdsPlacement() const override;
};

class EarringsAdsLockPanel final : public BaseShelfAdsLockPanel {
public:
    std::string AdsPlacement() const override;
};

}  // namespace Game::Mobile
