/*
 * Decides whether a chapter card shows star progress or its unlock effect. HandleAvailability
 * starts a routine on the GlobalManager, which waits for readiness, reloads the saves and lets
 * LoadState settle the card's state. The rest of the routine branches on that state, so the load
 * has to come first. The effect itself runs later, from a delayed call held in _unlockDelay.
 */
#include "vr_menus/chapter_menu/MenuChapterCard.h"

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vr_menus/chapter_menu/ChapterAchievements.h"

namespace Zib::Corvella {

using Game::GlobalManager;

engine::Routine MenuChapterCard::Started() {
    co_await MenuPanel::Started();
    if (!GlobalManager::IsReady()) co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
}

void MenuChapterCard::HandleAvailability() {
    if (GlobalManager* manager = GlobalManager::Instance()) manager->StartCoroutine(Availability(this));
}

// Runs on the GlobalManager so that it goes on while the card's own routines are stopped; it ends as soon as
// the card is gone.
engine::Routine MenuChapterCard::Availability(engine::Ref<MenuChapterCard> card) {
    if (!GlobalManager::IsReady()) co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    // The card is resolved only after the wait, since it may be destroyed meanwhile. No co_await
    // follows, so the routine never suspends while it holds the raw pointer.
    MenuChapterCard* self = card.Get();
    if (!self || !self->chapter) co_return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->BuildIndex() != MenuSceneBuildIndex) co_return;
    const std::shared_ptr<Game::Chapter> chapter = self->chapter;
    // The barbershop card leaves before LoadState, so this routine never changes its state.
    if (chapter->chapterId == Game::ChapterId::Barbershop) co_return;
    IO::Loaders::Load();
    self->LoadState();
    // With 7 stars in total and 10 required, the slider's text becomes "7/10".
    if (self->CurrentState() != State::Playable) {
        if (engine::Slider* slider = self->progressSlider.Get())
            if (engine::Text* text = slider->GetComponentInChildren<engine::Text>(true))
                text->SetText(std::to_string(StarTotal()) + "/" + std::to_string(chapter->requiredStars));
    } else if (chapter->IsJustUnlocked()) {
        self->UnlockPanelDelay();
        // Clearing the flag here makes the effect and the achievement call happen once; the next
        // evaluation takes the branch below.
        chapter->SetJustUnlocked(false);
        UnlockChapterAchievement(chapter->chapterId);
    } else {
        self->SetSliderVisible(false);
    }
    if (self->unlockPanel) self->UpdateProgressSlider();
}

void MenuChapterCard::UpdateState(State oldState) {
    MenuPanel::UpdateState(oldState);
    // Only Locked shows the slider; every other state, including coming soon, hides it.
    SetSliderVisible(CurrentState() == State::Locked);
}

void MenuChapterCard::SetSliderVisible(bool visible) {
    if (engine::Slider* slider = progressSlider.Get()) slider->GetGameObject()->SetActive(visible);
}

void MenuChapterCard::UpdateProgressSlider() {
    engine::Log::Info("Updating star counter!");
    UpdateStarCounters();
}

void MenuChapterCard::UnlockPanelDelay() {
    // Killing the pending call first restarts the delay, so two calls in quick succession spawn
    // one effect.
    _unlockDelay.Kill();
    _unlockDelay = engine::Tween::DelayedCall(particleDelay, [this] {
                       SetSliderVisible(false);
                       SpawnUnlockedParticles();
                   }).SetLink(GetGameObject());
}

void MenuChapterCard::SpawnUnlockedParticles() {
    engine::GameObject* effect = unlockParticles.Get();
    engine::Transform* point = unlockParticlesPoint.Get();
    if (!effect || !point) return;
    engine::Object::Instantiate(effect, point->Position(), point->Rotation());
}

void MenuChapterCard::OnDestroyed() {
    // The delayed call captures this card, so it must not outlive it.
    _unlockDelay.Kill();
    MenuPanel::OnDestroyed();
}

}  // namespace Zib::Corvella
