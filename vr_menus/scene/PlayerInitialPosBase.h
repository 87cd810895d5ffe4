#pragma once

#include "customer_work/rig/Player.h"
#include "customer_work/rig/PlayerTeleportDestination.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Game {

/// Places the headset rig at a named spot one frame after the scene starts, and again on each Recenter.
class PlayerInitialPosBase : public engine::MonoBehaviour {
public:
    /// The spot to stand at.
    virtual PlayerTeleportDestination* Destination() = 0;
    /// Moves the rig so that the head stands over the destination; nothing without a player in the scene.
    void Recenter();

    void OnStarted() override { StartCoroutine(PlaceNextFrame()); }

private:
    engine::Routine PlaceNextFrame();
    engine::Ref<Player> _player;
};

/// Stands the rig at the start of a chapter scene.
class GamePlayerIntialPos : public PlayerInitialPosBase {
public:
    PlayerTeleportDestination* Destination() override;
};

/// Stands the rig at the menu spot of the menu scene.
class MainMenuPlayerInitialPos : public PlayerInitialPosBase {
public:
    PlayerTeleportDestination* Destination() override;
};

}  // namespace Game
