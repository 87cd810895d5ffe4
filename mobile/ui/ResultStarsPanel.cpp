/*
 * Shows the earned and empty stars of a result with a title that fits their number, and later
 * hands the earned ones to the stars transition. Show stores in each star whether it was earned,
 * and PrepareActiveStarsToTransition relies on that, so Show has to come first. The title runs on
 * its own clock: activation collapses it and starts a routine that waits for the translation and a
 * delay, while the late frame update keeps it collapsed until the routine lets it appear.
 */
#include "mobile/ui/ResultStarsPanel.h"

#include <algorithm>

#include "core/session/GameManager.h"
#include "core/shell/LocalizeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Text.h"
#include "mobile/ui/StarsTransitionController.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

engine::Pose ResultStar::WorldPose() const {
    const engine::Transform* t = GetTransform();
    return {t->Position(), t->Rotation()};
}

void ResultStar::Show(bool isActive) {
    _isActive = isActive;
    GetGameObject()->SetActive(true);
    for (const auto& sound : sounds)
        if (engine::AudioSource* s = sound.Get()) s->GetTransform()->SetPosition(engine::Vector3::Zero());
    if (engine::GameObject* on = activeStarHolder.Get()) on->SetActive(isActive);
    if (engine::GameObject* off = inactiveStarHolder.Get()) off->SetActive(!isActive);
}

void ResultStar::SetActive(bool active) { GetGameObject()->SetActive(active); }

void ResultText::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    if (!active) return;
    _shouldBeVisible = false;
    ForceHideText();
    // Outdates a routine still waiting from an earlier activation, so that only the newest one
    // reveals the title.
    ++_showGeneration;
    if (GameManager* manager = GameManager::Instance())
        manager->StartCoroutine(ShowRoutine());
    else
        PrepareAndPlayTextEffect();
}

engine::Routine ResultText::ShowRoutine() {
    // Runs on the session manager's object: this text may be gone when it resumes.
    engine::Ref<ResultText> self(this);
    const int generation = _showGeneration;
    // The condition gets a pointer to the local Ref, which lives in the coroutine's frame and so
    // stays valid while the routine is suspended.
    const engine::Ref<ResultText>* selfRef = &self;
    co_await engine::Wait::Until([selfRef] {
        const ResultText* t = selfRef->Get();
        const LocalizeText* l = t ? t->localizeText.Get() : nullptr;
        // A destroyed title or a missing localizer also ends the wait, so the routine cannot hang
        // on a translation that will not come.
        return !t || !l || l->Localized();
    });
    if (!self) co_return;
    co_await engine::Wait::Seconds(self->showTextDelay);
    ResultText* t = self.Get();
    // If the title was activated again during the delay, a routine started as generation 1 now
    // finds 2 and leaves; the second routine reveals the title after its own full delay.
    if (!t || t->_showGeneration != generation) co_return;
    // Set before the effect starts, because OnLateFrame would otherwise kill the tween and
    // collapse the text in the same frame.
    t->_shouldBeVisible = true;
    t->PrepareAndPlayTextEffect();
}

void ResultText::SetStars(int stars) {
    // Besides keeping the authored key, this protects the clamp: with no keys its upper bound
    // would be -1, below the lower bound, which std::clamp does not allow. With four keys, 5 stars
    // give index 3 and -1 gives 0.
    if (titleKeys.empty()) return;
    const auto index = static_cast<std::size_t>(std::clamp(stars, 0, static_cast<int>(titleKeys.size()) - 1));
    if (LocalizeText* l = localizeText.Get()) l->SetKey(titleKeys[index]);
}

void ResultText::OnLateFrame() {
    if (!_shouldBeVisible) ForceHideText();
}

void ResultText::ForceHideText() {
    // The tween is killed before the scale is zeroed, or its next update would grow the text
    // again.
    _effect.Kill();
    if (engine::Text* t = text.Get()) t->GetTransform()->SetLocalScale(engine::Vector3::Zero());
}

void ResultText::PlayTextEffect() {
    engine::Text* t = text.Get();
    if (!t) return;
    _effect = ScaleTween(t->GetTransform(), 0.0f, 1.0f, growTime, engine::Ease::OutBack);
}

void ResultText::PrepareAndPlayTextEffect() {
    ForceHideText();
    PlayTextEffect();
}

void ResultStarsPanel::Show(int starsAmount, int betterLookStars) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (ResultStar* star = stars[i].Get()) star->Show(static_cast<int>(i) < starsAmount);
    if (ResultText* title = resultText.Get()) title->SetStars(starsAmount);
    if (betterLookStars > 0) engine::Log::Info(">>> show extra stars " + std::to_string(betterLookStars));
}

void ResultStarsPanel::SetTitleActive(bool active) {
    if (ResultText* title = resultText.Get()) title->SetActive(active);
}

void ResultStarsPanel::PrepareActiveStarsToTransition() {
    MobileUI* ui = MobileUI::Instance();
    StarsTransitionController* transition = ui ? ui->StarsTransition() : nullptr;
    if (!transition) return;
    for (const auto& ref : stars)
        if (ResultStar* star = ref.Get(); star && star->IsActive()) transition->ReplaceWithTransitionStars(*star);
}

}  // namespace Game::Mobile
