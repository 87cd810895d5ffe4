#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

void ParticleSystem::Play() {
    if (!_playing) {
        _time = 0.0f;
        _emitCarry = 0.0f;
    }
    _playing = true;
    _paused = false;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    _playing = false;
    _paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    // Room for the whole budget (up to a thousand) at once: a running system allocates nothing as its count rises.
    if (_particles.size() == _particles.capacity())
        _particles.reserve(std::max(_particles.capacity() * 2, static_cast<std::size_t>(std::min(_maxParticles, 1000))));
    // xorshift: the same sequence every run, so tests can rely on positions.
    auto next = [this] {
        _seed ^= _seed << 13;
        _seed ^= _seed >> 17;
        _seed ^= _seed << 5;
        return static_cast<float>(_seed & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    const float spread = std::tan(std::clamp(_shapeAngle, 0.0f, 89.0f) * 0.017453292f) * next();
    const float around = next() * 6.2831853f;
    const Vector3 dir = Vector3(std::cos(around) * spread, std::sin(around) * spread, 1.0f).Normalized();
    _particles.push_back({Vector3::Zero(), dir * _startSpeed, _startColor, _startSize, 0.0f, _startLifetime});
    ++_emitted;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Collide(float dt) {
    const Transform* t = GetTransform();
    const Matrix4x4& toWorld = t->LocalToWorldMatrix();
    const Matrix4x4 toLocal = toWorld.Inverse();
    for (auto& p : _particles) {
        const Vector3 from = toWorld.MultiplyPoint3x4(p.position);
        const Vector3 move = toWorld.MultiplyVector(p.velocity * dt);
        const float length = move.Magnitude();
        RaycastHit hit;
        if (length <= 0.0f ||
            !Physics::Raycast(from, move / length, hit, length, _collidesWith, QueryTriggerInteraction::Ignore)) {
            p.position += p.velocity * dt;
            continue;
        }
        _collisionEvents.push_back({hit.point, hit.normal, move / dt, Ref<Collider>(hit.collider)});
        // Rest just off the surface; the bounce reflects what is left of the speed.
        p.position = toLocal.MultiplyPoint3x4(hit.point + hit.normal * 1e-4f);
        const Vector3 localNormal = toLocal.MultiplyVector(hit.normal).Normalized();
        p.velocity = Vector3::Reflect(p.velocity, localNormal) * _bounce;
        p.age += p.lifetime * _lifetimeLoss;
        if (GameObject* other = hit.collider ? hit.collider->GetGameObject() : nullptr) {
            const bool seen = std::any_of(_hitObjects.begin(), _hitObjects.end(),
                                          [other](const Ref<GameObject>& o) { return o.Get() == other; });
            if (!seen) _hitObjects.emplace_back(other);
        }
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    for (const auto& e : _collisionEvents)
        if (const Collider* c = e.colliderComponent.Get(); c && c->GetGameObject() == &other) events.push_back(e);
    return static_cast<int>(events.size());
}

void ParticleSystem::SendCollisionMessages() {
    // Each receiver list is walked by index: a handler may add components or objects.
    auto send = [](GameObject& target, GameObject& other) {
        for (std::size_t i = 0; i < target.ComponentCount(); ++i) {
            auto* handler = dynamic_cast<IParticleCollisionHandler*>(target.GetComponentAt(i));
            if (!handler) continue;
            try {
                handler->OnParticleCollision(other);
            } catch (const std::exception& e) {
                Log::Exception(e, target.GetComponentAt(i));
            }
        }
    };
    for (std::size_t i = 0; i < _hitObjects.size(); ++i) {
        GameObject* other = _hitObjects[i].Get();
        GameObject* self = GetGameObject();
        if (!other || !self) continue;
        send(*self, *other);
        if (GameObject* stillThere = _hitObjects[i].Get(); stillThere && stillThere != self) send(*stillThere, *self);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0.0f) return;
    _collisionEvents.clear();
    _hitObjects.clear();
    for (auto& p : _particles) p.age += dt;
    if (_collision)
        Collide(dt);
    else
        for (auto& p : _particles) p.position += p.velocity * dt;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    _time += dt;
    if (!_looping && _time > _duration) {
        _playing = false;  // one cycle done; live particles age out
        return;
    }
    _emitCarry += _rate * dt;
    const int whole = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::OnStarted() {
    if (_playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
    if (!_hitObjects.empty()) SendCollisionMessages();
    if (_stopAction == StopAction::Destroy && !_playing && _particles.empty() && _emitted > 0 && !_stopActionDone) {
        _stopActionDone = true;
        Object::Destroy(GetGameObject());
    }
}

}  // namespace engine
