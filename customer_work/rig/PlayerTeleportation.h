/*
 * Holds references to the rig's three landing points on one scene component reached through its
 * singleton base, so that code such as recentring can find a destination without being handed one.
 */
#pragma once

#include "core/utils/Singleton.h"
#include "customer_work/rig/PlayerTeleportDestination.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"

namespace Game {

/// The scene's named destinations of the headset rig.
class PlayerTeleportation final : public Quendal::Utils::Singleton<PlayerTeleportation> {
public:
    engine::Ref<PlayerTeleportDestination> playerTeleportAtBeginning;
    engine::Ref<PlayerTeleportDestination> playerTeleportAfterSession;
    engine::Ref<PlayerTeleportDestination> playerTeleportAtMenu;

    ENGINE_FIELDS(PlayerTeleportation, playerTeleportAtBeginning, playerTeleportAfterSession, playerTeleportAtMenu)
};

}  // namespace Game
