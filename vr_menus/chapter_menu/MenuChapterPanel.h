#pragma once

#include <memory>

#include "core/content/Chapter.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "vr_menus/chapter_menu/MenuChapterPanelView.h"

namespace Zib::Corvella {

/// The controller of a chapter panel: the star gate, the click handling and the unlock effect. It initialises
/// once the game is ready; clicks before that, during its own load or during any scene load are ignored.
class MenuChapterPanel : public engine::MonoBehaviour {
public:
    std::shared_ptr<Game::Chapter> chapter;
    engine::Ref<MenuChapterPanelView> panelView;
    bool shouldPlayJustUnlockEffect = true;

    static constexpr float UnlockEffectDelay = 1.0f;

    bool IsInitialized() const { return _isInitialized; }
    bool IsLoadingLevel() const { return _isLoadingLevel; }

    /// True when the chapter needs no stars or the stars over all chapters reach its requirement.
    bool CheckChapterStarProgressCondition() const;
    void UpdateViewState();
    void HandleOnPanelClick();
    void LoadChapter();
    void HandleChapterJustUnlockedCase();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MenuChapterPanel, chapter, panelView, shouldPlayJustUnlockEffect)

private:
    void Initialize();
    bool _isInitialized = false;
    bool _isLoadingLevel = false;
    engine::SubscriptionId _click = 0;
};

}  // namespace Zib::Corvella
