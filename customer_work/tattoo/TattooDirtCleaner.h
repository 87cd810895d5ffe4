#pragma once

#include "customer_work/tattoo/TattooDirtCleanerAnimator.h"
#include "customer_work/tattoo/TattooDirtCleanerSfx.h"
#include "customer_work/tools/ToolEventHooks.h"
#include "engine/paint/HitNearby.h"

namespace Game {

/// The dirt cleaner roller: cleans (its nearby hit enabled), spins and runs its motor while the trigger is held;
/// trigger up or a release stops it. The phone's turn-on and turn-off reach it.
class TattooDirtCleaner : public ToolEventHooks {
public:
    engine::Ref<Voq::GrabbableSceneEvents> grabbableSceneEvents;
    engine::Ref<engine::HitNearby> hitTool;
    engine::Ref<TattooDirtCleanerAnimator> animator;
    engine::Ref<TattooDirtCleanerSfx> dirtCleanerSfx;

    bool IsActive() const { return _isActive; }
    /// Stores the flag, switches the nearby hit and the roller.
    void SetIsActive(bool active);
    void OnTriggerDown();
    /// Trigger up and release alike.
    void Deactivate();

    ENGINE_FIELDS(TattooDirtCleaner, grabbableSceneEvents, hitTool, animator, dirtCleanerSfx)

protected:
    void OnStarted() override;

private:
    bool _isActive = false;
};

}  // namespace Game
