#pragma once

#include <memory>

#include "engine/audio/AudioClipResources.h"
#include "engine/events/Event.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace Game {
class UnlockEntry;
}

namespace Game::Mobile {

class ClaimToolPopup;
class UnlockScreenTool;

/// The stars counter riding on the unlock bar; flying stars land on it.
class ProgressBarStarsCounter final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> starsAmountText;
    engine::Ref<engine::Animator> progressStarAnimator;  ///< with the trigger "GetStar"
    std::shared_ptr<engine::AudioClip> getStarSfx;
    engine::Ref<engine::Transform> targetParent;  ///< optional: the layer it is drawn in

    engine::Transform* ArriveStarsPoint() const { return GetTransform(); }
    engine::Transform* Transform() const { return GetTransform(); }
    void SetStarsAmount(int n);
    int StarsAmount() const { return _shown; }
    /// A flying star arrived: "GetStar" and its sound.
    void AnimateStarReceived();
    int StarsReceived() const { return _received; }

    void OnCreated() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(ProgressBarStarsCounter, starsAmountText, progressStarAnimator, getStarSfx, targetParent)

private:
    engine::Ref<engine::Transform> _anchor;
    int _shown = 0;
    int _received = 0;
};

/// The unlock screen's progress bar with the previous, current and next tool: its end runs from the stars before this
/// result to the stars now; reaching the current tool lights it and opens the claim popup.
class UnlockProgressBar final : public engine::MonoBehaviour {
public:
    engine::Ref<UnlockScreenTool> prevTool, currTool, nextTool;
    engine::Ref<engine::Transform> progressPoint;  ///< the bar's moving end (world x)
    engine::Ref<ProgressBarStarsCounter> starsCounter;
    float startMoveProgressDelay = 1.0f;
    float moveProgressTime = 1.0f;
    engine::Ease moveProgressEase = engine::Ease::InOutQuad;
    float delayBeforeShowClaimPopup = 0.5f;
    float delayAfterReadyToClaim = 0.1f;
    float startMoveProgressDelayExtraStars = 1.0f;
    engine::Ref<engine::Transform> outOfScreenPoint;
    float moveToStartPointDelay = 0.3f;
    engine::Ease moveToStartPointEase = engine::Ease::InOutQuad;

    ProgressBarStarsCounter* StarsCounter() const { return starsCounter.Get(); }
    /// The remote extra-stars reward (2 by default).
    static int ExtraStarsAmount();

    void Init(ClaimToolPopup* popup);
    void Show(int starsBefore, int finalStars, std::shared_ptr<UnlockEntry> prev, std::shared_ptr<UnlockEntry> current,
              std::shared_ptr<UnlockEntry> next);
    /// Runs on from where the bar stopped to finalStarsAmount.
    void ShowExtraStarsTransition(int finalStarsAmount);
    void ShowProgress(int starsBefore, int finalStars, int leftBorder, int center, int rightBorder, float startDelay,
                      bool doContinue);
    /// Every reached slot (previous, current) keeps a claim button while its tool is unclaimed.
    void UpdateToolsClaimState();
    void UpdateToolClaimState(UnlockScreenTool* tool);
    void SetupEntry(UnlockScreenTool* tool, std::shared_ptr<UnlockEntry> entry, bool unlocked);
    /// The last numbers shown: stars before, final stars, left, centre, right.
    int LastCenter() const { return _lastCenter; }
    int LastRightBorder() const { return _lastRightBorder; }
    bool IsMoving() const { return _moveProgressAction.IsAlive(); }

    void OnDestroyed() override;

    ENGINE_FIELDS(UnlockProgressBar, prevTool, currTool, nextTool, progressPoint, starsCounter, startMoveProgressDelay,
                  moveProgressTime, moveProgressEase, delayBeforeShowClaimPopup, delayAfterReadyToClaim,
                  startMoveProgressDelayExtraStars, outOfScreenPoint, moveToStartPointDelay, moveToStartPointEase)

private:
    engine::Tween MoveToCenter(int starsBefore, int finalStars, int center, float startDelay, bool showStartMove);
    engine::Tween MoveFromCenter(int start, int finalStars, int center, int right, float startDelay);
    void MoveToStartPoint(float targetX, float time);
    void SetPointX(float x);

    engine::Sequence _moveProgressAction;
    engine::Tween _moveToStartPointAction;
    engine::Ref<ClaimToolPopup> _claimToolPopup;
    engine::SubscriptionId _canceled = 0, _claimed = 0;
    int _lastStarsBefore = 0, _lastFinalStars = 0, _lastLeftBorder = 0, _lastCenter = 0, _lastRightBorder = 0;
};

}  // namespace Game::Mobile
