/*
 * Animates stars from the result screen into the unlock progress bar's counter. The controller
 * clones a template for each star and lists it, then starts the flights; each view runs its own
 * tweens and destroys itself on arrival. List order decides the order of arrival, and entries of
 * destroyed stars stay until Cleanup. Tween callbacks hold references instead of raw pointers,
 * because a star, its target or the bar may disappear during a flight.
 */
#include "mobile/ui/StarsTransitionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/ui/ResultStarsPanel.h"

namespace Game::Mobile {

using engine::Vector3;

engine::Pose TransitionStarView::WorldPose() const {
    const engine::Transform* t = GetTransform();
    return {t->Position(), t->Rotation()};
}

void TransitionStarView::SetWorldPose(const engine::Pose& pose) {
    GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
}

// Position and scale share one progress value, so the star reaches its full size as it reaches
// targetPos.
void TransitionStarView::Show(Vector3 targetPos) {
    _showTween.Kill();
    engine::Transform* t = GetTransform();
    const float scale = engine::Random::Range(minScaleValue, maxScaleValue);
    engine::Ref<engine::Transform> self(t);
    const Vector3 from = t->Position();
    _showTween = engine::Tween::Value(0.0f, 1.0f, showTime,
                                      [self, from, targetPos, scale](float k) {
                                          if (engine::Transform* tt = self.Get()) {
                                              // k is not clamped, so an overshooting ease such as
                                              // the default OutBack carries the star briefly past
                                              // both target and size: at k = 1.1 a scale of 1
                                              // becomes 1.1.
                                              tt->SetLocalScale(Vector3::One() * (scale * k));
                                              tt->SetPosition(from + (targetPos - from) * k);
                                          }
                                      })
                         .SetEase(showEase)
                         .SetLink(GetGameObject());
}

void TransitionStarView::MoveTo(Vector3 pos, float time, engine::Ease ease) {
    _moveTween.Kill();
    engine::Transform* t = GetTransform();
    engine::Ref<engine::Transform> self(t);
    // Read at the time of the call, so a move that replaces an unfinished one continues from where
    // the star is instead of jumping.
    const Vector3 from = t->Position();
    _moveTween = engine::Tween::Value(0.0f, 1.0f, time,
                                      [self, from, pos](float k) {
                                          if (engine::Transform* tt = self.Get())
                                              tt->SetPosition(from + (pos - from) * k);
                                      })
                         .SetEase(ease)
                         .SetLink(GetGameObject());
}

void TransitionStarView::MoveToFinalPoint(engine::Transform* point, float baseDelay, int index,
                                          UnlockProgressBar* progressBar) {
    // This flight writes both position and scale, so both earlier tweens have to stop or they
    // would overwrite its values.
    _moveTween.Kill();
    _showTween.Kill();
    engine::Transform* t = GetTransform();
    const Vector3 fromPos = t->Position();
    const Vector3 fromScale = t->LocalScale();
    const Vector3 toScale = Vector3::One() * moveToFinalPointScale;
    engine::Ref<engine::Transform> self(t), target(point);
    engine::Ref<TransitionStarView> view(this);
    engine::Ref<UnlockProgressBar> bar(progressBar);
    // The start position and scale were read before the delay. With the defaults and the
    // controller's base delay of 0.75, the star at index 3 leaves after 0.75 + 3 x 0.1 = 1.05
    // seconds.
    _moveTween = engine::Tween::Value(0.0f, 1.0f, moveToFinalPointTime,
                                      [self, target, fromPos, fromScale, toScale](float k) {
                                          engine::Transform* tt = self.Get();
                                          if (!tt) return;
                                          // Keeps an overshooting ease from inverting the star:
                                          // shrinking from 1 to 0.1, k = 1.2 would give a scale of
                                          // 1 - 0.9 x 1.2 = -0.08.
                                          const float c = engine::Mathf::Clamp01(k);
                                          // Read on each update so that a moving target is
                                          // followed. If the target is gone, the star shrinks
                                          // where it started.
                                          const Vector3 to = target ? target->Position() : fromPos;
                                          tt->SetPosition(fromPos + (to - fromPos) * c);
                                          tt->SetLocalScale(fromScale + (toScale - fromScale) * c);
                                      })
                         .SetEase(moveToFinalPointEase)
                         .SetDelay(baseDelay + moveNextToFinalPointDelay * static_cast<float>(index))
                         .SetLink(GetGameObject())
                         .OnComplete([view, bar] {
                             // The bar has its own reference, so the counter is notified whether
                             // or not the view still exists.
                             if (TransitionStarView* v = view.Get()) v->DoDestroy();
                             if (UnlockProgressBar* b = bar.Get())
                                 if (ProgressBarStarsCounter* counter = b->StarsCounter())
                                     counter->AnimateStarReceived();
                         });
}

void TransitionStarView::DoDestroy() { engine::Object::Destroy(GetGameObject()); }

void TransitionStarView::OnDestroyed() {
    _moveTween.Kill();
    _showTween.Kill();
}

// Returns null without a template, so callers have to check the result.
TransitionStarView* StarsTransitionController::CreateTransitionStar(const engine::Pose& pose) {
    engine::GameObject* prefab = transitionStarViewPrefab.Get();
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(prefab, GetTransform());
    // The template is kept inactive, so the copy has to be switched on.
    copy->SetActive(true);
    auto* star = copy->GetComponent<TransitionStarView>();
    // A template without the component still works; the added view then uses the default timings
    // and scales.
    if (!star) star = copy->AddComponent<TransitionStarView>();
    star->SetWorldPose(pose);
    _stars.emplace_back(star);
    return star;
}

// A pose holds only position and rotation, so the result star's scale is not carried over.
void StarsTransitionController::ReplaceWithTransitionStars(ResultStar& star) {
    const engine::Pose pose = star.WorldPose();
    star.SetActive(false);
    CreateTransitionStar(pose);
}

void StarsTransitionController::ShowExtraStars(int amount, engine::Transform* pointsHolder) {
    // An empty holder would make the modulo below divide by zero.
    if (!pointsHolder || pointsHolder->ChildCount() == 0) return;
    const int n = pointsHolder->ChildCount();
    const int k = engine::Random::Range(0, n);
    for (int i = 0; i < amount; ++i) {
        TransitionStarView* star = CreateTransitionStar({pointsHolder->Position(), engine::Quaternion::Identity()});
        // The wrap lets amount exceed the number of points: with 4 points, k = 2 and 5 stars, the
        // targets are children 2, 3, 0, 1 and 2.
        if (star) star->Show(pointsHolder->GetChild((k + i) % n)->Position());
    }
}

// Each star draws its point independently, so several may gather at the same one.
void StarsTransitionController::MoveToIntermediatePoints() {
    engine::Transform* holder = intermediatePointsHolder.Get();
    if (!holder || holder->ChildCount() == 0) return;
    for (const auto& ref : _stars)
        if (TransitionStarView* star = ref.Get())
            star->MoveToIntermediatePoint(holder->GetChild(engine::Random::Range(0, holder->ChildCount()))->Position());
}

// The delay follows the position in the list, not the number of stars left, so a destroyed star
// leaves a gap in the sequence.
void StarsTransitionController::MoveToFinalPoint(engine::Transform* point, UnlockProgressBar* progressBar) {
    for (size_t i = 0; i < _stars.size(); ++i)
        if (TransitionStarView* star = _stars[i].Get())
            star->MoveToFinalPoint(point, moveToFinalPointDelay, static_cast<int>(i), progressBar);
}

void StarsTransitionController::Cleanup() {
    for (const auto& ref : _stars)
        if (TransitionStarView* star = ref.Get()) engine::Object::Destroy(star->GetGameObject());
    _stars.clear();
}

int StarsTransitionController::AliveStarCount() const {
    int n = 0;
    // A reference may still resolve to an object already marked as destroyed, so both conditions
    // are checked.
    for (const auto& ref : _stars) n += ref.Get() && !ref->GetGameObject()->IsDestroyed() ? 1 : 0;
    return n;
}

void StarsTransitionController::DebugRandomizePoints(float maxOffset) {
    engine::Transform* holder = intermediatePointsHolder.Get();
    if (!holder) return;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        // Scatters the points within a circle of radius maxOffset around the holder's origin, in
        // its local XY plane.
        const engine::Vector2 p = engine::Random::InsideUnitCircle() * maxOffset;
        holder->GetChild(i)->SetLocalPosition(Vector3(p.x, p.y, 0));
    }
}

}  // namespace Game::Mobile
