/*
 * Gathers the portals below this object into the list that ChapterPortals hands out, then hides
 * each one.
 */
#include "vr_menus/scene/EventDoorHandler.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace Game {

void EventDoorHandler::OnCreated() {
    // The true argument also takes in portals that are already inactive.
    for (Zib::Corvella::MenuPortal* portal : GetComponentsInChildren<Zib::Corvella::MenuPortal>(true)) {
        _chapterPortals.emplace_back(portal);
        portal->GetGameObject()->SetActive(false);
    }
}

engine::Routine EventDoorHandler::WaitForGame() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
}

}  // namespace Game
