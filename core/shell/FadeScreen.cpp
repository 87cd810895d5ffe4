/*
 * Covers and uncovers the view by tweening the alpha of a canvas group, and switches the group's
 * object off once it is fully uncovered. Covering and uncovering share one tween handle, while the
 * combined fade has a sequence of its own that starts both.
 */
#include "core/shell/FadeScreen.h"

#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

FadeScreen* FadeScreen::Instance() {
    if (!_instance) _instance = engine::Object::FindObjectOfType<FadeScreen>(true);
    return _instance.Get();
}

void FadeScreen::OnCreated() {
    _fadeGroup = GetComponentInChildren<engine::CanvasGroup>(true);
    // With this fallback the group sits on the component's own object, so hiding the overlay
    // deactivates that object too.
    if (!_fadeGroup) _fadeGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();
}

void FadeScreen::OnDestroyed() {
    // The tween callbacks capture this, so they must not run after the component is gone.
    _fadeAction.Kill();
    _fadeInOutAction.Kill();
}

float FadeScreen::Alpha() const { return _fadeGroup ? _fadeGroup->Alpha() : 0.0f; }

void FadeScreen::SetAlpha(float alpha) {
    if (_fadeGroup) _fadeGroup->SetAlpha(alpha);
}

void FadeScreen::SetActive(bool isActive) {
    if (_fadeGroup) _fadeGroup->GetGameObject()->SetActive(isActive);
}

void FadeScreen::FadeIn(float time, float delay) {
    _fadeAction.Kill();
    SetAlpha(0.0f);
    SetActive(true);
    _fadeAction = engine::Tween::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, time)
                          .SetEase(engine::Ease::OutCubic)
                          .SetDelay(delay)
                          .SetLink(this);
}

void FadeScreen::FadeInInstant() {
    _fadeAction.Kill();
    SetAlpha(1.0f);
    SetActive(true);
}

float FadeScreen::FadeOut(float time, float delay, bool stopPrevFadeAction) {
    if (stopPrevFadeAction) _fadeAction.Kill();
    // The object may have been hidden by an earlier fade, so it is shown again before its alpha
    // changes.
    SetActive(true);
    _fadeAction = engine::Tween::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, time)
                          .SetEase(engine::Ease::InCubic)
                          .SetDelay(delay)
                          .OnComplete([this] { SetActive(false); })
                          .SetLink(this);
    // The delay is not included in the result.
    return time;
}

void FadeScreen::FadeInOut(float inTime, float outTime) {
    _fadeInOutAction.Kill();
    _fadeAction.Kill();
    _fadeInOutAction = engine::Sequence::Create();
    // Both callbacks run at the start of the sequence, and the uncovering waits through its own
    // delay. For FadeInOut(1, 1) the cover runs from 0 to 1 s and the uncovering from 1 to 2 s.
    // Passing false keeps FadeOut from killing the cover that has just begun.
    _fadeInOutAction.AppendCallback([this, inTime] { FadeIn(inTime, 0.0f); });
    _fadeInOutAction.AppendCallback([this, inTime, outTime] { FadeOut(outTime, inTime, false); });
    _fadeInOutAction.SetLink(this);
}

}  // namespace Game
