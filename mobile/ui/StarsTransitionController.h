#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class ResultStar;
class UnlockProgressBar;

/// One flying star between the result screen and the unlock screen's counter.
class TransitionStarView final : public engine::MonoBehaviour {
public:
    float moveToInterPointTime = 0.5f;
    engine::Ease moveToInterPointEase = engine::Ease::OutBack;
    float moveToFinalPointTime = 0.5f;
    float moveNextToFinalPointDelay = 0.1f;  ///< seconds between successive stars
    engine::Ease moveToFinalPointEase = engine::Ease::InOutQuad;
    float moveToFinalPointScale = 0.1f;
    float showTime = 0.5f;
    engine::Ease showEase = engine::Ease::OutBack;
    float minScaleValue = 0.9f;
    float maxScaleValue = 1.05f;

    float MoveToFinalPointTime() const { return moveToFinalPointTime; }
    engine::Pose WorldPose() const;
    void SetWorldPose(const engine::Pose& pose);
    engine::Transform* Transform() const { return GetTransform(); }

    /// Grows from nothing to a random size while it moves to targetPos.
    void Show(engine::Vector3 targetPos);
    void MoveTo(engine::Vector3 pos, float time, engine::Ease ease);
    void MoveToIntermediatePoint(engine::Vector3 pos) { MoveTo(pos, moveToInterPointTime, moveToInterPointEase); }
    /// After baseDelay + index × moveNextToFinalPointDelay, flies onto point (following it) while it shrinks; on
    /// arrival it destroys itself and the bar's counter reacts.
    void MoveToFinalPoint(engine::Transform* point, float baseDelay, int index, UnlockProgressBar* progressBar);
    void DoDestroy();

    void OnDestroyed() override;

    ENGINE_FIELDS(TransitionStarView, moveToInterPointTime, moveToInterPointEase, moveToFinalPointTime,
                  moveNextToFinalPointDelay, moveToFinalPointEase, moveToFinalPointScale, showTime, showEase,
                  minScaleValue, maxScaleValue)

private:
    engine::Tween _moveTween;
    engine::Tween _showTween;
};

/// The flying stars: the result screen's earned stars and the bonus stars become flying views that gather at random
/// points and then fly one after another into the unlock screen's counter.
class StarsTransitionController final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> transitionStarViewPrefab;  ///< template of a flying star (kept inactive)
    engine::Ref<engine::Transform> intermediatePointsHolder;   ///< its children are the gathering points
    float moveToFinalPointDelay = 0.75f;

    /// A copy of the template under this object at pose, listed.
    TransitionStarView* CreateTransitionStar(const engine::Pose& pose);
    /// Hides the result star and puts a flying star where it was.
    void ReplaceWithTransitionStars(ResultStar& star);
    /// amount stars from pointsHolder's position to its children, from a random one on and wrapping round.
    void ShowExtraStars(int amount, engine::Transform* pointsHolder);
    /// Every star to a random gathering point.
    void MoveToIntermediatePoints();
    /// Every star into the counter, in list order, moveToFinalPointDelay apart from the first.
    void MoveToFinalPoint(engine::Transform* point, UnlockProgressBar* progressBar);
    /// Destroys the stars still alive and forgets all.
    void Cleanup();
    void DebugRandomizePoints(float maxOffset);
    /// Stars made since the last cleanup (destroyed ones included until then).
    int StarCount() const { return static_cast<int>(_stars.size()); }
    /// Stars still flying.
    int AliveStarCount() const;

    ENGINE_FIELDS(StarsTransitionController, transitionStarViewPrefab, intermediatePointsHolder, moveToFinalPointDelay)

private:
    std::vector<engine::Ref<TransitionStarView>> _stars;
};

}  // namespace Game::Mobile
