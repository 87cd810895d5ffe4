#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "vr_menus/chapter_menu/MenuPortal.h"

namespace Game {

/// The menu's event doors. No event runs in this game, so every portal below it is hidden at creation.
class EventDoorHandler : public engine::MonoBehaviour {
public:
    bool IsEventActive() const { return false; }
    void ActivateEventPortal() {}
    const std::vector<engine::Ref<Zib::Corvella::MenuPortal>>& ChapterPortals() const { return _chapterPortals; }

    void OnCreated() override;
    void OnStarted() override { StartCoroutine(WaitForGame()); }

private:
    static engine::Routine WaitForGame();
    std::vector<engine::Ref<Zib::Corvella::MenuPortal>> _chapterPortals;
};

}  // namespace Game
