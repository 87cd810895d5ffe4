/*
 * Turns the globe a little every frame by one shared speed value, which the other methods change.
 * OnStarted sets the idle speed and finds the particles, SetSelected switches the speed at once,
 * and PlayOnSelect lets a tween drive it for a short burst.
 */
#include "core/session/EnvironmentSelectButtonSphere.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void EnvironmentSelectButtonSphere::OnStarted() {
    _rotationSpeed = idleRotationSpeed;
    _particles = GetGameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void EnvironmentSelectButtonSphere::OnFrame() {
    engine::Transform* t = GetTransform();
    // Multiplying on the right turns the globe about its own y axis, whatever its tilt; delta time
    // keeps the speed independent of the frame rate.
    t->SetLocalRotation(t->LocalRotation() * engine::Quaternion::AngleAxis(_rotationSpeed * engine::Time::DeltaTime(),
                                                                           engine::Vector3::Up()));
}

void EnvironmentSelectButtonSphere::CancelOnSelectAction() {
    if (_tween.IsAlive()) _tween.Kill();
}

void EnvironmentSelectButtonSphere::PlayOnSelect() {
    // An earlier burst is ended first, so two tweens do not write the same speed.
    CancelOnSelectAction();
    engine::Ref<EnvironmentSelectButtonSphere> self(this);
    _tween = engine::Tween::Value(_rotationSpeed, onSelectRotationSpeed, changeSpeedTime, [self](float speed) {
        if (auto* s = self.Get()) s->_rotationSpeed = speed;
    });
    _tween.SetEase(engine::Ease::OutBack).SetLink(this).OnComplete([self] {
        if (auto* s = self.Get()) s->_rotationSpeed = s->selectedRotationSpeed;
    });
    if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
}

void EnvironmentSelectButtonSphere::SetSelected(bool isSelected, bool) {
    _rotationSpeed = isSelected ? selectedRotationSpeed : idleRotationSpeed;
}

}  // namespace Game
