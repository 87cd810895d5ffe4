#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/utils/Cacheable.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/PlayerTeleportation.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/render/MaterialResources.h"

namespace engine {
class Slider;
}

namespace Game {

class AdvancedPlayerTeleport;

/// The game's headset player on the framework's rig: its two hands and their colour from the settings, the
/// rotation and movement settings applied once, an analytics event after each turn, and teleports to the game's
/// named destinations (recentring goes to the start).
class Player : public engine::MonoBehaviour {
public:
    /// One material per hand colour 0..6 of the settings.
    std::vector<std::shared_ptr<engine::Material>> handMaterials;
    engine::Ref<LeftHand> leftHand;
    engine::Ref<RightHand> rightHand;
    engine::Ref<engine::GameObject> recenterUI;
    engine::Ref<engine::Slider> recenterFillSlider;

    /// Left, then right; built on first use.
    std::array<Hand*, 2> Hands();
    /// True when either hand's grabber holds an item.
    bool IsHoldingAnything();
    /// The teleport component below the rig.
    AdvancedPlayerTeleport* Teleport() const;
    void TeleportTo(PlayerTeleportDestination* destination);
    void RecenterScene();
    void CancelRecenter();
    /// Applies the settings' hand colour to both hands.
    void ChangeHandColor();

    void OnEnabled() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(Player, handMaterials, leftHand, rightHand, recenterUI, recenterFillSlider)

private:
    void OnAfterRotate();
    void HideRecenter();
    Cacheable<PlayerTeleportation> PlayerTeleportationCache;
    std::array<engine::Ref<Hand>, 2> _hands;
    bool _handsBuilt = false;
    bool _started = false;
    engine::SubscriptionId _settingsChanged = 0;
    engine::SubscriptionId _afterRotate = 0;
};

}  // namespace Game
