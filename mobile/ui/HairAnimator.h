#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class PaintSphere;
class ParticleSystem;
}  // namespace engine

namespace Game::Mobile {

/// A short effect on the sitting customer's hair (after each undo): the effect's brushes are shown and their
/// hardness and opacity follow curves over duration seconds, and the particles play.
class HairAnimator : public engine::MonoBehaviour {
public:
    float duration = 1.0f;
    bool affectHeight = true;
    engine::AnimationCurve heightHardnessCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 10.0f);
    engine::AnimationCurve heightOpacityCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    bool affectColor = true;
    engine::AnimationCurve colorHardnessCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 10.0f);
    engine::AnimationCurve colorOpacityCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    bool playParticles = true;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::GameObject> brushRoot;
    engine::Ref<engine::PaintSphere> heightBrush;
    engine::Ref<engine::PaintSphere> colorBrush;

    /// Restarts the effect from the beginning.
    void Play();
    /// Stops the effect and hides the brushes.
    void Stop();
    bool IsPlaying() const { return _animationAction.IsAlive(); }

    void OnStarted() override;
    void OnDestroyed() override { _animationAction.Kill(); }

    // The curves are set by code: the content format has no curve type yet.
    ENGINE_FIELDS(HairAnimator, duration, affectHeight, affectColor, playParticles, particles, brushRoot, heightBrush,
                  colorBrush)

private:
    void Apply(float t);

    engine::Tween _animationAction;
};

}  // namespace Game::Mobile
