#pragma once

#include "core/utils/Cacheable.h"
#include "customer_work/rig/Player.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Gradient.h"
#include "engine/routine/Routine.h"
#include "vr_framework/ui/UIPointer.h"

namespace Zib {

class VRUISystem;

/// The game's UI laser: the framework's line and cursor, coloured by whether the hit can be picked (nothing is
/// picked while the player holds an object), hidden while the game is paused, and held in the hand the settings
/// name. Moving it to a hand saves that choice.
class VRUIPointer : public Voq::UIPointer {
public:
    engine::Gradient pickEnabledColor;
    engine::Gradient pickDisabledColor;
    Cacheable<Game::Player> Player{[] { return engine::Object::FindObjectOfType<Game::Player>(); }};
    bool isPaused = false;

    /// Moves the pointer to that hand: binds its trigger, parents the pointer to the hand, mounts the module's
    /// ray there and saves the choice. The side already held changes nothing. Returns the side held.
    Voq::ControllerHand SetHandSide(Voq::ControllerHand side);
    /// Left becomes Right and Right Left; None stays None.
    Voq::ControllerHand SwitchHand();
    /// False while the player holds an object.
    bool CanShowPointer();
    void OnGamePaused(bool paused) { isPaused = paused; }
    void UpdateControllerInput(Voq::ControllerHand side);
    void ParentToHand(Voq::ControllerHand side);
    /// The game's module, or null when the scene's module is only the framework's.
    VRUISystem* Module() const;

    void HidePointer() override;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS_WITH_BASE(VRUIPointer, Voq::UIPointer, isPaused)

private:
    engine::Routine StartRoutine();
    void PaintLine(const engine::Gradient& gradient);
    engine::SubscriptionId _pauseSubscription = 0;
    bool _hiddenThisFrame = false;
};

}  // namespace Zib
