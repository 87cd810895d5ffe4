#pragma once

#include <memory>
#include <string>

#include "core/content/Chapter.h"
#include "core/utils/StateComponent.h"
#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "vr_menus/chapter_menu/MenuItemData.h"

namespace engine {
class AudioSource;
class PointerEventData;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Zib::Corvella {

/// Availability of a chapter entry.
enum class MenuItemState : int { None = 0, Playable = 1, Locked = 2, ComingSoon = 3 };
ENGINE_ENUM_NAMES(MenuItemState, None, Playable, Locked, ComingSoon)

/// A pointable chapter entry of the menu scene: its chapter is playable once the player's stars over all
/// chapters reach the chapter's requirement. A click makes the chapter current, reports the choice and, when
/// playable, loads the chapter once. Cards decide their state through HandleAvailability; a plain entry whose
/// chapter needs stars keeps the state None.
class MenuItem : public Quendal::Utils::StateComponent<MenuItemState> {
public:
    using State = MenuItemState;

    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> unlockPanel;
    std::shared_ptr<MenuItemData> menuItemData;
    std::shared_ptr<Game::Chapter> chapter;
    bool comingSoon = false;
    bool loadingLevel = false;

    /// The stars collected over all chapters, read afresh.
    static int StarTotal();
    /// The state's analytics name: its name in lower case.
    static std::string StateName(State state);

    const std::shared_ptr<Game::Chapter>& Chapter() const { return chapter; }

    void OnStarted() override;
    void OnDestroyed() override;

    /// The start routine: hooks the pointer, waits for the game, then checks availability.
    virtual engine::Routine Started();
    virtual void CheckAvailability();
    virtual void UpdateStarCounters();
    virtual void OnPointerEntered(engine::PointerEventData* data);
    virtual void OnPointerExit(engine::PointerEventData* data);
    virtual void OnPointerClick(engine::PointerEventData* data);
    virtual void PlaySelectedSound();
    virtual void PlayHoverSound();
    virtual void HandleAvailability() {}

    /// ComingSoon, else Locked below the requirement, else Playable.
    void LoadState();
    void TryLoadScene();

    ENGINE_FIELDS(MenuItem, playButton, unlockPanel, menuItemData, chapter, comingSoon)

protected:
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    int RequiredStars() const { return chapter ? chapter->requiredStars : 0; }

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<Voq::PointerEvents> _pointerEvents;

private:
    engine::SubscriptionId _enter = 0, _exit = 0, _click = 0;
};

}  // namespace Zib::Corvella
