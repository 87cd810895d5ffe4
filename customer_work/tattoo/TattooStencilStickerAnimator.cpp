/*
 * Drives the sticker's two endings with linked tweens. Pressing onto the skin moves the transform,
 * fades the frame and waits for the particles; fading away dims icon and frame together. Both
 * endings share FadeOut and only report through onComplete, so destroying the sticker is left to
 * the caller's callback.
 */
#include "customer_work/tattoo/TattooStencilStickerAnimator.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"

namespace Game {

engine::Tween TattooStencilStickerAnimator::FadeOut(engine::SpriteRenderer* spriteRenderer, float duration) {
    engine::Ref<engine::SpriteRenderer> target(spriteRenderer);
    // A null sprite still gets a full-length tween that changes nothing, so a callback chained to
    // it keeps its timing.
    const float startAlpha = spriteRenderer ? spriteRenderer->GetColor().a : 0.0f;
    engine::Tween tween = engine::Tween::Value(0.0f, 1.0f, duration, [target, startAlpha](float t) {
        engine::SpriteRenderer* r = target.Get();
        if (!r) return;
        // The colour is read again on each update, so a tint set during the fade survives and only
        // alpha is overwritten.
        engine::Color c = r->GetColor();
        c.a = startAlpha + (0.0f - startAlpha) * std::clamp(t, 0.0f, 1.0f);
        r->SetColor(c);
    });
    tween.SetEase(engine::Ease::InCubic).SetLink(this);
    return tween;
}

void TattooStencilStickerAnimator::ShowPlacePaperAnimationAndDestroy(engine::Vector3 hitPoint,
                                                                     std::function<void()> onComplete) {
    constexpr float moveTime = 0.07f, frameFadeTime = 0.1f;
    engine::ParticleSystem* vfx = fadeOutVfx.Get();
    // The wait is added to the 0.1 s fade: a 0.5 s particle lifetime gives onComplete at 0.6 s,
    // and no particles give 0.2 s.
    const float hold = std::max({vfx ? vfx->StartLifetime() : 0.0f, moveTime, frameFadeTime});
    if (vfx) vfx->Play();
    engine::Transform* t = GetTransform();
    const engine::Vector3 start = t->Position();
    engine::Ref<engine::Transform> self(t);
    engine::Tween::Value(0.0f, 1.0f, moveTime,
                         [self, start, hitPoint](float p) {
                             if (engine::Transform* tr = self.Get()) tr->SetPosition(start + (hitPoint - start) * p);
                         })
            .SetEase(engine::Ease::OutQuad)
            .SetLink(this);
    FadeOut(frameView.Get(), frameFadeTime);
    engine::Tween::DelayedCall(std::max(moveTime, frameFadeTime) + hold, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    }).SetLink(this);
}

void TattooStencilStickerAnimator::FadeOutAndDestroy(std::function<void()> onComplete) {
    constexpr float fadeTime = 0.35f;
    FadeOut(iconView.Get(), fadeTime);
    // Both fades last equally long, so completing the frame's stands for both.
    FadeOut(frameView.Get(), fadeTime).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

}  // namespace Game
