#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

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

void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0.0f) return;
    for (auto& p : _particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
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

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

}  // namespace engine
