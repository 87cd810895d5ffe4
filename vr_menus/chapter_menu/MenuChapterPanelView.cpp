/*
 * Shows a chapter panel as playable or locked and turns pointer events into sounds, colour fades
 * and animations. MenuChapterPanelView keeps the panel state and the subscriptions, while its
 * FrameView drives the images, texts and animators. Init must come first, as it hands over the
 * palette and connects the pointer; clicks are passed on through onClick for the controller to
 * judge. Scene references are tested before use, so a panel may lack some of its parts.
 */
#include "vr_menus/chapter_menu/MenuChapterPanelView.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Zib::Corvella {

namespace {

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* transform = t.Get()) transform->GetGameObject()->SetActive(active);
}

void Paint(const engine::Ref<engine::Image>& image, engine::Color colour) {
    if (engine::Image* i = image.Get()) i->SetColor(colour);
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

}  // namespace

// Falls back to a shared default palette, all white, so callers need no null check. The reference
// stays valid only as long as the asset this frame holds.
const MenuCardData& MenuChapterPanelView::FrameView::Card() const {
    static const MenuCardData defaults;
    return _menuCardData ? *_menuCardData : defaults;
}

void MenuChapterPanelView::FrameView::Init(engine::GameObject* tweenOwner, std::shared_ptr<MenuCardData> cardData) {
    _tweenOwner = tweenOwner;
    _menuCardData = std::move(cardData);
    // The resting colours are set at once, without a fade, so the first hover starts from them.
    Paint(placeholderBackground, Card().deselectedBackgroundColor);
    Paint(placeholderGlowOutline, Card().deselectedOutlineColor);
    Paint(placeholderContourLine, Card().deselectedLinesColor);
}

void MenuChapterPanelView::FrameView::Destroy() { _tweenPlaceholderTransition.Kill(); }

void MenuChapterPanelView::FrameView::SetLockChainVisible(bool visible) {
    // Once the unlock animation has been triggered the chain belongs to it, and changes of state
    // no longer show or hide it.
    if (_isChainUnlockAnimationPlaying) return;
    SetActive(lockChainRoot, visible);
}

void MenuChapterPanelView::FrameView::ShowStarUnlockProgress(int totalStars, int requiredStars) {
    SetActive(starUnlockRoot, true);
    if (engine::Image* bar = starUnlockProgressBar.Get()) {
        // Seven of ten stars fill the bar to 0.7 and leave 3 on the counter. A requirement of zero
        // counts as full, which avoids the division, and surplus stars are clamped to a full bar
        // and a count of 0.
        const float fill =
                requiredStars != 0 ? static_cast<float>(totalStars) / static_cast<float>(requiredStars) : 1.0f;
        bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    if (engine::Text* count = starUnlockStartCount.Get())
        count->SetText(std::to_string(std::max(requiredStars - totalStars, 0)));
}

void MenuChapterPanelView::FrameView::HideStarUnlockProgress() { SetActive(starUnlockRoot, false); }
void MenuChapterPanelView::FrameView::SetPlayIconVisible(bool visible) { SetActive(playIcon, visible); }

void MenuChapterPanelView::FrameView::AnimateOuterFrameOpen() {
    if (engine::Animator* a = frameAnimator.Get()) a->SetBool("open", true);
}

void MenuChapterPanelView::FrameView::AnimateOuterFrameClose() {
    if (engine::Animator* a = frameAnimator.Get()) a->SetBool("open", false);
}

// Fades the three placeholder images together. The running fade is killed first, since two fades
// would otherwise write the same colours when the pointer enters and leaves quickly.
void MenuChapterPanelView::FrameView::Transition(engine::Color background, engine::Color outline, engine::Color lines) {
    _tweenPlaceholderTransition.Kill();
    engine::Sequence sequence = engine::Sequence::Create();
    const auto insert = [&sequence](const engine::Ref<engine::Image>& image, engine::Color to) {
        // Each tween is inserted at time zero, so they run side by side and the whole fade lasts
        // TransitionSeconds. An image that is not set is left out.
        if (engine::Image* i = image.Get()) sequence.Insert(0.0f, engine::UiTween::ColorTo(i, to, TransitionSeconds));
    };
    insert(placeholderBackground, background);
    insert(placeholderGlowOutline, outline);
    insert(placeholderContourLine, lines);
    sequence.SetEase(engine::Ease::Linear);
    // Linking the fade to the panel's object ties its life to that object, in addition to the kill
    // in Destroy.
    if (engine::GameObject* owner = _tweenOwner.Get()) sequence.SetLink(owner);
    _tweenPlaceholderTransition = sequence;
}

void MenuChapterPanelView::FrameView::AnimatePlaceholderSelected(bool isLocked) {
    const MenuCardData& card = Card();
    // Locked panels get the same background as playable ones; only the outline and the lines tell
    // them apart.
    Transition(card.selectedBackgroundColor, isLocked ? card.lockedOutlineColor : card.selectedOutlineColor,
               isLocked ? card.lockedLinesColor : card.selectedLinesColor);
}

void MenuChapterPanelView::FrameView::AnimatePlaceholderUnselected() {
    const MenuCardData& card = Card();
    Transition(card.deselectedBackgroundColor, card.deselectedOutlineColor, card.deselectedLinesColor);
}

void MenuChapterPanelView::FrameView::PlayLockChainUnlockAnimation() {
    // The trigger is sent once, and later calls do nothing while the flag is set.
    if (_isChainUnlockAnimationPlaying) return;
    _isChainUnlockAnimationPlaying = true;
    if (engine::Animator* a = lockChainAnimator.Get()) a->SetTrigger("unlock");
}

void MenuChapterPanelView::Init(std::shared_ptr<Game::Chapter> chapter) {
    _chapter = std::move(chapter);
    view.Init(GetGameObject(), menuCardData);
    if (Voq::PointerEvents* pointer = pointerEvents.Get()) {
        // The old subscriptions go first, so a repeated Init does not make one click invoke
        // onClick twice.
        pointer->OnPointerEnterEvent.RemoveListener(_enter);
        pointer->OnPointerExitEvent.RemoveListener(_exit);
        pointer->OnPointerClickEvent.RemoveListener(_click);
        _enter = pointer->OnPointerEnterEvent.AddListener(
                [this](engine::PointerEventData* d) { HandlePointerEnter(d); });
        _exit = pointer->OnPointerExitEvent.AddListener([this](engine::PointerEventData* d) { HandlePointerExit(d); });
        // The click is passed on in every panel state, because the controller also answers clicks
        // on locked panels.
        _click = pointer->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) { onClick.Invoke(); });
    }
}

