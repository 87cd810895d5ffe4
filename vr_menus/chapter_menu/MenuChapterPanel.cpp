/*
 * Gates a chapter panel by the player's star total and loads its chapter on a click. Once the game
 * is ready, Initialize prepares the view, subscribes to its clicks, sets the playable or locked
 * look and schedules the unlock effect. A click tests the star gate again, then either plays the
 * locked sound or hands the chapter to the GlobalManager.
 */
#include "vr_menus/chapter_menu/MenuChapterPanel.h"

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "core/utils/CoroutineUtils.h"
#include "vr_menus/chapter_menu/ChapterAchievements.h"

namespace Zib::Corvella {

using Game::GlobalManager;

namespace {
int StarTotal() { return IO::Loaders::userData->TotalCollectedStars(); }
}  // namespace

bool MenuChapterPanel::CheckChapterStarProgressCondition() const {
    if (!chapter || chapter->requiredStars == 0) return true;
    return StarTotal() >= chapter->requiredStars;
}

void MenuChapterPanel::UpdateViewState() {
    MenuChapterPanelView* v = panelView.Get();
    if (!v) return;
    // The locked branch may read the chapter without a check, because a panel without one passes
    // the condition.
    if (CheckChapterStarProgressCondition())
        v->SetToPlayableState();
    else
        v->SetToLockedStarProgressState(StarTotal(), chapter->requiredStars);
}

void MenuChapterPanel::OnStarted() {
    if (GlobalManager* manager = GlobalManager::Instance()) {
        // The callback may run after the panel is destroyed, so it holds a Ref and resolves it
        // when called.
        engine::Ref<MenuChapterPanel> self(this);
        manager->RunWhenReady([self] {
            if (MenuChapterPanel* panel = self.Get()) panel->Initialize();
        });
    }
}

void MenuChapterPanel::Initialize() {
    if (MenuChapterPanelView* v = panelView.Get()) {
        v->Init(chapter);
        // Dropping the earlier subscription first keeps one click from being handled twice if this
        // runs again.
        v->onClick.RemoveListener(_click);
        _click = v->onClick.AddListener([this] { HandleOnPanelClick(); });
    }
    UpdateViewState();
    HandleChapterJustUnlockedCase();
    _isInitialized = true;
}

void MenuChapterPanel::OnDestroyed() {
    if (MenuChapterPanelView* v = panelView.Get()) v->onClick.RemoveListener(_click);
}

void MenuChapterPanel::HandleOnPanelClick() {
    const GlobalManager* manager = GlobalManager::Instance();
    if (!_isInitialized || _isLoadingLevel || !manager || manager->IsLoadingGame()) return;
    MenuChapterPanelView* v = panelView.Get();
    if (!CheckChapterStarProgressCondition()) {
        if (v) v->PlaySfxChapterLocked();
        return;
    }
    if (v) v->PlaySfxChapterSelect();
    LoadChapter();
}

void MenuChapterPanel::LoadChapter() {
    GlobalManager* manager = GlobalManager::Instance();
    if (_isLoadingLevel || !manager || manager->IsLoadingGame() || !chapter) return;
    // Set before the load is requested and not reset here, so further clicks on this panel are
    // ignored.
    _isLoadingLevel = true;
    manager->SetCurrentChapter(chapter);
    manager->LoadChapter(chapter);
}

// The chapter's saved just-unlocked flag is not consulted: an unlocked panel plays the effect at every start.
void MenuChapterPanel::HandleChapterJustUnlockedCase() {
    if (!shouldPlayJustUnlockEffect || !CheckChapterStarProgressCondition()) return;
    // The effect waits one second, but the achievement call below is made at once.
    CoroutineUtils::InvokeDelayed(this, UnlockEffectDelay, [this] {
        if (MenuChapterPanelView* v = panelView.Get()) v->PlayUnlockEffect();
    });
    if (chapter) UnlockChapterAchievement(chapter->chapterId);
}

}  // namespace Zib::Corvella
