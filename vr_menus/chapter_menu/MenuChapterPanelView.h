#pragma once

#include <memory>

#include "core/content/Chapter.h"
#include "engine/content/EnumNames.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "engine/tween/Sequence.h"
#include "vr_menus/chapter_menu/MenuCardData.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class PointerEventData;
class Text;
class Transform;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Zib::Corvella {

/// The view of a chapter panel: pointer hooks, sounds, frame animations and the placeholder's colour
/// transitions. Its controller, MenuChapterPanel, decides the state and handles the clicks it raises.
class MenuChapterPanelView : public engine::MonoBehaviour {
public:
    enum class PanelState : int { None = 0, Playable = 1, LockedStarProgress = 2 };

    /// The panel's frame: lock chain, play icon, star progress and the coloured placeholder.
    struct FrameView {
        static constexpr float TransitionSeconds = 0.7f;

        engine::Ref<engine::Animator> frameAnimator;
        engine::Ref<engine::Transform> lockChainRoot;
        engine::Ref<engine::Animator> lockChainAnimator;
        engine::Ref<engine::Transform> playIcon;
        engine::Ref<engine::Transform> starUnlockRoot;
        engine::Ref<engine::Text> starUnlockStartCount;
        engine::Ref<engine::Image> starUnlockProgressBar;
        engine::Ref<engine::Image> placeholderBackground;
        engine::Ref<engine::Image> placeholderGlowOutline;
        engine::Ref<engine::Image> placeholderContourLine;

        /// Stores the owner of its tweens and the colours, and paints the placeholder deselected.
        void Init(engine::GameObject* tweenOwner, std::shared_ptr<MenuCardData> cardData);
        void Destroy();
        /// Follows `visible` until the unlock animation has started.
        void SetLockChainVisible(bool visible);
        void ShowStarUnlockProgress(int totalStars, int requiredStars);
        void HideStarUnlockProgress();
        void SetPlayIconVisible(bool visible);
        void AnimateOuterFrameOpen();
        void AnimateOuterFrameClose();
        void AnimatePlaceholderSelected(bool isLocked);
        void AnimatePlaceholderUnselected();
        /// Only the first call fires the chain's "unlock" trigger.
        void PlayLockChainUnlockAnimation();
        bool IsChainUnlockAnimationPlaying() const { return _isChainUnlockAnimationPlaying; }

        ENGINE_FIELDS(FrameView, frameAnimator, lockChainRoot, lockChainAnimator, playIcon, starUnlockRoot,
                      starUnlockStartCount, starUnlockProgressBar, placeholderBackground, placeholderGlowOutline,
                      placeholderContourLine)

    private:
        void Transition(engine::Color background, engine::Color outline, engine::Color lines);
        const MenuCardData& Card() const;
        engine::Ref<engine::GameObject> _tweenOwner;
        engine::Sequence _tweenPlaceholderTransition;
        std::shared_ptr<MenuCardData> _menuCardData;
        bool _isChainUnlockAnimationPlaying = false;
    };

    std::shared_ptr<MenuCardData> menuCardData;
    engine::Ref<Voq::PointerEvents> pointerEvents;
    engine::Ref<engine::GameObject> unlockVfxTemplate;
    engine::Ref<engine::Transform> unlockVfxSpawnPoint;
    engine::Ref<engine::AudioSource> sfxHover;
    engine::Ref<engine::AudioSource> sfxChapterSelect;
    engine::Ref<engine::AudioSource> sfxChapterLocked;
    FrameView view;
    engine::SerializedEvent<> onClick;

    PanelState State() const { return _panelState; }
    FrameView& View() { return view; }

    /// Stores the chapter, prepares the frame and hooks the pointer.
    void Init(std::shared_ptr<Game::Chapter> chapter);
    void SetToPlayableState();
    void SetToLockedStarProgressState(int totalStars, int requiredStars);
    void PlaySfxChapterSelect();
    void PlaySfxChapterLocked();
    void PlayUnlockEffect();

    void OnDestroyed() override;

    ENGINE_FIELDS(MenuChapterPanelView, menuCardData, pointerEvents, unlockVfxTemplate, unlockVfxSpawnPoint, sfxHover,
                  sfxChapterSelect, sfxChapterLocked, view, onClick)

private:
    void HandlePointerEnter(engine::PointerEventData* data);
    void HandlePointerExit(engine::PointerEventData* data);
    std::shared_ptr<Game::Chapter> _chapter;
    PanelState _panelState = PanelState::None;
    engine::SubscriptionId _enter = 0, _exit = 0, _click = 0;
};

}  // namespace Zib::Corvella
