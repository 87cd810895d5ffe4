#pragma once

#include <functional>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game {

/// The stencil sticker's last moments: pressed onto the skin, or fading away as it falls.
class TattooStencilStickerAnimator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> iconView, frameView;
    engine::Ref<engine::ParticleSystem> fadeOutVfx;

    /// Moves onto the hit point in 0.07 s while the frame fades in 0.1 s, holds while the puff plays, then runs
    /// onComplete.
    void ShowPlacePaperAnimationAndDestroy(engine::Vector3 hitPoint, std::function<void()> onComplete);
    /// Fades the icon and the frame in 0.35 s, then runs onComplete.
    void FadeOutAndDestroy(std::function<void()> onComplete);
    /// Fades a sprite's alpha to 0 over duration (in-cubic); the tween ends with this object.
    engine::Tween FadeOut(engine::SpriteRenderer* spriteRenderer, float duration);

    ENGINE_FIELDS(TattooStencilStickerAnimator, iconView, frameView, fadeOutVfx)
};

}  // namespace Game
