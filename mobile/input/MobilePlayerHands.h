#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"

namespace Game::Mobile {

class MobileHand;
class PokeController;

/// The phone player's two hitting hands and the poke-ball pool. A punch or slap tap first only raises hidden
/// hands; then the hands take turns, and a tap while either hand is busy is ignored.
class MobilePlayerHands final : public engine::MonoBehaviour {
public:
    engine::Ref<MobileHand> leftHand, rightHand;
    engine::Ref<PokeController> pokeController;
    engine::SerializedEvent<bool> onChangeVisibility;
    engine::SerializedEvent<> onHitInput;

    MobileHand* LeftHand() const { return leftHand.Get(); }
    MobileHand* RightHand() const { return rightHand.Get(); }
    PokeController* GetPokeController() const { return pokeController.Get(); }
    bool AreVisible() const { return _areVisible; }
    /// Stores a different value and raises OnChangeVisibility.
    void SetAreVisible(bool visible);
    engine::SerializedEvent<bool>& OnChangeVisibility() { return onChangeVisibility; }
    engine::SerializedEvent<>& OnHitInput() { return onHitInput; }
    /// Either hand's hit runs.
    bool AnyHitInprogress() const;
    /// The hand of the last started hit, or null.
    MobileHand* LastHitHand() const { return _lastHitHand.Get(); }

    void Punch();
    void Slap();
    void SetVisible(bool isVisible, bool instant);
    void Show() { SetVisible(true, false); }
    void Hide() { SetVisible(false, false); }
    /// A random hand before the first hit, then the other hand than the last one.
    MobileHand* GetNextHitHand() const;
    /// The right hand for a random value below 0.5, else the left hand.
    MobileHand* GetRandomHand() const;
    /// The right hand for the left one, else the left hand.
    MobileHand* GetAnotherHand(const MobileHand* hand) const;

    void OnStarted() override;

    ENGINE_FIELDS(MobilePlayerHands, leftHand, rightHand, pokeController, onChangeVisibility, onHitInput)

private:
    void Hit(bool punch);

    bool _areVisible = false;
    engine::Ref<MobileHand> _lastHitHand;
};

}  // namespace Game::Mobile
