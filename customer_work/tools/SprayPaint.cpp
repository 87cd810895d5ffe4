/*
 * Paints at intervals under a shared controller that decides whose turn it is. Enabling registers
 * the spray and disabling removes it; in between, each frame adds to a timer and submits a hit
 * when the interval has passed and the controller agrees. Preview sprays leave their frames to the
 * base class. The original emission and interval are cached, so the settings can be thinned and
 * restored repeatedly.
 */
#include "customer_work/tools/SprayPaint.h"

#include <cmath>

#include "customer_work/tools/PaintSpraysController.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace Game {

float SprayPaint::OriginalParticlesAmount() {
    // A negative value means not read yet. Without a particle system it stays negative, the result
    // is 0, and the next call tries again.
    if (originalParticlesAmount < 0.0f)
        if (engine::ParticleSystem* particles = sprayParticles.Get())
            originalParticlesAmount = particles->EmissionRateOverTime();
    return originalParticlesAmount < 0.0f ? 0.0f : originalParticlesAmount;
}

float SprayPaint::OriginalInterval() {
    if (originalInterval < 0.0f) originalInterval = Interval();
    return originalInterval;
}

void SprayPaint::SetParticlesAmount(float amount) {
    if (engine::ParticleSystem* particles = sprayParticles.Get()) particles->SetEmissionRateOverTime(amount);
}

void SprayPaint::SimplifySettings() {
    // The original is read and cached before the new value is written. From 40 particles and 0.05
    // s this gives 10 and 0.2 s, and a second call gives the same.
    SetParticlesAmount(OriginalParticlesAmount() * 0.25f);
    SetInterval(OriginalInterval() * 4.0f);
}

void SprayPaint::RestoreSettings() {
    SetParticlesAmount(OriginalParticlesAmount());
    SetInterval(OriginalInterval());
}

bool SprayPaint::Refused() {
    // An interval of 0 would make the turn arithmetic divide by zero; such a spray does not paint.
    if (Interval() > 0.0f || Preview()) return false;
    if (!_refusalLogged)
        engine::Log::Error("SprayPaint on " + GetGameObject()->Name() +
                                   ": the interval must be above 0 seconds; this spray does not paint",
                           this);
    _refusalLogged = true;
    return true;
}

void SprayPaint::OnEnabled() {
    engine::HitBetween::OnEnabled();
    if (engine::Transform* far = farPoint.Get()) SetPointB(far);
    // Refused comes last so that preview sprays and a quitting application log no error.
    if (Preview() || isAppQuiting || Refused()) return;
    PaintSpraysController::Instance()->AddActive(this);
    _registered = true;
}

void SprayPaint::OnDisabled() {
    engine::HitBetween::OnDisabled();
    // Only a spray that did register is removed, so a refused one never reaches the controller.
    if (Preview() || !_registered) return;
    _registered = false;
    if (PaintSpraysController* controller = PaintSpraysController::Existing()) controller->RemoveActive(this);
}

void SprayPaint::OnFrame() {
    if (Preview()) {
        engine::HitBetween::OnFrame();
        return;
    }
    if (!_registered) return;
    if (!PointB())
        if (engine::Transform* far = farPoint.Get()) SetPointB(far);  // authored references resolve after enabling
    // Time also builds up while the controller says no, so a waiting spray paints in the first
    // frame it is allowed to.
    hitTimer += engine::Time::DeltaTime();
    const float interval = Interval();
    PaintSpraysController* controller = PaintSpraysController::Instance();
    if (hitTimer < interval || !controller->CanSubmitHit(this)) return;
    // Keeps the remainder and drops whole intervals: 0.25 s at an interval of 0.1 s gives one hit
    // and leaves about 0.05 s.
    hitTimer = std::fmod(hitTimer, interval);
    SubmitNow();
    controller->OnSubmitHit(this);
}

}  // namespace Game