void MenuChapterPanelView::OnDestroyed() {
    // The fade is stopped and the listeners removed because the handlers capture this view, while
    // the pointer receiver is a separate component.
    view.Destroy();
    if (Voq::PointerEvents* pointer = pointerEvents.Get()) {
        pointer->OnPointerEnterEvent.RemoveListener(_enter);
        pointer->OnPointerExitEvent.RemoveListener(_exit);
        pointer->OnPointerClickEvent.RemoveListener(_click);
    }
}

void MenuChapterPanelView::SetToPlayableState() {
    // A repeated call for the state already shown returns early, so the chain and the progress are
    // touched only when the state changes.
    if (_panelState == PanelState::Playable) return;
    _panelState = PanelState::Playable;
    view.SetLockChainVisible(false);
    view.HideStarUnlockProgress();
}

void MenuChapterPanelView::SetToLockedStarProgressState(int totalStars, int requiredStars) {
    // The star numbers are written on entering the locked state; a further call while it is locked
    // leaves them as they are.
    if (_panelState == PanelState::LockedStarProgress) return;
    _panelState = PanelState::LockedStarProgress;
    view.SetLockChainVisible(true);
    view.ShowStarUnlockProgress(totalStars, requiredStars);
}

void MenuChapterPanelView::HandlePointerEnter(engine::PointerEventData* /*data*/) {
    Play(sfxHover);
    // The hover sound and the colour fade happen in every state, but the play icon and the opening
    // frame are kept for playable panels. Any state other than Playable gets the locked colours.
    if (_panelState == PanelState::Playable) {
        view.SetPlayIconVisible(true);
        view.AnimateOuterFrameOpen();
    }
    view.AnimatePlaceholderSelected(_panelState != PanelState::Playable);
}

// Undoes the hover without asking for the state, so a panel whose state changed under the pointer
// still returns to rest.
void MenuChapterPanelView::HandlePointerExit(engine::PointerEventData* /*data*/) {
    view.SetPlayIconVisible(false);
    view.AnimateOuterFrameClose();
    view.AnimatePlaceholderUnselected();
}

void MenuChapterPanelView::PlaySfxChapterSelect() { Play(sfxChapterSelect); }
void MenuChapterPanelView::PlaySfxChapterLocked() { Play(sfxChapterLocked); }

void MenuChapterPanelView::PlayUnlockEffect() {
    engine::GameObject* vfx = unlockVfxTemplate.Get();
    // The particles need both a template and a spawn point. The chain animation below is triggered
    // even if either is missing.
    if (engine::Transform* point = unlockVfxSpawnPoint.Get(); vfx && point)
        engine::Object::Instantiate(vfx, point->Position(), point->Rotation());
    view.PlayLockChainUnlockAnimation();
}

}  // namespace Zib::Corvella
