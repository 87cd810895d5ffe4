#pragma once

#include "customer_work/tools/DistanceToolParticles.h"
#include "customer_work/tools/PaintSphereDistanceHit.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game {

/// One cutting head of a tool with its cut-hair particles: switches the head on and off and turns the particles to
/// face away from the point the head paints. The particles move up to the brush's parent when it starts.
class ScissorsBrush : public engine::MonoBehaviour {
public:
    /// The head on this object (looked up on first use).
    PaintSphereDistanceHit* Hit();
    /// The particles on this object or below (looked up on first use).
    DistanceToolParticles* Particles();
    /// Enables or disables the head; switching off also stops the particles and forgets what they read.
    void SetActive(bool active);

protected:
    void OnStarted() override;

private:
    void AlignParticles(engine::Vector3 hitPoint);

    engine::Ref<PaintSphereDistanceHit> _hit;
    engine::Ref<DistanceToolParticles> _particles;
    bool _particlesLooked = false;
    engine::ScopedSubscription _alignSubscription;
};

}  // namespace Game
