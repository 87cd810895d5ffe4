/*
 * Decides when a cutting head's particles play. Starting subscribes to the head's hits and
 * connects the readers to the setters. The setters store what was read and stop the particles when
 * a height or mask value rules them out, but only a hit starts them. Enabling clears the stored
 * values, so fresh readings are needed before they play.
 */
#include "customer_work/tools/DistanceToolParticles.h"

#include "customer_work/tools/PaintReadHairColor.h"
#include "customer_work/tools/PaintSphereDistanceHit.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void DistanceToolParticles::OnStarted() {
    if (PaintSphereDistanceHit* head = hit.Get())
        _hitSubscription = head->OnHit.SubscribeScoped([this](engine::Vector3 p) { OnHit(p); });
    Wire(colorReader.Get(), &DistanceToolParticles::SetColor);
    Wire(heightReader.Get(), &DistanceToolParticles::SetHeight);
    Wire(maskReader.Get(), &DistanceToolParticles::SetMaskHeight);
}

void DistanceToolParticles::Wire(PaintReadHairColor* reader, void (DistanceToolParticles::*setter)(engine::Color)) {
    if (!reader) return;
    // The listener holds a Ref instead of a bare pointer, so a reader that outlives this component
    // calls nothing.
    engine::Ref<DistanceToolParticles> self(this);
    const engine::SubscriptionId id = reader->onColor.AddListener([self, setter](engine::Color c) {
        if (DistanceToolParticles* particles = self.Get()) (particles->*setter)(c);
    });
    _wirings.push_back({reader, id});
}

void DistanceToolParticles::Unwire() {
    for (auto& wiring : _wirings)
        if (PaintReadHairColor* reader = wiring.reader.Get()) reader->onColor.RemoveListener(wiring.id);
    _wirings.clear();
}

void DistanceToolParticles::StopParticles() {
    if (engine::ParticleSystem* particles = fx.Get()) particles->Stop();
}

void DistanceToolParticles::Deactivate() {
    StopParticles();
    _colorSet = false;
    // None is the lowest float, so it fails both the height and the mask test until a new reading
    // arrives.
    _hairHeight = None;
    _hairMaskHeight = None;
}

bool DistanceToolParticles::CanPlay() const { return _colorSet && IsInsideHairs() && IsInsideMask(); }

void DistanceToolParticles::OnHit(engine::Vector3) {
    engine::ParticleSystem* particles = fx.Get();
    if (particles && CanPlay() && !particles->IsPlaying()) particles->Play();
}

void DistanceToolParticles::SetColor(engine::Color c) {
    if (engine::ParticleSystem* particles = fx.Get()) particles->SetStartColor(c * 0.75f);
    _colorSet = true;
}

void DistanceToolParticles::SetHeight(engine::Color c) {
    const float f = engine::Mathf::GammaToLinearSpace(c.r);
    const PaintSphereDistanceHit* head = hit.Get();
    // A linear value up to 0.01 means no hair. Above that it scales the head's reach: 0.5 with a
    // MaxDistance of 0.2 gives a height of 0.1.
    _hairHeight = f <= 0.01f ? None : f * (head ? head->MaxDistance() : 0.0f);
    if (!IsInsideHairs()) StopParticles();
}

void DistanceToolParticles::SetMaskHeight(engine::Color c) {
    _hairMaskHeight = c.r;
    if (!IsInsideMask()) StopParticles();
}

}  // namespace Game
