#pragma once

#include "vr_framework/locomotion/TeleportDestination.h"

namespace Game {

/// The game's named landing points of the headset rig (the start, after a session, at the menu).
class PlayerTeleportDestination : public Voq::TeleportDestination {};

}  // namespace Game
