#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/tween/Tween.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Mobile {

class ScissorsAnimator;

/// The scissors: every turn-on is one snip, cutting for activeHitTime seconds with a close-and-open of the blades
/// and a burst of cut hair.
class ScissorsActiveTool final : public GrabbableActiveTool {
public:
    engine::Ref<engine::Behaviour> hit;  ///< the sphere-distance cut: cuts only while enabled
    float activeHitTime = 0.1f;
    engine::Ref<ScissorsAnimator> animator;
    engine::Ref<engine::ParticleSystem> fx;
    int oneCutFxAmount = 30;

    /// Switches the cut; switched on with a time, it switches off by itself after it.
    void SetHitActive(bool active, float time);

    void OnStarted() override;
    void OnTurnOn() override;
    void OnTurnOff() override;

    ENGINE_FIELDS_WITH_BASE(ScissorsActiveTool, GrabbableActiveTool, hit, activeHitTime, animator, fx, oneCutFxAmount)

private:
    void SetBrushesActive(bool active);

    engine::Tween _hitOff;
};

}  // namespace Game::Mobile
