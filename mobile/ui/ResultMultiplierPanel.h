#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/shell/HairGameConfig.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Game::Mobile {

/// The label of one section of the multiplier bar; the section under the pointer jumps up.
class MultiplierSectionView final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> view;

    engine::Text* Text() const { return text.Get(); }
    engine::Transform* Transform() const { return view.Get(); }
    void SetHighlighted(bool isHighlighted, float dist, float time, engine::Ease ease);
    bool IsHighlighted() const { return _highlighted; }

    void OnDestroyed() override { _jumpAction.Kill(); }

    ENGINE_FIELDS(MultiplierSectionView, text, view)

private:
    engine::Tween _jumpAction;
    bool _initialized = false;
    bool _highlighted = false;
    engine::Vector3 _defaultPose;
};

/// One section of the bar: the highest pointer progress that still belongs to it, and its label.
struct MultiplierRange {
    float maxValue = 1.0f;
    engine::Ref<MultiplierSectionView> sectionView;
    /// "x{value}" for a multiplication, "+{value}" for an addition.
    void UpdateText(const SectionReward& reward) const;
    ENGINE_FIELDS(MultiplierRange, maxValue, sectionView)
};

/// The pointer that sweeps back and forth between its borders.
class MultiplierSlider final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> pointer;
    engine::Ref<engine::Transform> pointerLeftBorder;
    engine::Ref<engine::Transform> pointerRightBorder;
    float cycleDuration = 1.0f;
    engine::Ease cycleEase = engine::Ease::InOutQuad;

    /// Endless back-and-forth sweeps, starting anywhere on the first one.
    void PlayFromRandomPos();
    void Stop() { _playAction.Kill(); }
    bool IsPlaying() const { return _playAction.IsAlive(); }
    float Progress01() const;
    /// Moves the pointer (world x) and raises OnProgressChanged; nothing when unchanged.
    void SetProgress01(float value);
    void DebugSetProgress(float value) { SetProgress01(value); }
    engine::Event<>& OnProgressChanged() { return _onProgressChanged; }

    void OnDestroyed() override { _playAction.Kill(); }

    ENGINE_FIELDS(MultiplierSlider, pointer, pointerLeftBorder, pointerRightBorder, cycleDuration, cycleEase)

private:
    engine::Tween _playAction;
    engine::Event<> _onProgressChanged;
};

/// The get button of the multiplier (a button and a larger tap zone acting as one) with the bonus it shows.
class ResultMultiplierGetButton final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> tapZoneButton;
    engine::Ref<engine::Transform> extraStarsPointsHolder;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> rewardHolder;
    float scaleRewardHolderValue = 1.6f;
    float scaleRewardHolderTime = 0.15f;
    engine::Ease scaleRewardHolderEase = engine::Ease::InOutCubic;
    int scaleRewardHolderCycles = 4;
    float delayBeforeReward = 0.5f;
    float delayAfterReward = 0.5f;
    float showExtraStarsTime = 0.3f;

    engine::Transform* ExtraStarsPointsHolder() const { return extraStarsPointsHolder.Get(); }
    void SetInteractable(bool interactable);
    void SetActive(bool active);
    void AddClickListener(std::function<void()> action);
    void SetText(const std::string& value);
    std::string Text() const;
    engine::Tween AnimateFinalResult();

    ENGINE_FIELDS(ResultMultiplierGetButton, button, tapZoneButton, extraStarsPointsHolder, text, rewardHolder,
                  scaleRewardHolderValue, scaleRewardHolderTime, scaleRewardHolderEase, scaleRewardHolderCycles,
                  delayBeforeReward, delayAfterReward, showExtraStarsTime)
};

/// The bonus offer after the result: the section under the sweeping pointer when get is tapped decides the bonus
/// stars, earned by watching a rewarded advertisement ("rewarded.bonus_reward"); no thanks (after a delay) asks for
/// the skip interstitial. Either way the earned stars fly off and the unlock screen follows.
class ResultMultiplierPanel final : public engine::MonoBehaviour {
public:
    engine::Ref<ResultMultiplierGetButton> getButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<MultiplierSlider> multiplierSlider;
    std::vector<MultiplierRange> resultRanges;  ///< in bar order
    float showGetButtonDelay = 1.0f;
    float jumpDist = 10.0f;
    float jumpTime = 0.2f;
    engine::Ease jumpEase = engine::Ease::InOutQuad;

    int CurrentResultIndex = -1;
    int CurrentStarsReward = 0;       ///< the stars of this result (set by the result screen)
    int CurrentExtraStarsReward = 0;  ///< the bonus granted

    /// Raised before the earned stars become flying stars.
    engine::Event<>& BeforeStarsTransitionStart() { return _beforeStarsTransitionStart; }
    RewardMultiplierConfig RewardMultiplier() const;
    /// sections with stars, zeroStarsSections without.
    std::vector<SectionReward> CurrentSectionsRewards() const;
    float ShowNoThanksButtonDelay() const;

    void Show();
    void Hide() { SetActive(false); }
    void SetActive(bool active);
    void Continue();
    void HandleGet();
    void HandleNoThanks();
    void TriggerStarsTransition();
    void UpdateSections();
    void HighlightSection(const MultiplierRange& target);
    /// The stars on top of this result's: s × value − s for a multiplication, the value for an addition.
    int CalcMultiplierStarsReward() const;
    /// The first range whose maxValue is at least the pointer's progress; std::out_of_range past every range.
    int FindCurrentResultRange() const;
    void AddCurrentMultiplierResult();
    void UpdateGetButtonText();
    void SetNoThanksButtonActive(bool active);

    void OnStarted() override { Bind(); }
    void OnDestroyed() override { _noThanksShow.Kill(); }

    ENGINE_FIELDS(ResultMultiplierPanel, getButton, noThanksButton, multiplierSlider, resultRanges, showGetButtonDelay,
                  jumpDist, jumpTime, jumpEase)

private:
    void Bind();
    void OnProgressChanged();
    engine::Routine ShowRoutine();
    engine::Routine RewardRoutine();

    engine::Event<> _beforeStarsTransitionStart;
    engine::Tween _noThanksShow;
    bool _bound = false;
    bool _finished = false;  // the bonus or no thanks was chosen for this result
};

}  // namespace Game::Mobile
