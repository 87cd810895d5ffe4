/*
 * Moves the player to a spot chosen by the subclass. The first placement waits a frame in a
 * coroutine; later callers use Recenter directly. Both spots come from the scene's
 * PlayerTeleportation.
 */
#include "vr_menus/scene/PlayerInitialPosBase.h"

#include "core/utils/Cacheable.h"
#include "customer_work/rig/PlayerTeleportation.h"
#include "engine/core/Object.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {

PlayerTeleportation* FindTeleportation() {
    return Cacheable<PlayerTeleportation>([] { return engine::Object::FindObjectOfType<PlayerTeleportation>(); })
            .Value();
}

}  // namespace

engine::Routine PlayerInitialPosBase::PlaceNextFrame() {
    co_await engine::Wait::NextFrame();
    Recenter();
}

void PlayerInitialPosBase::Recenter() {
    // Looked up on first use and kept; the true argument includes an inactive player.
    if (!_player) _player = engine::Object::FindObjectOfType<Player>(true);
    Player* player = _player.Get();
    if (!player) return;
    player->TeleportTo(Destination());
}

PlayerTeleportDestination* GamePlayerIntialPos::Destination() {
    PlayerTeleportation* t = FindTeleportation();
    // Null when the scene has no PlayerTeleportation.
    return t ? t->playerTeleportAtBeginning.Get() : nullptr;
}

PlayerTeleportDestination* MainMenuPlayerInitialPos::Destination() {
    PlayerTeleportation* t = FindTeleportation();
    return t ? t->playerTeleportAtMenu.Get() : nullptr;
}

}  // namespace Game
