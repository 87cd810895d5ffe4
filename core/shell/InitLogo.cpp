/*
 * Fades the logo by tweening one opacity value, kept in _alpha and mirrored to the canvas group.
 * Both fades share the _fade handle and kill the running tween first, so two tweens never compete
 * for the opacity.
 */
#include "core/shell/InitLogo.h"

#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

void InitLogo::OnCreated() {
    if (!GetComponent<engine::CanvasGroup>()) GetGameObject()->AddComponent<engine::CanvasGroup>();
}

// The tween's callbacks capture this, so it must not outlive the component.
void InitLogo::OnDestroyed() { _fade.Kill(); }

float InitLogo::Alpha() const {
    if (auto* group = GetComponent<engine::CanvasGroup>()) return group->Alpha();
    return _alpha;
}

void InitLogo::SetAlpha(float alpha) {
    _alpha = alpha;
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void InitLogo::FadeIn() {
    _fade.Kill();
    // Applied at once, so the logo stays invisible during fadeInDelay instead of showing at its
    // authored opacity.
    SetAlpha(0.0f);
    _fade = engine::Tween::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, 0.75f)
                    .SetEase(engine::Ease::OutCubic)
                    .SetDelay(fadeInDelay)
                    .SetLink(this);
}

void InitLogo::FadeOut() {
    _fade.Kill();
    _fade = engine::Tween::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, 0.5f)
                    .SetEase(engine::Ease::InCubic)
                    .OnComplete([this] { _completed = true; })
                    .SetLink(this);
}

}  // namespace Game
