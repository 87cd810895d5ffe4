/*
 * Turns an object's motion into two slosh values for its material. A frame first fades the stored
 * amplitudes, then writes amplitude times sine, and adds the new movement last, so motion shows
 * one frame later.
 */
#include "customer_work/feedback/Wobble.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace Game {

void Wobble::OnEnabled() {
    if (_found) return;
    // Set before the lookup, so a missing renderer is not searched for again.
    _found = true;
    _rend = GetComponent<engine::Renderer>();
}

void Wobble::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    // The clamp stops a long frame from overshooting zero: with Recovery 1, a 0.02 s frame removes
    // 2 percent and a 3 s frame everything.
    const float k = engine::Mathf::Clamp01(dt * Recovery);
    _wobbleAmountToAddX += (0.0f - _wobbleAmountToAddX) * k;
    _wobbleAmountToAddZ += (0.0f - _wobbleAmountToAddZ) * k;
    _pulse = 2.0f * std::numbers::pi_v<float> * WobbleSpeed;
    _wobbleAmountX = _wobbleAmountToAddX * std::sin(_pulse * _time);
    _wobbleAmountZ = _wobbleAmountToAddZ * std::sin(_pulse * _time);
    if (engine::Renderer* rend = _rend.Get()) {
        if (auto material = rend->GetMaterial()) {
            material->SetFloat(WobbleXProperty, _wobbleAmountX);
            material->SetFloat(WobbleZProperty, _wobbleAmountZ);
        }
    }
    const engine::Vector3 position = GetTransform()->Position();
    const engine::Vector3 euler = GetTransform()->EulerAngles();
    // A frame of zero length (a paused step) has no velocity; dividing would give infinities.
    _velocity = dt > 0.0f ? (_lastPos - position) / dt : engine::Vector3::Zero();
    _angularVelocity = euler - _lastRot;
    // At MaxWobble 0.03, a _velocity.x of 0.5 without turning adds 0.015.
    _wobbleAmountToAddX +=
            engine::Mathf::Clamp((_velocity.x + _angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    _wobbleAmountToAddZ +=
            engine::Mathf::Clamp((_velocity.z + _angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    _lastPos = position;
    _lastRot = euler;
}

}  // namespace Game
