/*
 * Looks up one cutting head and its particles on demand, keeps both references, and switches them
 * together. At start it moves the particles to its own parent and follows the hit event of the
 * head they refer to, turning them at each reported hit.
 */
#include "customer_work/tools/ScissorsBrush.h"

#include "engine/core/Transform.h"

namespace Game {

PaintSphereDistanceHit* ScissorsBrush::Hit() {
    if (!_hit) _hit = GetComponent<PaintSphereDistanceHit>();
    return _hit.Get();
}

DistanceToolParticles* ScissorsBrush::Particles() {
    // The flag remembers a failed search too, so a brush without particles searches once; Hit()
    // searches again while it has found nothing.
    if (!_particles && !_particlesLooked) {
        _particles = GetComponentInChildren<DistanceToolParticles>(true);
        _particlesLooked = true;
    }
    return _particles.Get();
}

void ScissorsBrush::OnStarted() {
    DistanceToolParticles* particles = Particles();
    if (!particles) return;
    // Particles() has already cached the reference, which matters because a new search below this
    // object could miss them after the move.
    particles->GetTransform()->SetParent(GetTransform()->Parent(), true);
    if (PaintSphereDistanceHit* followed = particles->Hit())
        _alignSubscription = followed->OnHit.SubscribeScoped([this](engine::Vector3 p) { AlignParticles(p); });
}

void ScissorsBrush::SetActive(bool active) {
    if (PaintSphereDistanceHit* head = Hit()) head->SetEnabled(active);
    if (!active)
        if (DistanceToolParticles* particles = Particles()) particles->Deactivate();
}

void ScissorsBrush::AlignParticles(engine::Vector3 hitPoint) {
    DistanceToolParticles* particles = Particles();
    if (!particles) return;
    engine::Transform* t = particles->GetTransform();
    // Points from the hit to the particles: with particles at (0, 0, 1) and a hit at the origin it
    // is (0, 0, 1), away from the surface.
    const engine::Vector3 d = t->Position() - hitPoint;
    // Closer than 1e-5 units there is no usable direction, so the last rotation stays.
    if (d.SqrMagnitude() < 1e-10f) return;
    t->SetRotation(engine::Quaternion::LookRotation(d.Normalized(), engine::Vector3::Up()));
}

}  // namespace Game
