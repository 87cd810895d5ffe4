#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/paint/HitBetween.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

/// A spray's painting: casts from the nozzle towards its far point and paints the hit with the brushes on its
/// object every interval seconds, while the sprays controller lets it (two or more active sprays take turns and
/// are thinned out). Active from enable to disable; preview sprays never register.
class SprayPaint : public engine::HitBetween {
public:
    engine::Ref<engine::ParticleSystem> sprayParticles;
    engine::Ref<engine::Transform> farPoint;  ///< far end of the cast (the painting library's point B)

    /// The spray cloud's emission rate and the interval as first read (read once, so thinning never compounds).
    float OriginalParticlesAmount();
    float OriginalInterval();
    /// A quarter of the emission, four times the interval.
    void SimplifySettings();
    /// The original emission and interval.
    void RestoreSettings();
    void SetParticlesAmount(float amount);
    /// Seconds accumulated towards the next hit.
    float HitTimer() const { return hitTimer; }

    ENGINE_FIELDS(SprayPaint, sprayParticles, farPoint)

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnApplicationQuit() override { isAppQuiting = true; }

private:
    bool Refused();

    float hitTimer = 0.0f;
    bool isAppQuiting = false;
    bool _registered = false;
    bool _refusalLogged = false;
    float originalParticlesAmount = -1.0f;
    float originalInterval = -1.0f;
};

}  // namespace Game
