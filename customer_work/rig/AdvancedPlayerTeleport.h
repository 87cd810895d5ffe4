#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Voq {
class VoqPlayerController;
}

namespace Game {

class PlayerTeleportDestination;

/// Moves the headset rig so that the player's head stands above a destination, at the end of the frame in which
/// it is asked; with the destination's ForcePlayerRotation the rig then turns so the head faces the destination's
/// way. The rig's height is unchanged.
class AdvancedPlayerTeleport : public engine::MonoBehaviour {
public:
    /// The framework player controller of this object, looked up at each use.
    Voq::VoqPlayerController* PlayerController() const;
    void DoTeleport(PlayerTeleportDestination* destination);

private:
    engine::Routine TeleportAtEndOfFrame(engine::Ref<PlayerTeleportDestination> destination);
};

}  // namespace Game
