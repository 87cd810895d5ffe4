/*
 * Adds the card's look to a menu entry: colours, animators and state-dependent text and icons.
 * Pointer enter and exit first run the base behaviour, then start three parallel fades, one each
 * for background, outline and lines. The fades are coroutines that advance once a frame, and their
 * handles are kept so that the next pointer event can stop them.
 */
#include "vr_menus/chapter_menu/MenuPanel.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zib::Corvella {

const MenuCardData& MenuPanel::Card() const {
    // The static fallback lets the colour getters work without an assigned asset, and it outlives
    // every call, so returning a reference to it is valid.
    static const MenuCardData defaults;
    return menuCardData ? *menuCardData : defaults;
}

void MenuPanel::StartHighlightAnimation() {
    if (engine::Animator* animator = playButtonAnimator.Get()) animator->SetBool("Highlighted", true);
}

engine::Routine MenuPanel::Started() {
    // All of this runs before the base routine, which may wait for the game, so the card already
    // shows its deselected colours during that wait.
    StartHighlightAnimation();
    if (engine::Image* image = backgroundImage.Get()) image->SetColor(DeselectedBackgroundColor());
    if (engine::Image* image = outlineImage.Get()) image->SetColor(DeselectedOutlineColor());
    if (engine::Image* image = linesImage.Get()) image->SetColor(DeselectedLinesColor());
    co_await MenuItem::Started();
}

// The new state is read from CurrentState(); oldState is only handed to the base. Becoming
// Playable hides the lock icon and the unlock panel, and no branch here shows them again.
void MenuPanel::UpdateState(State oldState) {
    MenuItem::UpdateState(oldState);
    engine::Text* text = playText.Get();
    if (!text) engine::Log::Info("playText is null.");
    if (CurrentState() == State::ComingSoon && text) {
        text->SetFontSize(200);
        engine::Transform* t = text->GetTransform();
        t->SetLocalPosition(t->LocalPosition() + engine::Vector3(0, 20, 0));
    } else if (CurrentState() == State::Playable) {
        if (engine::GameObject* icon = lockedIcon.Get()) icon->SetActive(false);
        if (engine::GameObject* panel = unlockPanel.Get()) panel->SetActive(false);
    }
    if (text) text->GetGameObject()->SetActive(true);
}

void MenuPanel::FadeTo(engine::Color background, engine::Color outline, engine::Color lines) {
    if (!loadingLevel) {
        // Two fades on one image would overwrite each other's colour every frame, so the old ones
        // end before new ones start.
        StopCoroutine(_backgroundFade);
        StopCoroutine(_outlineFade);
        StopCoroutine(_linesFade);
    }
    _backgroundFade = StartCoroutine(LerpColor(backgroundImage.Get(), background, lerpTime));
    _outlineFade = StartCoroutine(LerpColor(outlineImage.Get(), outline, lerpTime));
    _linesFade = StartCoroutine(LerpColor(linesImage.Get(), lines, lerpTime));
}

void MenuPanel::OnPointerEntered(engine::PointerEventData* data) {
    MenuItem::OnPointerEntered(data);
    if (engine::Animator* animator = panelAnimator.Get()) animator->SetBool("open", true);
    // ComingSoon shares the selected colours with Playable, while Locked and the still undecided
    // None get the locked ones.
    const bool open = CurrentState() == State::Playable || CurrentState() == State::ComingSoon;
    FadeTo(SelectedBackgroundColor(), open ? SelectedOutlineColor() : LockedOutlineColor(),
           open ? SelectedLinesColor() : LockedLinesColor());
}

void MenuPanel::OnPointerExit(engine::PointerEventData* data) {
    MenuItem::OnPointerExit(data);
    if (engine::Animator* animator = panelAnimator.Get()) animator->SetBool("open", false);
    FadeTo(DeselectedBackgroundColor(), DeselectedOutlineColor(), DeselectedLinesColor());
}

void MenuPanel::OnPointerClick(engine::PointerEventData* data) { MenuItem::OnPointerClick(data); }

void MenuPanel::PlaySelectedSound() {
    switch (CurrentState()) {
        case State::Playable:
            PlayClip(menuItemData ? menuItemData->selectSound : nullptr);
            break;
        case State::Locked:
        case State::ComingSoon:
            PlayClip(menuItemData ? menuItemData->unavailableSound : nullptr);
            break;
        // Before a state is decided there is no clip to choose, so the source plays whatever it
        // already holds.
        case State::None:
            if (engine::AudioSource* source = _audioSource.Get()) source->Play();
            break;
    }
}

engine::Routine MenuPanel::LerpColor(engine::Ref<engine::Graphic> target, engine::Color targetColor, float duration) {
    float elapsed = 0.0f;
    if (!target) co_return;
    // The start colour is read when the fade begins, so a fade that replaces a half-finished one
    // continues from the colour then on screen.
    const engine::Color start = target->GetColor();
    while (elapsed < duration) {
        // The target is fetched again after each wait because it may have been destroyed in
        // between; the fade then just ends.
        engine::Graphic* g = target.Get();
        if (!g) co_return;
        g->SetColor(start + (targetColor - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The last step in the loop falls short of the target, so the exact colour is set here. A
    // duration of 0 skips the loop, and its division, and lands here directly.
    if (engine::Graphic* g = target.Get()) g->SetColor(targetColor);
}

engine::Routine MenuPanel::AlphaFade(engine::Ref<engine::Graphic> target, bool toggleOn, float duration) {
    // The ends are fixed rather than taken from the current alpha, so a half-transparent graphic
    // jumps to 0 or 1 first.
    const float from = toggleOn ? 0.0f : 1.0f;
    const float to = toggleOn ? 1.0f : 0.0f;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::DeltaTime()) {
        engine::Graphic* g = target.Get();
        if (!g) co_return;
        engine::Color c = g->GetColor();
        // Only the alpha changes; the other channels are read afresh each frame. Fading out over 1
        // s, the alpha after 0.25 s is 1 + (0 - 1) * 0.25 = 0.75.
        c.a = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        g->SetColor(c);
        co_await engine::Wait::NextFrame();
    }
    if (engine::Graphic* g = target.Get()) {
        engine::Color c = g->GetColor();
        c.a = to;
        g->SetColor(c);
    }
}

}  // namespace Zib::Corvella
